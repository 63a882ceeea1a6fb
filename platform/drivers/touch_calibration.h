// The touch driver's own calibration.
#pragma once

/// Covers the screen and has the user tap five crosses, then stores the taps in the registry value
/// qv::kCalibrationDataValue. False when a key ends it first.
bool TouchCalibrate();
