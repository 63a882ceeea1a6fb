/*
 * Maps handle values to shared objects in one table per process, guarded by a mutex. MakeHandle
 * enters an object, FindHandleObject gives out a share of it, and CloseHandle removes the entry. A
 * call that already has its share, such as a wait, can thus finish after the handle is closed.
 */
#include "platform/kernel/handle.h"

#include "platform/immortal.h"

#include <mutex>
#include <unordered_map>

namespace qv::platform {
namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<HANDLE, std::shared_ptr<HandleObject>> objects;
    std::uintptr_t lastValue = 0;
};

} // namespace

DWORD HandleObject::Wait(DWORD)
{
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
}

HANDLE MakeHandle(std::shared_ptr<HandleObject> object)
{
    auto& table = Immortal<HandleTable>();
    const std::lock_guard lock(table.mutex);
    // Counting up first makes 1 the lowest value, so no handle is null.
    const auto handle = reinterpret_cast<HANDLE>(++table.lastValue);
    table.objects.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<HandleObject> FindHandleObject(HANDLE handle)
{
    auto& table = Immortal<HandleTable>();
    const std::lock_guard lock(table.mutex);
    const auto found = table.objects.find(handle);
    return found != table.objects.end() ? found->second : nullptr;
}

} // namespace qv::platform

using namespace qv::platform;

bool CloseHandle(HANDLE handle)
{
    // Keeps the object until the table is unlocked: its destructor may close other handles.
    const auto object = FindHandleObject(handle);
    auto& table = Immortal<HandleTable>();
    const std::lock_guard lock(table.mutex);
    // Of two threads that close the same handle, only the one that erases the entry succeeds.
    return table.objects.erase(handle) != 0 || Fail(ERROR_INVALID_HANDLE);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs)
{
    const auto object = FromHandle<HandleObject>(handle);
    // FromHandle has already set the error when there is no object.
    return object ? object->Wait(timeoutMs) : WAIT_FAILED;
}
