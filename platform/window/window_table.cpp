/*
 * Keeps the windows, queues and sent messages of all processes in one block of shared memory. A
 * WindowTable object is the lock on it: the constructor takes the mutex, and the destructor
 * releases it and then notifies the queues marked by Wake(). After windows change, Restack()
 * rebuilds the stack of shown rectangles, makes erases due for what has come into view and hands
 * waiting switch moves to the front window. Windows end in Destroy(), be it by a call or because
 * their thread or process is over.
 */
#include "platform/window/window_table.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"
#include "platform/kernel/shared_memory.h"

#include <algorithm>
#include <span>
#include <utility>

namespace qv::platform {
namespace {

/// A handle is this bit, a serial number and the window's index: positive, and never HWND_BROADCAST.
constexpr HWND kHandleMark = 0x4000'0000;

// Points into the shared queues; null until the thread first needs a queue.
thread_local MessageQueue* ownQueue = nullptr;

struct QueueRemover {
    ~QueueRemover()
    {
        // A forked copy of the thread must leave the original's queue alone.
        if (ownQueue && ownQueue->process == GetCurrentProcessId())
            WindowTable().RemoveQueue(*ownQueue);
        ownQueue = nullptr;
    }
};

const ProcessEndHook kRemoveWindows([](DWORD process) { WindowTable().RemoveProcess(process); }, true);

} // namespace

WindowTable::Data& WindowTable::Unlocked()
{
    static Data& data = Shared<Data>("window.table", SharedLifetime::Device);
    return data;
}

WindowTable::WindowTable() : m_data(Unlocked())
{
    m_data.mutex.lock();
}

WindowTable::~WindowTable()
{
    // Unlocking comes before the notifications, so a woken thread doesn't run straight into the
    // held mutex.
    m_data.mutex.unlock();
    for (std::size_t i = 0; m_toWake.any(); ++i) {
        if (m_toWake[i])
            m_data.queues[i].wake.Notify();
        m_toWake[i] = false;
    }
}

Window* WindowTable::Find(HWND handle) const
{
    // The entry is found from the handle alone, so the whole handle is compared to reject one from
    // an earlier occupant.
    Window& window = m_data.EntryOf(handle);
    return handle != 0 && window.handle == handle ? &window : nullptr;
}

std::vector<Window*> WindowTable::TopmostFirst() const
{
    std::vector<Window*> windows;
    for (Window& window : m_data.windows) {
        if (window.handle != 0)
            windows.push_back(&window);
    }
    // Descending by the pair: topmost windows come before the others, and within each group the
    // greater height wins.
    std::ranges::sort(windows, std::greater{},
                      [](const Window* each) { return std::pair(each->topmost, each->height); });
    return windows;
}

namespace {

bool IsOwnedBy(const WindowTable& table, const Window& other, const Window& window)
{
    const Window* owner = table.Find(other.owner);
    // Climbs the chain of owners, so indirect ownership counts too. It starts at the owner, so a
    // window is not owned by itself.
    while (owner && owner != &window)
        owner = table.Find(owner->owner);
    return owner != nullptr;
}

bool Holds(const WindowTable& table, const Window& other, const Window& window)
{
    return other.handle != 0 && other.modal && other.shown && IsOwnedBy(table, other, window);
}

} // namespace

bool WindowTable::TakesInput(const Window& window) const
{
    return window.shown && window.enabled
           && std::ranges::none_of(m_data.windows, [&](const Window& other) { return Holds(*this, other, window); });
}

const Window* WindowTable::ModalHolding(const Window& window) const
{
    for (const Window* other : TopmostFirst()) {
        // With a second modal dialog over the first, the first is held as well and is passed over
        // in favour of the second.
        if (Holds(*this, *other, window) && TakesInput(*other))
            return other;
    }
    return nullptr;
}

MSG WindowTable::NewMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return {window, message, wParam, lParam, GetTickCount(), m_data.pen};
}

MessageQueue* WindowTable::OwnQueue()
{
    return ownQueue;
}

