// How the simulator turns a command down, and the readers of values that do so.
#pragma once

#include "platform/text/format.h"

#include <cstdint>
#include <stdexcept>

namespace qv::simulator {

/// Its text is for the user.
class Refusal : public std::runtime_error {
public:
    template <typename... Arguments>
    explicit Refusal(std::string_view format, const Arguments&... arguments)
        : runtime_error(Format(format, arguments...))
    {
    }
};

/// Decimal, or hexadecimal after "0x".
std::int64_t ParseNumber(std::string_view text, std::int64_t lowest, std::int64_t highest);

/// A number that may end in K, M or G.
std::uint64_t ParseBytes(std::string_view text, std::uint64_t highest);

} // namespace qv::simulator
