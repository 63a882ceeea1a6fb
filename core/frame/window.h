// The frame of a screen.
//
//     title bar   [exit] [home] icon  title ..................... status items  time
//     icon bar    info  [icons]  text ....................................  [icons]
//
// The owner passes every message to PreTranslateMessage, and calls ScrollText from its timer.
#pragma once

#include "core/controls/button.h"
#include "core/frame/bar_text.h"
#include "core/frame/top_bar_view.h"
#include "core/graphics/mem_hdc.h"

/// Bits of the window type.
enum WINDOW_TYPE : UINT {
    WINDOW_PLAIN = 0,
    WINDOW_ICONBAR = 0x1,
    /// The screen is turned a quarter, so the frame is as wide as the application area is high.
    WINDOW_ROTATED = 0x4,
    /// It lies over a picture, and takes the skin's bars for that.
    WINDOW_OSD = 0x10,
    /// The music player's own frame, which needs no mark that music plays.
    WINDOW_MUSIC_PLAYER = 0x40,
    /// The icon-bar text names a place or a file: of one that is too long, the end is shown.
    WINDOW_PATH_TEXT = 0x80,
    WINDOW_NO_HOME_BTN = 0x100,
    WINDOW_HOME_BTN_DISABLED = 0x200,
    WINDOW_NO_EXIT_BTN = 0x400,
    WINDOW_EXIT_BTN_DISABLED = 0x800,
    WINDOW_NO_TIME = 0x1000,
    /// Touching the volume item asks for the volume pop-up.
    WINDOW_VOLUME_BTN = 0x4000,
};

enum WINDOW_AREA {
    WINDOW_AREA_ALL,
    WINDOW_AREA_TITLE_BAR,
    WINDOW_AREA_TITLE_BUTTONS,
    WINDOW_AREA_TITLE_ICON,
    WINDOW_AREA_TITLE_TEXT,
    WINDOW_AREA_TOPBAR,
    WINDOW_AREA_ICONBAR,
    /// The title text in a frame without an icon bar.
    WINDOW_AREA_ICONBAR_TEXT,
    WINDOW_AREA_ICONBAR_INFO,
};

enum WINDOW_BUTTON { WINDOW_BTN_EXIT, WINDOW_BTN_HOME, WINDOW_BTN_VOLUME, WINDOW_BTN_COUNT };

/// What is left empty comes from the core layout and the skin.
struct WINDOW_ADVPM {
    int width = 0;
    HMODULE module = nullptr;
    GUI_IMAGE titleImage;
    GUI_IMAGE iconBarImage;
};

class CQV_Window : public qv::Control {
public:
    static constexpr std::size_t kMostIconBarButtons = 20;

    /// `type` is made of WINDOW_TYPE bits. The background is copied now, and again when the frame is moved.
    [[nodiscard]] bool Create(HWND parent, HDC background, UINT type = WINDOW_PLAIN,
                              const WINDOW_ADVPM* advanced = nullptr);
    void Destroy() override;

    // None of the setters draws, unless it is asked to.

    void SetTitleText(std::u16string_view text, bool alsoIconBar = false);
    /// Sets the title of a frame without an icon bar.
    void SetIconBarText(std::u16string_view text, bool redraw = false);
    void SetTextColor(COLORREF title, COLORREF iconBar);
    /// Rectangles and edges are relative to the frame.
    void SetTitleIcon(HMODULE module, GUI_IMAGE image, const RECT& rect);
    /// An icon with a field for a short text to its right.
    void SetIconBarInfo(HMODULE module, GUI_IMAGE image, const RECT& iconRect, int textWidth);
    void SetIconBarInfoText(std::u16string_view text, bool redraw = false);
    void SetIconBarTextRight(int x) { m_content.textRight = x; }
    /// Where the icons at the right begin.
    void SetIconBarIconRight(int x);
    /// Each button goes inside those of its side that were added before. A tap posts `message` to the parent.
    bool AddIconBarBtn(SIZE size, bool atLeft, UINT message, const BUTTON_RES& res);
    /// Greys the icon-bar button that posts `message`, which then takes no touch, or brings it back. False when
    /// the bar has no such button.
    bool DisableIconBarBtn(UINT message, bool disable, bool redraw = false);

