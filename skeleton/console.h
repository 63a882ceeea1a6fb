// What the screens with a console of buttons and a menu share: placing the buttons of a console
// table, the menu's last entries and where it opens, and leaving the screen to the desktop.
#pragma once

#include "core/controls/button.h"
#include "core/controls/container.h"
#include "core/ini/ini.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class CQV_DDOVERLAY;
class CQV_Icon;
class CQV_PopMenuData;
class CQV_Volume;
class CQV_VolumeBtn;
class CWnd;

namespace qv {

/// An x of NO_TOUCH_BTN_X that keeps the button where the layout for touch puts it.
inline constexpr std::int64_t kKeepButtonX = -2;

/// A rectangle of the layout that counts from the corner of `area`.
RECT ReadRectIn(const RECT& area, const IniSection& section, std::string_view key);
/// The same for a console's button: one without a place, or at a negative x, is left out (an empty rectangle).
/// A layout for keys alone may give it another x (see ButtonXsWithoutTouch); -1 then leaves it out.
RECT ReadButtonRect(const RECT& console, const IniSection& section, std::string_view key,
                    std::int64_t keyX = kKeepButtonX);
/// NO_TOUCH_BTN_X, one x for each row of the console's table, where COM.NO_TOUCH_PARAM asks for a layout for
/// keys alone; otherwise all keep their places.
std::vector<std::int64_t> ButtonXsWithoutTouch(const IniSection& section, std::size_t rows);

/// The volume keys of a console's layout, placed on the window.
struct ConsoleVolumeLayout {
    /// Where the volume pop-up opens, or the volume bar stands when there is no volume button.
    POINT VOLUME_POS;
    /// [0] the bar's layout, [1] its extras: VOLUME_TYPE bits shifted down by 4.
    std::array<BYTE, 2> VOLUME_STYLE{};
    /// The volume button's corner, or -1, -1 for none.
    POINT VOLUME_BTN_POS{-1, -1};
    /// Its size where it stands in a row of buttons of another size; empty for the skin's.
    SIZE VOLUME_BTN_SIZE{};

    void Read(const IniSection& section, const RECT& console);
    /// VOLUME_TYPE bits of VOLUME_STYLE.
    UINT Style() const;
    /// Opens the program's own volume pop-up at VOLUME_POS when `dialog` asks for it; false for any other
    /// public dialog, which is the caller's.
    bool PopOwnVolume(HWND owner, LPARAM dialog) const;
};

/// The state icon of a screen with a console. A layout for keys alone leaves it out on a touch screen.
struct StateIconLayout {
    enum Flag { kTextStyle, kJoinsConsole, kMargin };

    /// On the window; empty for none.
    RECT STATE_ICON_RECT;
    QV_SIZE STATE_ICON_SIZE;
    /// [0] where the text stands (ICON_STYLE), [1] the icon joins the console, [2] its margin.
    std::array<BYTE, 3> STATE_ICON_FLAG{};
    QV_TXT_PARAM STATE_ICON_TXT_PARAM;

    /// The rectangle counts from the client's corner, or from the console's when the icon joins it.
    void Read(const IniSection& section, POINT client, const RECT& console);
    bool JoinsConsole() const { return STATE_ICON_FLAG[kJoinsConsole] != 0; }
};

/// The buttons of a console table in one container. Where COM.CONSOLE_ITEM_FOC_FLAG lets them take the
/// key focus, the menu key takes the focus into the console and out again, and the keys move over it.
class Console {
public:
    ~Console() { m_container.RemoveAllControls(); }

    /// Makes a button of each row of the table that has a place (on the window; an empty one leaves it out),
    /// with the table's pictures from `module`.
    [[nodiscard]] bool Create(HWND window, HDC background, const RECT& area, HMODULE module,
                              std::span<const RECT> places, std::span<const BUTTON_RES_CAP> table, UINT notifyMessage);
    bool IsValid() const { return m_container.IsValid(); }
    /// Null for a row that the layout leaves out.
    CQV_Button* Button(std::size_t row) const { return row < m_buttons.size() ? m_buttons[row].get() : nullptr; }

    /// Where a control made to join the console finds its background: its rectangle counts from the
    /// console's corner, and `place` is on the window.
    struct Place {
        HDC background = nullptr;
        SIZE offset;
        RECT rect;
    };
    Place PlaceOf(const RECT& place) const;
    /// The same where the layout says that the control belongs to the console; else it stays on the window.
    Place PlaceOf(const RECT& place, bool inConsole, HDC windowBackground) const;
    /// Another control of the owner's, such as a label, joins the buttons; it stays the owner's.
    bool Join(CQV_CtnControl& control);
    /// Joins a control that was made where the layout puts it into the console; true when it stands right.
    bool JoinIf(CQV_CtnControl& control, bool inConsole) { return !inConsole || !control.IsValid() || Join(control); }
    bool Holds(const CQV_CtnControl& control) const;
    /// The state icon, without focus, showing `first` until told otherwise; on the window or in the console.
    [[nodiscard]] bool CreateStateIcon(HWND window, HDC windowBackground, const StateIconLayout& layout, HMODULE module,
                                       GUI_IMAGE first, CQV_Icon& icon);
    /// The volume button, where the layout places one, joins the buttons; a click asks the window for the
    /// pop-up `dialogId`. The volume bar, if any, then only serves the keys; without a button of its own or
    /// of the window's frame (`frameHasButton`) it is the console's bar and joins it too. Among buttons on plates
    /// the volume button stands on one as well (`plated`).
    [[nodiscard]] bool CreateVolume(HWND window, const ConsoleVolumeLayout& layout, bool frameHasButton,
                                    LPARAM dialogId, CQV_VolumeBtn& button, CQV_Volume* bar, bool plated = false);

    /// Keys while a button has the focus, touches, and the container's own notifications.
    bool PreTranslateMessage(MSG& msg);
    /// The menu key: false where it is to open the menu, because the buttons take no key focus.
    bool ToggleFocus();
    bool HasFocus() const { return TakesKeyFocus() && m_container.HasControlFocused(); }
    /// Takes the focus away, as when the window hides, and remembers it.
    void DropFocus();
    void Update(HDC dc) { m_container.Update(dc); }

private:
    static bool TakesKeyFocus();

    CQV_Container m_container;
    std::vector<std::unique_ptr<CQV_Button>> m_buttons;
    int m_savedFocus = 0;
};

/// Standby or pocket mode, and exit, as COM.POPMENU_SHOW_FLAG offers them.
void AddLeavingEntries(CQV_PopMenuData& menu);
/// The menu's pocket mode: tells the user how to wake the screen, then puts the device in a pocket.
void EnterPocketMode(HWND owner);
/// Where a menu opens: x and y in the low and high words, or with 0 the skin's place.
POINT MenuPosition(LPARAM position);

/// Whether a screen of that DLG_BKGND_STYLE draws panels of its own over the areas: its own picture does not.
bool HasAreaPanels(BYTE screenStyle);
/// Where the configuration lets no camera start over this program, the global filter keeps its keys away.
void KeepCameraKeysAway();

/// Hides the window, and gives the desktop a moment to draw itself in its place.
void HideForDesktop(const CWnd& window);

/// Gives a console's overlay the common layout's colour key, opacity and fading (OSD.CONSOLE_*).
void SetConsoleOverlayLook(CQV_DDOVERLAY& overlay);

} // namespace qv
