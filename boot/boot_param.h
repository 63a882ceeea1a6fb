// What the launcher needs of BootParam_NT.ini. It cannot use the core library's reader, which is
// among the files that it repairs.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>

namespace qv::boot {

struct BootParam {
    std::u16string SYS_DIR;
    /// Seconds; 0 is no watchdog.
    DWORD SOFT_WATCHDOG_MAX_COUNT = 0;

    /// Nothing for a text that is no such file.
    static std::optional<BootParam> Parse(std::string_view text);
};

} // namespace qv::boot
