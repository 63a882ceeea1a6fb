#include "apppub/pub/input/touch_correction.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"

namespace qv {
namespace {

constexpr int kQuadrants = 4;
constexpr std::size_t kValuesPerAxis = 3;
constexpr LONG kUnitScale = 1000;

POINT ToPanel(POINT p, SIZE panel, int quarterTurns)
{
    const POINT turned[] = {p, {panel.cx - p.y, p.x}, {panel.cx - p.x, panel.cy - p.y}, {p.y, panel.cy - p.x}};
    return turned[quarterTurns];
}

POINT ToScreen(POINT p, SIZE panel, int quarterTurns)
{
    const POINT turned[] = {p, {p.y, panel.cx - p.x}, {panel.cx - p.x, panel.cy - p.y}, {panel.cy - p.y, p.x}};
    return turned[quarterTurns];
}

int QuadrantOf(POINT point, SIZE screen)
{
    const bool top = point.y < screen.cy / 2;
    if (point.x < screen.cx / 2)
        return top ? 0 : 1;
    return top ? 3 : 2;
}

LONG Correct(LONG value, std::span<const WORD> axis)
{
    const LONG target = axis[0], reading = axis[1], scale = axis[2];
    return static_cast<LONG>(std::int64_t{value - reading} * scale / kUnitScale) + target;
}

} // namespace

POINT CorrectTouchPoint(POINT point, SIZE panel, int quarterTurns, CalibrationData calibration)
{
    const SIZE screen = quarterTurns % 2 == 0 ? panel : SIZE{panel.cy, panel.cx};
    const int quadrant = (QuadrantOf(point, screen) + kQuadrants - quarterTurns) % kQuadrants;
    const auto axes = calibration.subspan(quadrant * 2 * kValuesPerAxis);

    const POINT raw = ToPanel(point, panel, quarterTurns);
    const POINT corrected =
        ToScreen({Correct(raw.x, axes), Correct(raw.y, axes.subspan(kValuesPerAxis))}, panel, quarterTurns);
    return {std::max(0, std::min(corrected.x, screen.cx - 1)), std::max(0, std::min(corrected.y, screen.cy - 1))};
}

} // namespace qv

void CalibrateTouchMsg(MSG& message)
{
    WORD mode = 0;
    const int orientation = CQV_DeviceAPI::GetLcdOrientation(&mode);
    // Turned by hardware and back by software, the screen lies as the panel does.
    const int quarterTurns = mode == LCD_ROTATE_BY_HW_SW
                                 ? 0
                                 : (orientation - g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation]) & LCD_ROTATE_MASK;

    const POINT windowOrigin = message.pt - PointFromLParam(message.lParam);
    message.pt = qv::CorrectTouchPoint(message.pt, g_PubUI.LCD.SIZE, quarterTurns, g_PubSetting.SCREEN_CLBR_DATA);
    message.lParam = LParamFromPoint(message.pt - windowOrigin);
}
