// The way to the device's drivers; control_codes.h says what each one understands.
//
//     const qv::Driver keypad(qv::kKeypadDriver);
//     if (keypad) keypad.Send(IOCTL_KBD_SHUTDOWN, KBD_POWER_REBOOT);
#pragma once

#include "platform/drivers/control_codes.h"
#include "platform/kernel/error.h"
#include "platform/types.h"

#include <optional>
#include <span>
#include <string_view>

namespace qv {

namespace platform {
struct DriverEntry;
}

/// An open stream driver or store. It holds nothing, so it may be copied and needs no closing.
/// Whatever fails sets the last error.
class Driver {
public:
    Driver() = default;
    /// Opens a stream driver by its name.
    explicit Driver(std::u16string_view name);

    bool IsOpen() const { return m_entry != nullptr; }
    explicit operator bool() const { return IsOpen(); }

    /// Fails for a code that the driver does not know and for buffers of the wrong size.
    bool DeviceIoControl(DWORD code, std::span<const std::byte> in = {}, std::span<std::byte> out = {}) const;

    /// A control call with a 32-bit value or a record as its input.
    template <typename Input>
    bool Send(DWORD code, const Input& input) const
    {
        return DeviceIoControl(code, std::as_bytes(std::span(&input, 1)));
    }

    /// A control call with a 32-bit output.
    std::optional<DWORD> Query(DWORD code, std::span<const std::byte> in = {}) const;

    template <typename Input>
    std::optional<DWORD> Ask(DWORD code, const Input& input) const
    {
        return Query(code, std::as_bytes(std::span(&input, 1)));
    }

private:
    const platform::DriverEntry* m_entry = nullptr;
};

} // namespace qv

/// Opens a store by its device name or its store name.
qv::Driver OpenStore(std::u16string_view name);
