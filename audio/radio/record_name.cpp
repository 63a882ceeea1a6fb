#include "audio/radio/record_name.h"

#include "platform/text/format.h"

namespace qv::radio {

std::optional<std::u16string> NextRecordPath(std::u16string_view folder,
                                             const std::function<bool(std::u16string_view path)>& exists)
{
    for (int number = 0; number < kMostRecordings; ++number) {
        std::u16string path = Format(u"%sReFM%04d.mp3", folder, number);
        if (!exists(path))
            return path;
    }
    return std::nullopt;
}

} // namespace qv::radio
