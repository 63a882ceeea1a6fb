// The touch driver's calibration as the registry keeps it: ten numbers, five points.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qv::engmode {

using CalibrationNumbers = std::array<unsigned, 10>;

/// Each number is a run of digits, ended by any other character, which is skipped. Missing ones are 0.
CalibrationNumbers ParseCalibrationData(std::u16string_view text);
/// The five pairs, for the log.
std::string DescribeCalibration(const CalibrationNumbers& numbers);

} // namespace qv::engmode
