/*
 * Takes messages out of the shared table one at a time and hands them to the window objects of
 * this process. HandleNextMessage takes a message under the table's lock and handles it after
 * letting go, so a handler may itself post, send or run a nested loop. SendMessage calls a window
 * of its own thread directly; for another thread it files an entry in the table and waits in
 * AwaitAnswer, serving what is sent to it meanwhile. Both waits read the wake count before they
 * look into the table, so that a message arriving between the look and the sleep ends the sleep.
 */
#include "platform/window/message_loop.h"

#include "platform/immortal.h"
#include "platform/kernel/clock.h"
#include "platform/window/window_table.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <unordered_map>

namespace qv::platform {
namespace {

using Activity = MessageQueue::Activity;
using Stage = SentMessage::Stage;

// Objects are pointers of this process, so they are kept here and not in the table that processes
// share. The mutex is needed because several threads may own windows.
struct WindowObjects {
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> byHandle;
};

CWnd* ObjectOf(HWND window)
{
    if (!IsWindow(window))
        return nullptr;
    auto& objects = Immortal<WindowObjects>();
    const std::lock_guard lock(objects.mutex);
    const auto found = objects.byHandle.find(window);
    return found != objects.byHandle.end() ? found->second : nullptr;
}

LRESULT Dispatch(const MSG& msg)
{
    CWnd* const object = ObjectOf(msg.hwnd);
    return object ? object->WindowProc(msg.message, msg.wParam, msg.lParam) : 0;
}

/// A message that has left the table, and is handled without its lock.
struct Delivery {
    enum class Kind { Queued, Erase, Sent };

    MSG msg;
    Kind kind = Kind::Queued;
    SentMessage* sent = nullptr;
    // Kept apart from the entry, whose own serial changes when another sender reuses it.
    std::uint64_t sentSerial = 0;
};

// Entries are reused in any order, so age is told by the serial: of 12 and 9, 9 goes first. The
// new stage keeps a nested loop from taking the same entry again.
std::optional<Delivery> TakeSent(WindowTable& table, const MessageQueue& queue)
{
    SentMessage* oldest = nullptr;
    for (SentMessage& sent : table->sent) {
        if (sent.stage == Stage::Waiting && sent.receiver == &queue && (!oldest || sent.serial < oldest->serial))
            oldest = &sent;
    }
    if (!oldest)
        return std::nullopt;
    oldest->stage = Stage::BeingHandled;
    return Delivery{oldest->msg, Delivery::Kind::Sent, oldest, oldest->serial};
}

/// Dialogs may have opened or closed since the input was queued. Keys follow the foreground, and a
/// stroke that began on a window that takes no input any more is dropped whole.
std::optional<Delivery> TakeInput(WindowTable& table, MessageQueue& queue)
{
    while (std::optional<MSG> msg = queue.input.Pop()) {
        if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) {
            if (const Window* foreground = table.Find(table->stack.Top()); foreground && foreground->queue == &queue)
                msg->hwnd = foreground->handle;
            return Delivery{*msg};
        }
        if (msg->message == WM_LBUTTONDOWN) {
            const Window* window = table.Find(msg->hwnd);
            // With 0 here, the moves and the release that follow fail the test below and are
            // dropped, until the next touch sets it anew.
            queue.strokeWindow = window && window->inSight && table.TakesInput(*window) ? msg->hwnd : 0;
        }
        if (msg->hwnd == queue.strokeWindow)
            return Delivery{*msg};
    }
    return std::nullopt;
}

/// The lowest window first, as a pop-up is drawn after what lies beneath it.
std::optional<Delivery> TakeErase(WindowTable& table, const MessageQueue& queue)
{
    for (std::size_t i = table->stack.count; i-- > 0;) {
        Window* const window = table.Find(table->stack.layers[i].window);
        if (window && window->queue == &queue && window->eraseDue && window->inSight && !window->opening) {
            // Cleared before the handler runs, so that an erase falling due during it stays due
            // and is taken later.
            window->eraseDue = false;
            ++window->erasesUnderWay;
            return Delivery{table.NewMessage(window->handle, WM_ERASEBKGND), Delivery::Kind::Erase};
        }
    }
    return std::nullopt;
}

/// When no timer is due yet, brings the deadline forward to the first that will be.
std::optional<Delivery> TakeTimer(WindowTable& table, const MessageQueue& queue, std::int64_t& deadline)
{
    Timer* first = nullptr;
    HWND target = 0;
    for (Window& window : std::span(table->windows).first(table->windowsUsed)) {
        if (window.handle == 0 || window.queue != &queue)
            continue;
        for (Timer& timer : window.timers) {
            if (timer.periodNs != 0 && (!first || timer.dueNs < first->dueNs)) {
                first = &timer;
                target = window.handle;
            }
        }
    }
    if (!first)
        return std::nullopt;
    const std::int64_t lateNs = UptimeNs() - first->dueNs;
    if (lateNs < 0) {
        deadline = std::min(deadline, first->dueNs);
        return std::nullopt;
    }
    // The next tick stays on the timer's grid. With a period of 100, a tick due at 1000 and taken
    // at 1250 is 250 late; 250 / 100 + 1 = 3 periods move it to 1300, and the ticks of 1100 and
    // 1200 are skipped.
    first->dueNs += (lateNs / first->periodNs + 1) * first->periodNs;
    return Delivery{table.NewMessage(target, WM_TIMER, first->id)};
}

// The order of these steps is the priority of messages: a later kind is reached only when the
// earlier ones have nothing ready. The deadline changes only if nothing at all is taken.
std::optional<Delivery> Take(WindowTable& table, MessageQueue& queue, std::int64_t& deadline)
{
    if (auto sent = TakeSent(table, queue))
        return sent;
    if (const auto posted = queue.posted.Pop())
        return Delivery{*posted};
    if (auto input = TakeInput(table, queue))
        return input;
    if (auto erase = TakeErase(table, queue))
        return erase;
    return TakeTimer(table, queue, deadline);
}

void Handle(Delivery& delivery)
{
    MSG& msg = delivery.msg;
    if (delivery.kind == Delivery::Kind::Queued) {
        if (CWnd* object = ObjectOf(msg.hwnd); object && !object->PreTranslateMessage(msg))
            Dispatch(msg);
        return;
    }

    // Sent messages and erases go straight to the window, without PreTranslateMessage. The table
    // is locked only after the handler has returned.
    const LRESULT result = Dispatch(msg);
    WindowTable table;
    if (delivery.kind == Delivery::Kind::Sent) {
        // The sender may have died meanwhile, and the entry may be another's by now.
        if (delivery.sent->serial == delivery.sentSerial && delivery.sent->stage == Stage::BeingHandled)
            table.Answer(*delivery.sent, result);
    } else if (Window* window = table.Find(msg.hwnd)) {
        // The window is looked up again because its handler may have destroyed it.
        --window->erasesUnderWay;
        window->everErased = true;
    }
}

// Only sent messages are served here; posted ones, input, erases and timers stay queued until the
// thread is back in its loop. Without serving them, two threads that send to each other would wait
// forever.
LRESULT AwaitAnswer(SentMessage& sent, MessageQueue& queue)
{
    for (;;) {
        std::optional<Delivery> incoming;
        const DWORD seen = queue.wake.Count();
        {
            WindowTable table;
            queue.activity = Activity::Busy;
            if (sent.stage == Stage::Answered) {
                // The sender frees the entry itself, and reads the result under the same lock, so
                // no other sender can take the entry in between.
                sent.stage = Stage::Vacant;
                return sent.result;
            }
            incoming = TakeSent(table, queue);
            if (!incoming)
                queue.activity = Activity::AwaitingReply;
        }
        if (incoming)
            Handle(*incoming);
        else
            queue.wake.Wait(seen);
    }
}

} // namespace

