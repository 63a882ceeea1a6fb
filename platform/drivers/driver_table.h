// How a driver is written: as a list of control codes with their handlers. Only the drivers include this.
#pragma once

#include "platform/drivers/hardware.h"
#include "platform/kernel/error.h"

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace qv::platform {

struct Control {
    std::size_t inSize = 0;
    std::size_t outSize = 0;
    /// Gets buffers of those sizes.
    std::function<bool(const std::byte* in, std::byte* out)> handle;
};

struct DriverEntry {
    std::u16string_view name;
    std::map<DWORD, Control> controls;
};

template <typename Value>
Value ValueAt(const std::byte* bytes)
{
    Value value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

/// A control without input or output: bool().
Control Action(auto handler)
{
    return {0, 0, [handler](const std::byte*, std::byte*) { return handler(); }};
}

/// A control with an input: bool(Input).
template <typename Input = DWORD>
Control Taking(auto handler)
{
    return {sizeof(Input), 0, [handler](const std::byte* in, std::byte*) { return handler(ValueAt<Input>(in)); }};
}

/// A control with an output: DWORD(), or DWORD(Input).
template <typename... Input>
Control Giving(auto handler)
{
    return {(sizeof(Input) + ... + 0), sizeof(DWORD), [handler]([[maybe_unused]] const std::byte* in, std::byte* out) {
                const DWORD answer = handler(ValueAt<Input>(in)...);
                std::memcpy(out, &answer, sizeof answer);
                return true;
            }};
}

/// Stores a value in one of the outputs, and gives true.
bool SetOutput(std::atomic<DWORD>& output, DWORD value);

/// The control that registers a window for a port's events.
Control Registration(Port port);

std::vector<DriverEntry> BoardDrivers();
DriverEntry TunerDriver();
DriverEntry FlashStoreDriver();

} // namespace qv::platform
