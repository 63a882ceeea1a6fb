#include "apppub/pub/hardware/device_state.h"

#include "apppub/pub/pub.h"
#include "platform/kernel/shared_memory.h"

namespace qv {
namespace {

template <typename Action>
auto Perform(const DriverCall& call, Action action) -> decltype(action(Driver()))
{
    const Driver driver(call.driver);
    if (!driver) {
        HardwareFailure(Format("%s: CreateFile() return FALSE!\r\n", call.operation));
        return {};
    }
    const auto result = action(driver);
    if (!result)
        HardwareFailure(Format("%s: %s!\r\n", call.operation, call.failure));
    return result;
}

} // namespace

DeviceState& Hardware()
{
    static auto& state = Shared<DeviceState>("QV_AppPub.hardware", SharedLifetime::WhileHeld);
    return state;
}

bool DriverCall::Send(DWORD value) const
{
    return Perform(*this, [&](const Driver& open) { return open.Send(code, value); });
}

std::optional<DWORD> DriverCall::Query() const
{
    return Perform(*this, [&](const Driver& open) { return open.Query(code); });
}

bool HardwareFailure(std::string_view record)
{
    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "%s", record);
    return false;
}

} // namespace qv