MessageQueue& WindowTable::EnsureOwnQueue()
{
    if (ownQueue)
        return *ownQueue;
    const auto queue = std::ranges::find_if(m_data.queues, [](const MessageQueue& each) { return each.process == 0; });
    if (queue == m_data.queues.end())
        Panic("too many threads have a message queue");
    // The slot may have served another thread, so its leftovers are cleared before it is marked as
    // taken.
    queue->activity = MessageQueue::Activity::Busy;
    queue->strokeWindow = 0;
    queue->posted.Clear();
    queue->input.Clear();
    queue->process = GetCurrentProcessId();

    // Constructed when a thread first gets here, so its destructor runs at the end of just those
    // threads that have taken a queue.
    thread_local const QueueRemover remover;
    ownQueue = &*queue;
    return *queue;
}

Window* WindowTable::Add(const WindowState& state)
{
    const auto window = std::ranges::find_if(m_data.windows, [](const Window& each) { return each.handle == 0; });
    if (window == m_data.windows.end())
        return nullptr;
    // The same counter supplies heights, so a new window starts above the others of its group.
    const std::uint64_t serial = ++m_data.lastSerial;
    const auto index = static_cast<std::size_t>(window - m_data.windows.begin());
    m_data.windowsUsed = std::max(m_data.windowsUsed, index + 1);

    static_cast<WindowState&>(*window) = state;
    window->queue = &EnsureOwnQueue();
    window->process = GetCurrentProcessId();
    window->height = serial;
    // Without this, a topmost owner would sort above the window it owns.
    if (const Window* owner = Find(state.owner))
        window->topmost |= owner->topmost;
    // Set last, because a handle other than 0 is what makes the entry count as a window. With 128
    // entries, serial 5 and index 3 give 5 * 128 + 3 = 643, so the handle is 0x40000283. The
    // remainder keeps the sum below 0x80000000.
    window->handle = static_cast<HWND>(kHandleMark + (serial * kMaxWindows + index) % kHandleMark);
    return &*window;
}

void WindowTable::Raise(Window& window)
{
    if (!window.enabled)
        return;
    window.height = ++m_data.lastSerial;
    const std::vector<Window*> others = TopmostFirst();
    // Owned windows follow from the lowest to the highest, which keeps their order among
    // themselves. If the owner gets height 11, two windows it owns get 12 and 13.
    std::for_each(others.rbegin(), others.rend(), [&](Window* other) {
        if (other->owner == window.handle)
            Raise(*other);
    });
}

void WindowTable::Invalidate(Window& window)
{
    // A flag rather than a queued message, so repeated requests merge into one erase.
    window.eraseDue = true;
    Wake(*window.queue);
}

void WindowTable::NotePresenter(DWORD process)
{
    auto& presenters = m_data.presenters;
    // A process is entered once. If no entry is vacant, it goes unrecorded.
    if (std::ranges::find(presenters, process) != presenters.end())
        return;
    if (const auto vacant = std::ranges::find(presenters, DWORD{0}); vacant != presenters.end())
        *vacant = process;
}

void WindowTable::Destroy(Window& window, std::vector<HWND>* gone)
{
    // Cleared before the owned windows are handled, so lookups already miss this one. The old
    // value is still needed to recognise them.
    const HWND handle = window.handle.exchange(0);
    if (gone)
        gone->push_back(handle);
    for (Window& other : m_data.windows) {
        if (other.handle == 0 || other.owner != handle)
            continue;
        // A modal dialog is somebody's question, which must still be answered.
        if (other.modal || other.process != window.process)
            other.owner = window.owner;
        else
            Destroy(other, gone);
    }
    // Threads waiting for this window to take a sent message get 0 instead of waiting for good.
    for (SentMessage& sent : m_data.sent) {
        if (sent.stage == SentMessage::Stage::Waiting && sent.msg.hwnd == handle)
            Answer(sent, 0);
    }
    Nudge(*window.queue);
}

void WindowTable::Restack()
{
    Restack(m_data.stack.screen);
}

