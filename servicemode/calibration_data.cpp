#include "servicemode/calibration_data.h"

#include "platform/text/format.h"

namespace qv::engmode {

CalibrationNumbers ParseCalibrationData(std::u16string_view text)
{
    CalibrationNumbers numbers{};
    std::size_t at = 0;
    for (unsigned& number : numbers) {
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            number = number * 10 + static_cast<unsigned>(text[at++] - u'0');
        if (at < text.size())
            ++at;
    }
    return numbers;
}

std::string DescribeCalibration(const CalibrationNumbers& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); i += 2)
        text += Format("(%d, %d) ", numbers[i], numbers[i + 1]);
    return text;
}

} // namespace qv::engmode
