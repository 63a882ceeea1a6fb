#include "apppub/recording/record_names.h"

#include "platform/text/format.h"

namespace qv {

std::optional<std::u16string> FirstFreeRecordName(std::u16string_view prefix,
                                                  const std::function<bool(std::u16string_view name)>& taken)
{
    for (int number = 0; number < kMostRecordNames; ++number) {
        std::u16string name = Format(u"%s%04d.mp3", prefix, number);
        if (!taken(name))
            return name;
    }
    return std::nullopt;
}

} // namespace qv
