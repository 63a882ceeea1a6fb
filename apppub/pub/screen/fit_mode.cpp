// The size at which a picture or a video is shown.
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "core/graphics/image.h"

namespace {

using Wide = std::int64_t;

// Adding half the divisor first rounds to the nearest pixel: 700 by 470 at height 480 gives
// (336000 + 235) / 470 = 715, where plain division would give 714.
LONG Nearest(Wide dividend, Wide divisor)
{
    return static_cast<LONG>((dividend + divisor / 2) / divisor);
}

// Compares the two shapes by cross-multiplying, so no rounding blurs the result; equal shapes are
// not narrower.
bool IsNarrower(SIZE a, SIZE b)
{
    return Wide{a.cx} * b.cy < Wide{a.cy} * b.cx;
}

SIZE WithWidth(SIZE picture, LONG width)
{
    return {width, Nearest(Wide{picture.cy} * width, picture.cx)};
}

SIZE WithHeight(SIZE picture, LONG height)
{
    return {Nearest(Wide{picture.cx} * height, picture.cy), height};
}

SIZE FitAndSnap(SIZE window, SIZE picture, WORD percent)
{
    // A side grows to the room if the gap is at most `percent` of the room. At 1 percent of 720,
    // 715 becomes 720 (500 <= 720), but 700 stays (2000 > 720).
    const auto snap = [percent](LONG side, LONG room) {
        return side <= room && Wide{room - side} * 100 <= Wide{percent} * room ? room : side;
    };
    const auto snapped = [&](SIZE size) { return SIZE{snap(size.cx, window.cx), snap(size.cy, window.cy)}; };
    if (snapped(picture) == window)
        return window;
    return snapped(IsNarrower(picture, window) ? WithHeight(picture, window.cy) : WithWidth(picture, window.cx));
}

/// A TV stretches the screen to its own frame; this undoes that in advance.
SIZE ForTvFrame(SIZE size, SIZE window, TVOUT_TYPE output)
{
    constexpr SIZE kFrames[] = {{}, {720, 576}, {720, 480}, {1280, 720}, {1280, 720}, {1920, 1080}, {1920, 1080}};
    const SIZE frame = kFrames[output];
    // Says which side the TV will squeeze. For an 800 by 480 window on a 720 by 576 frame, 345600
    // < 460800, so 640 by 480 is widened to 853; that exceeds the window, and both sides shrink to
    // 800 by 450.
    const Wide across = Wide{frame.cx} * window.cy, down = Wide{frame.cy} * window.cx;
    const Wide width = across < down ? size.cx * down / across : size.cx;
    const Wide height = across < down ? size.cy : size.cy * across / down;
    if (width > window.cx)
        return {window.cx, static_cast<LONG>(height * window.cx / width)};
    if (height > window.cy)
        return {static_cast<LONG>(width * window.cy / height), window.cy};
    return {static_cast<LONG>(width), static_cast<LONG>(height)};
}

} // namespace

// The order of the checks matters: the stretched and fixed-aspect modes need no picture and come
// before its check, while the later ones divide by its sides. Only the last path snaps and
// corrects for a TV.
std::optional<SIZE> CQV_Pub::GetWinSizeByFitMode(SIZE window, SIZE picture, WORD snapPercent, WIN_FIT_MODE mode)
{
    constexpr SIZE kAspects[] = {{4, 3}, {16, 9}, {47, 20}, {14, 9}};
    if (RECT::Of(window).IsEmpty() || mode > WIN_FIT_14_9)
        return std::nullopt;
    if (mode == WIN_FIT_STRETCH)
        return window;
    if (mode >= WIN_FIT_4_3)
        return CQV_Image::GetFittedSize(window, kAspects[mode - WIN_FIT_4_3], true);

    if (RECT::Of(picture).IsEmpty())
        return std::nullopt;
    if (mode == WIN_FIT_COVER)
        return IsNarrower(picture, window) ? WithWidth(picture, window.cx) : WithHeight(picture, window.cy);
    if (mode == WIN_FIT_SHRINK)
        return CQV_Image::GetFittedSize(window, picture);

    const SIZE fitted = FitAndSnap(window, picture, snapPercent);
    // TVOUT_LCD must not reach ForTvFrame, whose empty first frame would give a zero divisor.
    const TVOUT_TYPE output = CQV_DeviceAPI::GetTvOutType();
    return output == TVOUT_LCD ? fitted : ForTvFrame(fitted, window, output);
}
