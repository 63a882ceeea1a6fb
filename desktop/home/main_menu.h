// The host of the main menu: it makes the control of the current style from the layout and the user's
// pages, and keeps the two in step when an icon is dropped somewhere else.
#pragma once

#include "core/controls/icon.h"
#include "core/lists/styles/main_menu.h"
#include "core/util/countdown.h"
#include "desktop/main_setting.h"

#include <memory>

class CQV_ItemList;

namespace qv::desktop {
class Bitmaps;
}

class CQV_DsktpMainMenu {
public:
    using TitleOf = std::function<std::u16string(UINT appId)>;

    CQV_DsktpMainMenu(qv::desktop::Bitmaps& bitmaps, TitleOf titleOf);
    ~CQV_DsktpMainMenu();

    /// Shows the first page. The control posts WM_DSKTP_MAINMENU_NOTIFY.
    [[nodiscard]] bool CreateMainMenu(HWND window, HDC background);
    void FreeMainMenu();
    /// Null without a menu.
    CQV_MainMenu* Control() const { return m_menu.get(); }
    /// The programs of the page that is shown.
    std::span<const WORD> Programs() const;

    void SetTexts();
    void SetColors();
    void ChangeBackground(HDC background);
    void FreeTempMemory(bool full = false);

    /// Brings a zoomed or coasting menu to rest.
    void UnfocusMainMenu(bool animate = false);
    /// A negative index is the grid's default.
    void ResetMainMenuFocus(int index);
    void UpdateBigIcon(int index, bool redraw);
    void DrawBigIcon(HDC dc);
    /// The 100 ms tick.
    void ShowNextFrame();
    /// Whether a stroke that starts there is the menu's own.
    bool IsPointInMenu(POINT point) const;

    /// The control will not see the pen go up.
    void CancelTouch();
    void BeginIconDrag(int index);
    /// Arms or disarms the turn of a page while the icon is at an edge.
    void CheckDragPageFlip(POINT point);
    void OnDragPageFlipTimer(DWORD elapsedMs);
    /// True when the order has changed.
    bool EndIconDrag(POINT point);

private:
    struct IconDrag {
        int item = -1;
        int page = 0;
        qv::Countdown flipCountdown;
        int flipStep = 0;
    };

    int CurrentPage() const;
    CQV_ItemList* ItemList() const;
    [[nodiscard]] bool CreateBigIcon(HWND window, HDC background);
    bool CanFlip(int step) const;
    bool DropOnSamePage(int target);
    bool DropOnOtherPage(int target);

    qv::desktop::Bitmaps& m_bitmaps;
    const TitleOf m_titleOf;
    DSKTP_STYLE_KIND m_style = DSKTP_STYLE_ICON_GRID;
    std::unique_ptr<CQV_MainMenu> m_menu;
    std::unique_ptr<CQV_Icon> m_bigIcon;
    int m_bigIconItem = 0;
    IconDrag m_drag;
};
