// The dictionary's search screen: the word being typed, the list of all words whose focus follows it,
// the last words looked up, and the explanation of the chosen word.
#pragma once

#include "apppub/dictionary/edict.h"
#include "apppub/frame/screen.h"
#include "apppub/text/input/ctl_editor.h"
#include "core/controls/button.h"
#include "core/lists/list_ctrl.h"
#include "reference/dict/word_history.h"

#include <array>
#include <optional>

struct DICT_UI {
    BYTE SHOW_WINDOW = 0;
    RECT BKGND_RECT{};
    RECT INPUT_RECT{};
    QV_TXT_PARAM INPUT_TXT_PARAM{};
    qv::CountedList<BYTE, 4> ICON_LIST{};
    WORD ICON_XGAP = 0;
    RECT LAST_ICON_RECT{};
    WORD LIST_ITEM_CY = 0;
    BYTE LIST_TXT_FSIZE = 0;
    WORD LIST_SCRBAR_MINCY = 0;
    /// Above and below the rows; without it, the list's own.
    std::optional<WORD> LIST_YMARGIN;

    void Read(const CQV_Ini& ini);
};

class CQV_DictDlg final : public qv::Screen {
public:
    explicit CQV_DictDlg(const DICT_UI& ui);

private:
    [[nodiscard]] bool InitContent() override;
    void DrawBackground() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) override;
    void OnCloseWnd(LPARAM lParam) override;

    [[nodiscard]] bool InitIcon();
    [[nodiscard]] bool InitEditor();
    [[nodiscard]] bool InitEDict(EDICT_TYPE kind);
    [[nodiscard]] bool InitDictList();
    void OnSearch();
    void OnWordSelect(DWORD number);
    void ShowInput(bool redraw = true);
    void OnHistory(std::optional<std::u16string> word);
    void OnHistoryMenu(LPARAM where);
    /// The history's buttons are drawn disabled where they would give no other word.
    void UpdateHistoryIcons(bool redraw = true);
    /// Opens another kind of dictionary, with an empty input and history.
    void OnSwitchDict(EDICT_TYPE kind);

    const DICT_UI& m_ui;
    RECT m_keypad{};
    RECT m_listRect{};
    std::u16string m_szInput;
    CQV_CtlEditor m_Editor;
    /// Before the list: the list's scrolling thread draws its words until the list has gone.
    CQV_EDict m_EDict;
    CQV_ListCtrl m_ListCtrl;
    std::array<CQV_Button, 4> m_icons;
    qv::dict::WordHistory m_history;
};
