// Handles: how a process refers to its files, drivers, events, threads and other processes.
#pragma once

#include "platform/kernel/error.h"
#include "platform/types.h"

#include <memory>

namespace qv::platform {
struct HandleId;
}

/// Null is no handle. Values are never used twice, so a closed handle is harmless.
using HANDLE = qv::platform::HandleId*;
inline constexpr HANDLE INVALID_HANDLE_VALUE = nullptr;

inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

bool CloseHandle(HANDLE handle);

/// Waits until an event is set, a mutex is ours, or a thread or process has ended.
DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs);

namespace qv {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
/// A handle that closes itself.
using UniqueHandle = std::unique_ptr<platform::HandleId, HandleCloser>;

} // namespace qv

namespace qv::platform {

/// What a handle stands for. It lives until the handle is closed and no call is using it.
class HandleObject {
public:
    HandleObject() = default;
    HandleObject(const HandleObject&) = delete;
    HandleObject& operator=(const HandleObject&) = delete;
    virtual ~HandleObject() = default;

    /// Gives one of the WAIT_ results; most objects cannot be waited for.
    virtual DWORD Wait(DWORD timeoutMs);
};

HANDLE MakeHandle(std::shared_ptr<HandleObject> object);
std::shared_ptr<HandleObject> FindHandleObject(HANDLE handle);

/// Null, with ERROR_INVALID_HANDLE, when the handle is closed or stands for something else.
template <typename Object>
std::shared_ptr<Object> FromHandle(HANDLE handle)
{
    auto object = std::dynamic_pointer_cast<Object>(FindHandleObject(handle));
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

} // namespace qv::platform
