// Events and mutexes, which WaitForSingleObject waits for.
#pragma once

#include "platform/kernel/handle.h"

#include <string_view>

/// With a name, all processes share the event for as long as one has it open; when it existed
/// already, the last error is ERROR_ALREADY_EXISTS and the two flags are ignored.
HANDLE CreateEvent(bool manualReset = false, bool initiallySet = false, std::u16string_view name = {});
bool SetEvent(HANDLE event);
bool ResetEvent(HANDLE event);

/// Named like an event. A mutex is released when its owner's process ends or closes the handle.
HANDLE CreateMutex(bool initiallyOwned, std::u16string_view name = {});
bool ReleaseMutex(HANDLE mutex);
