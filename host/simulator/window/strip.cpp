/*
 * Holds the strip as constant tables whose places are worked out at compile time, and finds
 * buttons in them by place or by shortcut. Both searches return pointers into the same table, so
 * they stay valid as long as the program runs, and a button can be recognised by its address. No
 * state of a plug or switch is kept here: IsOn and Toggle pick the platform's port or switch from
 * the button's action and ask or set it directly.
 */
#include "host/simulator/window/strip.h"

#include "platform/drivers/keys.h"

#include <SDL_keycode.h>

#include <algorithm>

namespace qv::simulator {
namespace {

using platform::Port;
using platform::SlideSwitch;

constexpr int kGap = 6;
constexpr int kRowPitch = kStripKeyHeight + kGap;
constexpr int kHeadingHeight = 20;
constexpr int kGroupGap = kGap + 1;
constexpr int kColumns = 4;
constexpr int kOrientations = 4;

struct Group {
    int top;
    int rows;

    constexpr RECT Heading() const { return RECT::At(2, top, kStripSize.cx, kHeadingHeight); }
    constexpr RECT Cell(int row, int column) const
    {
        // One gap is added before dividing, because the last column needs none after it: (330 + 6)
        // / 4 = 84, so cells are 78 wide and the fourth runs from 252 to 330, the strip's very
        // edge.
        constexpr int kPitch = (kStripSize.cx + kGap) / kColumns;
        return RECT::At(column * kPitch, top + kHeadingHeight + row * kRowPitch, kPitch - kGap, kStripKeyHeight);
    }
    constexpr int Bottom() const { return top + kHeadingHeight + rows * kRowPitch; }
    constexpr Group Next(int nextRows) const { return {Bottom() + kGroupGap, nextRows}; }
};
constexpr Group kKeys{0, 4};
constexpr Group kMedia = kKeys.Next(4);
constexpr Group kPlugs = kMedia.Next(3);
// The groups end at 184, 375 and 525, within the strip's 528. One more row takes 41, so it would
// stop the build here.
static_assert(kPlugs.Bottom() <= kStripSize.cy);

// An unknown name has no value, and asking for it is no constant expression, so a misspelt key
// fails to compile instead of doing nothing at run time.
consteval Key Named(std::string_view name)
{
    return {platform::FindBoardKey(name).value()};
}

constexpr StripHeading kHeadings[] = {
    {kKeys.Heading(), u"KEYS"},
    {kMedia.Heading(), u"MEDIA"},
    {kPlugs.Heading(), u"PLUGS AND SWITCHES"},
};

// Shortcuts must differ from one another, since a search stops at the first match and a later
// button with the same one could not be reached. A plug without a second value writes 1 to its
// port when it is put in.
constexpr StripButton kButtons[] = {
    {kKeys.Cell(0, 0), u"Menu", u"M", SDLK_m, Named("menu")},
    {kKeys.Cell(0, 1), u"▲", u"Up", SDLK_UP, Named("up")},
    {kKeys.Cell(0, 2), u"Home", u"H", SDLK_h, Named("home")},
    {kKeys.Cell(0, 3), u"Standby", u"End", SDLK_END, Named("standby")},
    {kKeys.Cell(1, 0), u"◀", u"Left", SDLK_LEFT, Named("left")},
    {kKeys.Cell(1, 1), u"OK", u"Enter", SDLK_RETURN, Named("ok")},
    {kKeys.Cell(1, 2), u"▶", u"Right", SDLK_RIGHT, Named("right")},
    {kKeys.Cell(1, 3), u"Games", u"G", SDLK_g, Named("games")},
    {kKeys.Cell(2, 0), u"Exit", u"Esc", SDLK_ESCAPE, Named("exit")},
    {kKeys.Cell(2, 1), u"▼", u"Down", SDLK_DOWN, Named("down")},
    {kKeys.Cell(2, 2), u"Power", u"hold P", SDLK_p, Named("power")},
    {kKeys.Cell(2, 3), u"TV key", u"Y", SDLK_y, Named("tv")},
    {kKeys.Cell(3, 0), u"Volume −", u"−", SDLK_MINUS, Named("volume-down")},
    {kKeys.Cell(3, 1), u"Mute", u"0", SDLK_0, Named("mute")},
    {kKeys.Cell(3, 2), u"Volume +", u"+", SDLK_PLUS, Named("volume-up")},
    {kKeys.Cell(3, 3), u"Vol. bar", u"U", SDLK_u, Named("volume")},

    {kMedia.Cell(0, 0), u"Previous", u"Page Up", SDLK_PAGEUP, Named("previous")},
    {kMedia.Cell(0, 1), u"Rewind", u"R", SDLK_r, Named("rewind")},
    {kMedia.Cell(0, 2), u"Forward", u"F", SDLK_f, Named("forward")},
    {kMedia.Cell(0, 3), u"Next", u"Page Down", SDLK_PAGEDOWN, Named("next")},
    {kMedia.Cell(1, 0), u"Zoom out", u"O", SDLK_o, Named("zoom-out")},
    {kMedia.Cell(1, 1), u"Zoom in", u"I", SDLK_i, Named("zoom-in")},
    {kMedia.Cell(1, 2), u"Subtitle", u"S", SDLK_s, Named("subtitle")},
    {kMedia.Cell(1, 3), u"Audio", u"A", SDLK_a, Named("audio-track")},
    {kMedia.Cell(2, 0), u"Shutter", u"Space", SDLK_SPACE, Named("shutter")},
    {kMedia.Cell(2, 1), u"Photo", u"C", SDLK_c, Named("photo")},
    {kMedia.Cell(2, 2), u"Video", u"V", SDLK_v, Named("video")},
    {kMedia.Cell(2, 3), u"TV out", u"T", SDLK_t, Named("tv-out")},
    {kMedia.Cell(3, 0), u"Camera 1", u"1", SDLK_1, Named("camera")},
    {kMedia.Cell(3, 1), u"Camera 2", u"2", SDLK_2, Named("camera-2")},
    {kMedia.Cell(3, 2), u"Balance", u"B", SDLK_b, Named("balance")},
    {kMedia.Cell(3, 3), u"Sub colour", u"L", SDLK_l, Named("subtitle-colour")},

    {kPlugs.Cell(0, 0), u"Card", u"F1", SDLK_F1, Plug{Port::Card}},
    {kPlugs.Cell(0, 1), u"USB disk", u"F2", SDLK_F2, Plug{Port::UsbDisk, UDISK_EVENT_PRESENT}},
    {kPlugs.Cell(0, 2), u"USB cable", u"F3", SDLK_F3, Plug{Port::UsbCable, USB_EVENT_PC}},
    {kPlugs.Cell(0, 3), u"Charger", u"F4", SDLK_F4, Plug{Port::Charger}},
    {kPlugs.Cell(1, 0), u"Earphone", u"F5", SDLK_F5, Plug{Port::Earphone}},
    {kPlugs.Cell(1, 1), u"TV", u"F6", SDLK_F6, Plug{Port::Tv}},
    {kPlugs.Cell(1, 2), u"HDMI", u"F7", SDLK_F7, Plug{Port::Hdmi}},
    {kPlugs.Cell(1, 3), u"Tilt", u"F8", SDLK_F8, Tilt{}},
    {kPlugs.Cell(2, 0), u"Hold", u"F9", SDLK_F9, SlideSwitch::Hold},
    {kPlugs.Cell(2, 1), u"Camera", u"F10", SDLK_F10, SlideSwitch::Camera},
    {kPlugs.Cell(2, 2), u"Mode", u"F11", SDLK_F11, SlideSwitch::Mode},
    {kPlugs.Cell(2, 3), u"Function", u"F12", SDLK_F12, SlideSwitch::Function},
};

/// Keys that people also reach for, and the shortcut that each stands for.
constexpr std::pair<int, int> kSynonyms[] = {
    {SDLK_KP_ENTER, SDLK_RETURN}, {SDLK_BACKSPACE, SDLK_ESCAPE}, {SDLK_HOME, SDLK_h},
    {SDLK_APPLICATION, SDLK_m},   {SDLK_EQUALS, SDLK_PLUS},      {SDLK_KP_PLUS, SDLK_PLUS},
    {SDLK_KP_MINUS, SDLK_MINUS},
};

template <typename Test>
const StripButton* FindButton(Test test)
{
    // The array's iterators are plain pointers, so the one found can be returned as it is; the end
    // becomes null.
    const auto found = std::ranges::find_if(kButtons, test);
    return found == std::end(kButtons) ? nullptr : found;
}

} // namespace

bool StripButton::IsOn() const
{
    if (const auto* plug = std::get_if<Plug>(&action))
        return platform::GetPort(plug->port) != 0;
    if (const auto* slideSwitch = std::get_if<SlideSwitch>(&action))
        return platform::IsSwitchSet(*slideSwitch);
    // Any of the three turned positions counts as on. A key matches no branch and gives false.
    return std::holds_alternative<Tilt>(action) && platform::GetPort(Port::Orientation) != 0;
}

// Plugs and switches go to the opposite of what IsOn tells, and a plug that goes in writes its own
// value. The sensor counts 0, 1, 2, 3 and back to 0, so it takes four clicks to stand upright
// again. For a key nothing happens.
void StripButton::Toggle() const
{
    if (const auto* plug = std::get_if<Plug>(&action))
        platform::SetPort(plug->port, IsOn() ? 0 : plug->pluggedIn);
    else if (const auto* slideSwitch = std::get_if<SlideSwitch>(&action))
        platform::SetSwitch(*slideSwitch, !IsOn());
    else if (std::holds_alternative<Tilt>(action))
        platform::SetPort(Port::Orientation, (platform::GetPort(Port::Orientation) + 1) % kOrientations);
}

std::span<const StripButton> StripButtons()
{
    return kButtons;
}

std::span<const StripHeading> StripHeadings()
{
    return kHeadings;
}

// The gaps between the cells belong to no button: x 80 in the first row lies between the first
// cell, which ends at 78, and the second, which starts at 84.
const StripButton* ButtonAt(POINT inStrip)
{
    return FindButton([inStrip](const StripButton& button) { return button.place.Contains(inStrip); });
}

const StripButton* ButtonForShortcut(int keyCode)
{
    // Keypad Enter becomes Return and so finds OK. The loop may run on after a match because no
    // shortcut on the right of the table is also a synonym on the left; keep it so, or one key
    // would be replaced twice. A synonym cannot be a button's own shortcut either.
    for (const auto& [synonym, shortcut] : kSynonyms) {
        if (keyCode == synonym)
            keyCode = shortcut;
    }
    return FindButton([keyCode](const StripButton& button) { return button.shortcut == keyCode; });
}

} // namespace qv::simulator
