#include "platform/kernel/sync.h"

#include "platform/kernel/process.h"
#include "platform/kernel/shared_memory.h"
#include "platform/kernel/shared_sync.h"
#include "platform/kernel/thread.h"
#include "platform/text/fixed_string.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace qv::platform {
namespace {

enum class Kind { AutoEvent, ManualEvent, Mutex };

struct State {
    Kind kind = Kind::AutoEvent;
    /// An event: whether it is set. A mutex: its owner's process and thread, or 0.
    std::atomic<std::uint64_t> value = 0;
    DWORD depth = 0; ///< How often the owner has taken the mutex.
    SharedSignal changed;

    void Store(std::uint64_t newValue)
    {
        value = newValue;
        changed.Notify();
    }
};

constexpr int kOwnerProcessShift = 32;

std::uint64_t CallerAsOwner()
{
    return std::uint64_t{GetCurrentProcessId()} << kOwnerProcessShift | GetCurrentThreadId();
}

/// A named object exists for as long as an opening refers to it.
struct NamedObjects {
    struct Object {
        FixedPath name;
        State state;
    };
    struct Opening {
        std::atomic<DWORD> process = 0; ///< 0 for a vacant entry.
        Object* object = nullptr;
    };

    SharedMutex mutex;
    std::array<Object, 64> objects;
    std::array<Opening, 256> openings;

    /// By that process, or with 0 by any.
    bool IsOpen(const Object& object, DWORD process = 0) const
    {
        return std::ranges::any_of(openings, [&](const Opening& opening) {
            return opening.object == &object && opening.process != 0 && (process == 0 || opening.process == process);
        });
    }

    void Close(Opening& opening)
    {
        const std::lock_guard lock(mutex);
        const DWORD process = opening.process.exchange(0);
        ReleaseAbandoned(*opening.object, process);
    }

    void ReleaseAbandoned(Object& object, DWORD process) const
    {
        State& state = object.state;
        if (state.kind == Kind::Mutex && state.value >> kOwnerProcessShift == process && !IsOpen(object, process))
            state.Store(0);
    }
};

NamedObjects& TheNamedObjects()
{
    static auto& named = Shared<NamedObjects>("kernel.named", SharedLifetime::Device);
    return named;
}

void CloseOpeningsOf(DWORD process)
{
    NamedObjects& named = TheNamedObjects();
    const std::lock_guard lock(named.mutex);
    for (auto& opening : named.openings) {
        if (opening.process == process)
            opening.process = 0;
    }
    for (auto& object : named.objects) {
        named.ReleaseAbandoned(object, process);
        // It may have died between a change and its notification.
        object.state.changed.Notify();
    }
}
const ProcessEndHook kCloseOpenings(&CloseOpeningsOf);

class SyncObject : public HandleObject {
public:
    SyncObject() = default;
    explicit SyncObject(NamedObjects::Opening& opening) : m_opening(&opening), m_state(&opening.object->state) {}
    ~SyncObject() override
    {
        if (m_opening)
            TheNamedObjects().Close(*m_opening);
    }

    State& GetState() { return *m_state; }

    DWORD Wait(DWORD timeoutMs) override
    {
        return m_state->changed.WaitUntil([this] { return TryToTake(); }, timeoutMs) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }

private:
    bool TryToTake()
    {
        State& state = *m_state;
        if (state.kind != Kind::Mutex)
            return (state.kind == Kind::AutoEvent ? state.value.exchange(0) : state.value.load()) != 0;

        std::uint64_t owner = 0;
        if (state.value.compare_exchange_strong(owner, CallerAsOwner()))
            state.depth = 0;
        else if (owner != CallerAsOwner())
            return false;
        ++state.depth;
        return true;
    }

    NamedObjects::Opening* m_opening = nullptr;
    State m_unnamed;
    State* m_state = &m_unnamed;
};

void Initialise(State& state, Kind kind, std::uint64_t value)
{
    state.kind = kind;
    state.value = value;
    state.depth = 1;
}

HANDLE CreateNamed(Kind kind, std::uint64_t value, std::u16string_view name)
{
    if (name.size() >= MAX_PATH)
        return Fail<HANDLE>(ERROR_FILENAME_EXCED_RANGE);
    NamedObjects& named = TheNamedObjects();
    const std::lock_guard lock(named.mutex);
    auto& objects = named.objects;
    auto object = std::ranges::find_if(objects, [&](auto& each) { return each.name == name && named.IsOpen(each); });
    const bool existed = object != objects.end();
    if (!existed)
        object = std::ranges::find_if(objects, [&](auto& each) { return !named.IsOpen(each); });
    const auto opening = std::ranges::find_if(named.openings, [](auto& each) { return each.process == 0; });
    if (object == objects.end() || opening == named.openings.end())
        return Fail<HANDLE>(ERROR_NOT_ENOUGH_MEMORY);

    if (!existed) {
        object->name = name;
        Initialise(object->state, kind, value);
    } else if ((object->state.kind == Kind::Mutex) != (kind == Kind::Mutex)) {
        return Fail<HANDLE>(ERROR_INVALID_HANDLE);
    }
    opening->object = &*object;
    opening->process = GetCurrentProcessId();
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return MakeHandle(std::make_shared<SyncObject>(*opening));
}

HANDLE Create(Kind kind, std::uint64_t value, std::u16string_view name)
{
    if (!name.empty())
        return CreateNamed(kind, value, name);
    auto object = std::make_shared<SyncObject>();
    Initialise(object->GetState(), kind, value);
    SetLastError(ERROR_SUCCESS);
    return MakeHandle(std::move(object));
}

bool ChangeEvent(HANDLE event, bool set)
{
    const auto object = FromHandle<SyncObject>(event);
    if (!object || object->GetState().kind == Kind::Mutex)
        return Fail(ERROR_INVALID_HANDLE);
    object->GetState().Store(set);
    return true;
}

} // namespace
} // namespace qv::platform

using namespace qv::platform;

HANDLE CreateEvent(bool manualReset, bool initiallySet, std::u16string_view name)
{
    return Create(manualReset ? Kind::ManualEvent : Kind::AutoEvent, initiallySet, name);
}

bool SetEvent(HANDLE event)
{
    return ChangeEvent(event, true);
}

bool ResetEvent(HANDLE event)
{
    return ChangeEvent(event, false);
}

HANDLE CreateMutex(bool initiallyOwned, std::u16string_view name)
{
    return Create(Kind::Mutex, initiallyOwned ? CallerAsOwner() : 0, name);
}

bool ReleaseMutex(HANDLE mutex)
{
    const auto object = FromHandle<SyncObject>(mutex);
    if (!object)
        return false;
    State& state = object->GetState();
    if (state.value != CallerAsOwner())
        return Fail(ERROR_ACCESS_DENIED);
    if (--state.depth == 0)
        state.Store(0);
    return true;
}
