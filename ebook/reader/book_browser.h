// A list with a preview of its focused entry beside it: the base of the lists of books and of chapters.
// It draws the screen, serves the keys, the preview and the display settings, and posts its open message
// (with wParam 0) for an entry that is chosen.
#pragma once

#include "apppub/frame/screen.h"
#include "apppub/text/text_disp.h"
#include "core/lists/list_ctrl.h"

namespace qv::ebook {

class BookBrowser : public Screen {
public:
    /// The display settings were changed on this screen or on one that it opened.
    bool SettingsChanged() const { return m_settingsChanged; }

protected:
    /// The filter flags and the yielding to music are added to the traits.
    BookBrowser(DialogTraits traits, UINT openMessage, HWND parent);

    /// The title, the icon-bar text and its buttons.
    virtual void InitFrame() = 0;
    virtual bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) = 0;
    /// Fills the list: before it shows, or where the skin wants it so, just after. False closes the screen.
    [[nodiscard]] virtual bool InitListData() = 0;
    /// Whether InitListData may wait for the first erase.
    virtual bool MayLoadLate() const { return true; }
    /// At most EBKLST.PREV_CHAR_NUM characters about that entry.
    virtual std::u16string LoadPreviewText(int item) = 0;
    /// What a preview without text shows: the entry's title page, or without a title a quiet picture.
    struct TitlePage {
        std::u16string title;
        /// A line under the title.
        std::u16string caption;
        UINT picture = 0;
    };
    /// For an item of -1, what the preview of a list without entries shows.
    virtual TitlePage PreviewTitle(int /*item*/) const { return {}; }
    /// Whether a button's command would act on the list as it is; one that would not is greyed. Those that
    /// act on an entry need one in focus.
    virtual bool Acts(UINT command) const;
    virtual void OpenFocusedItem() = 0;
    virtual void OnPopMenu(LPARAM point) = 0;
    /// The exit key was pressed briefly; held, it always closes the screen.
    virtual void OnExitKey() { PostClose(); }

    /// The buttons that the layout chooses from the lists' common table.
    void AddIconBarButtons(std::span<const BYTE> iconList, std::span<const BYTE> atLeft);
    /// Takes the text of the focused entry.
    void LoadPreview(bool redraw = false);
    /// Byte text as the preview shows it: with blanks for what the layout replaces.
    std::string PretreatText(std::string_view bytes, UINT codePage);
    /// Shows a list that has new entries, with the frame and the preview.
    void SlideListIn(bool backward);
    /// Stops drawing and frees what can be freed, before another screen covers this one.
    void StandBack();
    /// Follows g_EBookSet with the background and the preview's font.
    void ApplySettings();

    UINT FrameType() const override;
    [[nodiscard]] bool InitContent() override;
    void DrawBackground() override;
    void DrawContent(HDC dc) override;
    void EraseBkgnd() override;
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;

    CQV_ListCtrl m_ListCtrl;

private:
    RECT ListRect() const;
    /// Empty when the layout has no preview.
    RECT PreviewRect() const;
    [[nodiscard]] bool InitListCtrl();
    [[nodiscard]] bool InitTextDisp();
    bool Load();
    void DrawPreview(HDC dc);
    void ShowButtonStates(bool redraw);
    void OnSetting();
    void OnMenuKey(LPARAM point);

    const UINT m_openMessage;
    CQV_TextDisp m_TextDisp;
    std::u16string m_szText;
    bool m_loaded = false;
    bool m_settingsChanged = false;
};

} // namespace qv::ebook
