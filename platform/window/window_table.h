// Inside the window system: the windows and message queues of all processes, in shared memory.
//
// A process may be killed while it holds the table's lock. So nothing here is a linked list: an entry
// comes to life or dies with one store, and the stack is worked out afresh after every change.
#pragma once

#include "platform/kernel/region.h"
#include "platform/window/message.h"
#include "platform/window/visibility.h"

#include <bitset>
#include <optional>
#include <vector>

namespace qv::platform {

template <std::size_t Capacity>
class MessageRing {
public:
    /// Leaves the items alone, so that a ring costs no memory until it is used.
    MessageRing() {}

    std::size_t Size() const { return m_pushed - m_popped; }
    MSG& Back() { return m_items[(m_pushed - 1) % Capacity]; }
    void Clear() { m_popped = m_pushed.load(); }

    bool Push(const MSG& msg)
    {
        if (Size() == Capacity)
            return false;
        m_items[m_pushed % Capacity] = msg;
        ++m_pushed;
        return true;
    }

    std::optional<MSG> Pop()
    {
        if (Size() == 0)
            return std::nullopt;
        return m_items[m_popped++ % Capacity];
    }

private:
    std::atomic<std::size_t> m_pushed = 0;
    std::atomic<std::size_t> m_popped = 0;
    union {
        MSG m_items[Capacity];
    };
};

/// What waits for one thread.
struct MessageQueue {
    enum class Activity { Busy, Idle, AwaitingReply };

    std::atomic<DWORD> process = 0; ///< 0 for a vacant entry.
    std::atomic<Activity> activity = Activity::Busy;
    SharedSignal wake;
    /// The window that was handed the pen-down of the current stroke.
    HWND strokeWindow = 0;
    MessageRing<4096> posted;
    MessageRing<256> input;
};

struct Timer {
    UINT id = 0;
    std::int64_t periodNs = 0; ///< 0 for a vacant entry.
    std::int64_t dueNs = 0;
};

struct WindowState {
    MessageQueue* queue = nullptr;
    DWORD process = 0;
    HWND owner = 0;
    FixedString<64> title;
    RECT rect;
    /// The window that was raised last has the highest.
    std::uint64_t height = 0;
    bool topmost = false;
    bool modal = false;
    bool enabled = true;
    bool shown = false;
    bool everShownOrHidden = false;
    /// OnInitDialog has not returned yet.
    bool opening = false;
    bool inSight = false;
    bool eraseDue = false;
    bool everErased = false;
    int erasesUnderWay = 0;
    std::array<Timer, 32> timers;
};

struct Window : WindowState {
    std::atomic<HWND> handle = 0; ///< 0 for a vacant entry.
};

struct SentMessage {
    enum class Stage { Vacant, Waiting, BeingHandled, Answered };

    std::atomic<Stage> stage = Stage::Vacant;
    std::uint64_t serial = 0;
    MessageQueue* sender = nullptr;
    MessageQueue* receiver = nullptr;
    MSG msg;
    LRESULT result = 0;
};

/// The table, locked for as long as this object lives. Threads are woken after the lock is released.
class WindowTable {
public:
    static constexpr std::size_t kMaxQueues = 64;

    struct Data {
        /// Keeps the rings from being zeroed.
        Data() {}

        Window& EntryOf(HWND handle) { return windows[handle % kMaxWindows]; }

        SharedMutex mutex;
        std::array<Window, kMaxWindows> windows;
        std::size_t windowsUsed = 0; ///< Every entry from here on is vacant.
        std::array<MessageQueue, kMaxQueues> queues;
        std::array<SentMessage, 64> sent;
        std::array<FixedString<64>, 64> registeredMessages;
        /// The processes that have shown a window.
        std::array<DWORD, 2 * kMaxProcesses> presenters{};
        /// Numbers handles, heights and sent messages.
        std::uint64_t lastSerial = 0;

        Stack stack;

        POINT pen;
        HWND penWindow = 0; ///< Where the stroke began; 0 while the pen is up.

        /// Slide switch moves that no window has taken yet, the oldest first.
        std::array<MSG, 8> waitingSwitches;
        std::size_t switchesWaiting = 0;
    };

    /// Only the atomics may be read without the lock.
    static Data& Unlocked();

    WindowTable();
    WindowTable(const WindowTable&) = delete;
    WindowTable& operator=(const WindowTable&) = delete;
    ~WindowTable();

    Data* operator->() const { return &m_data; }

    /// Null for a stale handle.
    Window* Find(HWND handle) const;
    std::vector<Window*> TopmostFirst() const;
    bool TakesInput(const Window& window) const;
    /// The uppermost shown modal dialog that holds the window's input and takes input itself, if any.
    const Window* ModalHolding(const Window& window) const;
    /// Stamped with the time and the pen's position.
    MSG NewMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    /// The calling thread's queue, if it has one.
    static MessageQueue* OwnQueue();
    /// Makes it if need be. It goes, with its windows, when the thread ends.
    MessageQueue& EnsureOwnQueue();

    /// Null when the table is full.
    Window* Add(const WindowState& state);
    void Raise(Window& window);
    void Invalidate(Window& window);
    void NotePresenter(DWORD process);
    /// Adds the handles of what goes, the window and the windows that go with it, to `gone` if given.
    void Destroy(Window& window, std::vector<HWND>* gone = nullptr);

    /// To the window in front if it takes input, else kept for the next one that does.
    void DeliverSwitch(UINT message, UINT code);
    /// Call after any change to what is shown where. Asks for the erases that the change needs, and hands
    /// waiting switch moves to a window in front that takes input.
    void Restack();
    void Restack(SIZE screen);

    void Answer(SentMessage& sent, LRESULT result);
    void Wake(MessageQueue& queue);
    /// Makes another thread's modal loop look at its dialog again.
    void Nudge(MessageQueue& queue);

    void RemoveQueue(MessageQueue& queue);
    void RemoveProcess(DWORD process);

private:
    void HandOverSwitches();

    Data& m_data;
    std::bitset<kMaxQueues> m_toWake;
};

} // namespace qv::platform
