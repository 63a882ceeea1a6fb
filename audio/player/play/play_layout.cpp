/*
 * Answers where the parts of the play screen lie, from the layout in g_AdoPlyUI, which has to be
 * loaded before the first call. Nothing is cached, so a call gives the layout's present values. An
 * absent button or bar comes back as an empty rectangle, and an absent volume button as -1, -1,
 * which callers have to test for.
 */
#include "audio/player/play/play_layout.h"

#include "skeleton/console.h"

namespace qv::play {

namespace {

enum OWN_PLACE_FLAG : std::size_t { OWN_PLACE_REPEAT, OWN_PLACE_AB, OWN_PLACE_EQ, OWN_PLACE_PLAY };
constexpr BYTE kFileIdInConsole = 1;

/// The loader has made the rectangles of what stands outside the console absolute already.
RECT Placed(const QV_RECT& rect)
{
    // A negative x marks a part as absent, whatever its size.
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
    // Buttons without a flag of their own always lie in the console.
    default:
        return true;
    }
}

RECT ConsoleButtonRect(ADOPLY_BTN button)
{
    return Placed(g_AdoPlyUI.CONSOLE.BTN_RECT[button]);
}

RECT TimeProgRect()
{
    return Placed(g_AdoPlyUI.CONSOLE.TIME_PROG_RECT);
}

POINT VolumeButtonPos()
{
    const QV_POS& at = g_AdoPlyUI.CONSOLE.VOLUME_BTN_POS;
    // One negative coordinate is enough to mean none; both then become -1, so a test of x alone
    // will do.
    if (at.x < 0 || at.y < 0)
        return {-1, -1};
    return at;
}

POINT VolumePos()
{
    return g_AdoPlyUI.CONSOLE.VOLUME_POS;
}

POINT VolumePopupPos()
{
    // With the console at 0, 200 and the volume control at 10, 5 in it, the pop-up opens at 10,
    // 205.
    return VolumePos() + ConsoleRect().TopLeft();
}

bool StateIconInConsole()
{
    return g_AdoPlyUI.ADOPLY.STATE_ICON_FLAG[StateIconLayout::kJoinsConsole] != 0;
}

RECT StateIconRect()
{
    return Placed(g_AdoPlyUI.ADOPLY.STATE_ICON_RECT);
}

bool FileIdInConsole()
{
    return g_AdoPlyUI.ADOPLY.FILE_ID_ADD_CONSOLE == kFileIdInConsole;
}

RECT FileIdRect()
{
    return Placed(g_AdoPlyUI.ADOPLY.FILE_ID_RECT);
}

RECT ConsoleRect()
{
    return g_AdoPlyUI.CONSOLE.BKGND_RECT.ToRect();
}

WAVEFORM_PARAM WaveFormParam(const decltype(ADOPLY_UI::WAVEFORM)& wave, const std::u16string& pictures)
{
    return {.BAR_RECT = wave.BAR_RECT.ToRect(),
            .BAR_NUM = wave.BAR_NUM,
            .BOT_SIZE = wave.BOT_SIZE,
            .BOT_ICON_SIZE = wave.BOT_ICON_SIZE,
            .TOP_ICON_SIZE = wave.TOP_ICON_SIZE,
            .BAR_GAP = wave.BAR_GAP,
            .barImagePath = pictures + u"AdoPly_Wave_Bar_Bot.abm",
            .markerImagePath = pictures + u"AdoPly_Wave_Bar_Top.abm",
            .spread = WAVEFORM_PARAM::Spread::ByPitch};
}

} // namespace qv::play
