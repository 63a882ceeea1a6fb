// The code finder's screen: whether an area code or a postcode is wanted, the text to look for with
// the soft keyboard below it, and a button that searches and shows what was found.
#pragma once

#include "apppub/frame/screen.h"
#include "apppub/text/input/ctl_editor.h"
#include "core/controls/button.h"
#include "core/controls/text_sel.h"
#include "reference/finder/finder_data.h"

struct FINDER_UI {
    int TXT_OFFSET_CY = 0;
    RECT TYPE_RECT{};
    WORD TYPE_TEXT_BEGIN = 0;
    WORD TYPE_TITLE_GAP = 0;
    RECT SEARCH_BTN_RECT{};
    BYTE TXT_FSIZE = 0;

    /// The rectangles count from the client rectangle, which starts at `client`.
    void Read(const CQV_Ini& ini, POINT client);
};

class CQV_FinderDlg final : public qv::Screen {
public:
    /// Longer results are shown in a large box.
    static constexpr std::size_t kLongestShortResult = 89;

    explicit CQV_FinderDlg(const FINDER_UI& ui);

private:
    [[nodiscard]] bool InitContent() override;
    void DrawBackground() override;
    void DrawContent(HDC dc) override;
    bool HandleMessage(MSG& msg) override;
    void EraseBkgnd() override;
    void OnTimer(UINT id) override;

    [[nodiscard]] bool InitEditor();
    [[nodiscard]] bool InitButton();
    [[nodiscard]] bool InitTextSel();
    void OnSearch();

    const FINDER_UI& m_ui;
    RECT m_keypad{};
    std::u16string m_text;
    CQV_CtlEditor m_Editor;
    CQV_Button m_search;
    CQV_TextSel m_type;
    qv::finder::CQV_FinderData m_FinderData;
};