    /// At first the exit button posts WM_PUB_CLOSE_WND.
    void AttachExitBtnMessage(UINT message, LPARAM lParam = 0);
    void SetBtnResource(WINDOW_BUTTON button, HMODULE module, GUI_IMAGE normal, GUI_IMAGE focused, GUI_IMAGE pressed);
    /// Leaves nothing but the battery, straight on the parent's background.
    void OnlyShowBatteryIcon();
    /// While disabled, top-bar changes are recorded but not drawn.
    void DisableTopBarUpdate(bool disable = true) { m_topBarFrozen = disable; }

    /// One tick of a title or icon-bar text that is too wide. False when nothing scrolls.
    bool ScrollText();

    using Control::Update;
    using Control::UpdateToHDC;
    /// Draws a part at the frame's place; a null `dc` means the screen. It never flickers, `direct` or not.
    bool Update(HDC dc, bool direct, WINDOW_AREA area);
    /// Draws a part as if the frame's corner were at (x, y).
    bool UpdateToHDC(HDC dc, int x, int y, WINDOW_AREA area);

    bool ChangeWinBackground(HDC background) override;
    /// The parent's background with the empty bars on it, in the frame's coordinates.
    HDC GetWinBackground() const { return m_bars.GetHdc(); }
    void Move(int dx, int dy) override;
    /// Takes WM_PUB_TOPBAR_UPDATE, also while hidden, and touches on the buttons.
    bool PreTranslateMessage(MSG& msg) override;

    /// Where the content below the frame begins.
    int GetWinBottom() const { return IsHidden() ? m_rect.top : m_rect.bottom; }
    POINT GetPosition() const { return m_rect.TopLeft(); }
    bool HasText() const { return !m_content.title.IsEmpty() || !m_content.iconBarText.IsEmpty(); }
    bool HasTitleButton(WINDOW_BUTTON button) const;
    bool HasVolumeButton() const { return HasTitleButton(WINDOW_BTN_VOLUME); }
    bool IsFocusDisabled() const override { return true; }
    CONTROL_TYPE GetControlType() const override { return CONTROL_WINDOW; }

protected:
    void PaintBackground(HDC dc, const RECT& at) override;
    /// A shown frame draws its own bars.
    bool HasBackground() const override { return true; }
    void Paint(HDC dc, const RECT& at) override;
    bool HandleMessage(const MSG& msg) override;

private:
    struct Icon {
        HMODULE module = nullptr;
        GUI_IMAGE image;
        RECT rect;
    };
    struct IconBarButton {
        std::unique_ptr<CQV_Button> button;
        bool atLeft = false;
    };
    struct Content {
        std::array<std::unique_ptr<CQV_Button>, WINDOW_BTN_COUNT> titleButtons;
        Icon titleIcon;
        qv::BarText title;
        qv::TopBarView topBar;
        bool onlyBattery = false;

        std::vector<IconBarButton> iconBarButtons;
        qv::BarText iconBarText;
        Icon infoIcon;
        qv::BarText infoText;
        int infoTextWidth = 0;
        std::optional<int> textRight;
        std::optional<int> iconRight;
        /// What the buttons and the info leave free.
        RECT freeIconBar;
    };

    bool Has(WINDOW_TYPE bit) const { return (m_type & bit) != 0; }
    std::unique_ptr<CQV_Button> MakeButton(const RECT& rect, const BUTTON_RES& res, UINT message, LPARAM lParam = 0);
    void CreateTitleButtons();
    void ArrangeIconBar();
    void PlaceVolumeButton();
    std::vector<CQV_Button*> Buttons() const;
    bool BuildBars();

    // In the frame's coordinates; empty for a part that it lacks.
    RECT AreaRect(WINDOW_AREA area) const;
    RECT TitleBar() const;
    RECT IconBar() const;
    RECT TitleTextRect() const;
    RECT IconBarTextRect() const;
    RECT InfoTextRect() const;
    bool Show(HDC dc, const RECT& part, POINT corner);
    bool ShowOnScreen(const RECT& part) { return Show(nullptr, part, GetPosition()); }

    UINT m_type = WINDOW_PLAIN;
    WINDOW_ADVPM m_look;
    CQV_MemHDC m_bars;
    Content m_content;
    bool m_topBarFrozen = false;
};
