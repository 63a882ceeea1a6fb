#include "audio/player/play/play_layout.h"

namespace qv::play {

namespace {

enum OWN_PLACE_FLAG : std::size_t { OWN_PLACE_REPEAT, OWN_PLACE_AB, OWN_PLACE_EQ, OWN_PLACE_PLAY };
constexpr BYTE kFileIdInConsole = 1;

POINT ConsoleOrigin()
{
    return g_AdoPlyUI.CONSOLE.BKGND_RECT.Pos();
}

RECT FromConsole(const QV_RECT& rect)
{
    if (rect.IsEmpty() || rect.x < 0)
        return {};
    return rect.ToRect().Offset(ConsoleOrigin());
}

RECT Absolute(const QV_RECT& rect)
{
    return rect.IsEmpty() || rect.x < 0 ? RECT{} : rect.ToRect();
}

} // namespace

bool InConsole(ADOPLY_BTN button)
{
    const auto& flags = g_AdoPlyUI.CONSOLE.ADD_TO_CONSOLE;
    switch (button) {
    case ADOPLY_BTN_REP_MODE:
        return flags[OWN_PLACE_REPEAT] != 0;
    case ADOPLY_BTN_ABRECITE:
        return flags[OWN_PLACE_AB] != 0;
    case ADOPLY_BTN_EQ_SET:
        return flags[OWN_PLACE_EQ] != 0;
    case ADOPLY_BTN_PLAY:
        return flags[OWN_PLACE_PLAY] != 0;
    default:
        return true;
    }
}

RECT ConsoleButtonRect(ADOPLY_BTN button)
{
    const QV_RECT& rect = g_AdoPlyUI.CONSOLE.BTN_RECT[button];
    return InConsole(button) ? FromConsole(rect) : Absolute(rect);
}

RECT TimeProgRect()
{
    return FromConsole(g_AdoPlyUI.CONSOLE.TIME_PROG_RECT);
}

POINT VolumeButtonPos()
{
    const QV_POS& at = g_AdoPlyUI.CONSOLE.VOLUME_BTN_POS;
    if (at.x < 0 || at.y < 0)
        return {-1, -1};
    return at + ConsoleOrigin();
}

POINT VolumePos()
{
    return g_AdoPlyUI.CONSOLE.VOLUME_POS + ConsoleOrigin();
}

RECT StateIconRect()
{
    const auto& ply = g_AdoPlyUI.ADOPLY;
    return ply.STATE_ICON_FLAG[1] != 0 ? FromConsole(ply.STATE_ICON_RECT) : Absolute(ply.STATE_ICON_RECT);
}

RECT FileIdRect()
{
    const auto& ply = g_AdoPlyUI.ADOPLY;
    return ply.FILE_ID_ADD_CONSOLE == kFileIdInConsole ? FromConsole(ply.FILE_ID_RECT) : Absolute(ply.FILE_ID_RECT);
}

} // namespace qv::play