bool HandleNextMessage(DWORD timeoutMs)
{
    MessageQueue& queue = WindowTable::OwnQueue() ? *WindowTable::OwnQueue() : WindowTable().EnsureOwnQueue();
    std::int64_t deadline = SharedSignal::DeadlineAfter(timeoutMs);
    const DWORD seen = queue.wake.Count();
    std::optional<Delivery> delivery;
    {
        WindowTable table;
        delivery = Take(table, queue, deadline);
        // Set under the lock that took the message, so AreWindowsIdle cannot find the queue empty
        // and the thread idle while a message is on its way to its handler.
        queue.activity = delivery ? Activity::Busy : Activity::Idle;
    }
    if (delivery) {
        Handle(*delivery);
        return true;
    }
    queue.wake.WaitBefore(seen, deadline);
    // Busy again until the next look into the table, as the caller may do other work first. The
    // result is false even if a message ended the sleep; the next call takes it.
    queue.activity = Activity::Busy;
    return false;
}

void SetWindowObject(HWND window, CWnd* object)
{
    auto& objects = Immortal<WindowObjects>();
    const std::lock_guard lock(objects.mutex);
    if (object)
        objects.byHandle[window] = object;
    else
        objects.byHandle.erase(window);
}

} // namespace qv::platform

using namespace qv::platform;

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG msg{handle, message, wParam, lParam};
    SentMessage* sent = nullptr;
    {
        WindowTable table;
        const Window* window = table.Find(handle);
        if (!window)
            return 0;
        if (window->queue != WindowTable::OwnQueue()) {
            sent =
                std::ranges::find_if(table->sent, [](const SentMessage& each) { return each.stage == Stage::Vacant; });
            // A full table gives 0 too, which the caller cannot tell from a handler's own 0.
            if (sent == table->sent.end())
                return 0;
            sent->serial = ++table->lastSerial;
            sent->sender = &table.EnsureOwnQueue();
            sent->receiver = window->queue;
            sent->msg = msg;
            // The thread's own queue was ensured above, since the answer wakes it and AwaitAnswer
            // needs it.
            sent->stage = Stage::Waiting;
            table.Wake(*window->queue);
        }
    }
    // The lock is released by now, so a direct call may use the table again.
    return sent ? AwaitAnswer(*sent, *WindowTable::OwnQueue()) : Dispatch(msg);
}

void qv::PumpMessages()
{
    while (HandleNextMessage(0)) {
    }
}

bool qv::PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    // The condition may come true without any message.
    constexpr DWORD kRecheckMs = 5;
    const DWORD start = GetTickCount();
    while (!condition()) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms. The condition is tested first, so one that already holds succeeds even with a
        // time-out of 0.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        HandleNextMessage(kRecheckMs);
    }
    return true;
}