void WindowTable::Restack(SIZE screen)
{
    const std::vector<Window*> windows = TopmostFirst();
    // Built beside the old stack, which Exposes() needs for comparison until it is replaced below.
    Stack stack{.screen = screen};
    for (const Window* window : windows) {
        if (window->shown)
            stack.layers[stack.count++] = {window->handle, window->rect};
    }
    for (Window* window : windows) {
        window->inSight = !stack.VisiblePart(window->handle).empty();
        if (stack.Exposes(window->handle, m_data.stack))
            Invalidate(*window);
    }
    m_data.stack = stack;
    HandOverSwitches();
}

void WindowTable::DeliverSwitch(UINT message, UINT code)
{
    auto waiting = std::span(m_data.waitingSwitches).first(m_data.switchesWaiting);
    // Matching by code leaves at most one waiting move for a switch. If 35 goes on and then off,
    // the second move removes the first and neither is delivered.
    const auto undone = std::ranges::find_if(waiting, [&](const MSG& move) { return move.wParam == code; });
    if (undone != waiting.end()) {
        // A switch has two positions: the move that waits is undone by this one.
        std::move(undone + 1, waiting.end(), undone);
        --m_data.switchesWaiting;
    } else if (m_data.switchesWaiting < m_data.waitingSwitches.size()) {
        // The move has no window yet; it gets one when it is handed over. If the array is full,
        // the move is dropped.
        m_data.waitingSwitches[m_data.switchesWaiting++] = NewMessage(0, message, code);
    }
    HandOverSwitches();
}

void WindowTable::HandOverSwitches()
{
    Window* const front = Find(m_data.stack.Top());
    if (m_data.switchesWaiting == 0 || !front || !TakesInput(*front))
        return;
    // The count is set to zero as the moves are taken, so none is delivered twice. They keep their
    // order.
    for (MSG move : std::span(m_data.waitingSwitches).first(std::exchange(m_data.switchesWaiting, 0))) {
        move.hwnd = front->handle;
        front->queue->input.Push(move);
    }
    Wake(*front->queue);
}

void WindowTable::Answer(SentMessage& sent, LRESULT result)
{
    sent.result = result;
    sent.stage = SentMessage::Stage::Answered;
    Wake(*sent.sender);
}

void WindowTable::Wake(MessageQueue& queue)
{
    // Only a queue that was not already busy needs a notification. It is merely marked here and
    // notified once the lock is released.
    if (queue.activity.exchange(MessageQueue::Activity::Busy) != MessageQueue::Activity::Busy)
        m_toWake.set(static_cast<std::size_t>(&queue - m_data.queues.data()));
}

void WindowTable::Nudge(MessageQueue& queue)
{
    if (&queue == ownQueue)
        return;
    // An empty message gives the other thread's loop something to take out, so that it comes round
    // again.
    queue.posted.Push(MSG{});
    Wake(queue);
}

void WindowTable::RemoveQueue(MessageQueue& queue)
{
    for (Window& window : m_data.windows) {
        if (window.handle != 0 && window.queue == &queue)
            Destroy(window);
    }
    // Messages this thread sent are freed, as nobody is left to collect the result. Those it still
    // had to answer get 0, which releases their senders.
    for (SentMessage& sent : m_data.sent) {
        if (sent.sender == &queue)
            sent.stage = SentMessage::Stage::Vacant;
        else if (sent.receiver == &queue && sent.stage != SentMessage::Stage::Vacant
                 && sent.stage != SentMessage::Stage::Answered)
            Answer(sent, 0);
    }
    Restack();
    // Zero marks the slot as free for EnsureOwnQueue(), so it comes after the clearing up.
    queue.process = 0;
}

void WindowTable::RemoveProcess(DWORD process)
{
    for (MessageQueue& queue : m_data.queues) {
        if (queue.process == process)
            RemoveQueue(queue);
    }
    Restack();

    // Whoever started it waits for an erase to learn that it is over.
    const auto presenter = std::ranges::find(m_data.presenters, process);
    // A process on record just gives up its entry. For one that is not, the front window is erased
    // instead.
    if (presenter != m_data.presenters.end())
        *presenter = 0;
    else if (Window* foreground = Find(m_data.stack.Top()))
        Invalidate(*foreground);

    // It may have died owing a wake-up.
    for (std::size_t i = 0; i < kMaxQueues; ++i)
        m_toWake[i] = m_data.queues[i].process != 0;
}

} // namespace qv::platform
