// Corrects pen points by the screen calibration, which is measured on the upright panel.
#pragma once

#include "platform/window/message.h"

#include <span>

namespace qv {

/// For each quadrant, anticlockwise from the top left, and for x and then y: a target, the reading
/// there, and a scale in thousandths.
using CalibrationData = std::span<const WORD, 24>;

/// Takes and gives a point of the screen, which is the panel after that many quarter turns.
POINT CorrectTouchPoint(POINT point, SIZE panel, int quarterTurns, CalibrationData calibration);

} // namespace qv

/// Rewrites the message's screen point and its lParam.
void CalibrateTouchMsg(MSG& message);
