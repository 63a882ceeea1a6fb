// A dialog that writes what happens to it into a journal.
#pragma once

#include "platform/window/dialog.h"

#include <gmock/gmock.h>

#include <utility>

inline constexpr RECT kScreen = RECT::Of({800, 480});
inline constexpr RECT kPopUp = RECT::At(100, 50, 200, 100);

// The handlers registered in the constructor and the overridden virtuals each turn a message into
// one line, "name event", in a journal held by reference. Several recorders can therefore share
// one journal and show the order of events between windows. The journal must outlive them.
class Recorder : public CDialog {
public:
    Recorder(std::vector<std::string>& journal, std::string name, RECT rect, HWND parent = 0, bool topmost = false)
        : CDialog(parent, topmost), m_journal(journal), m_name(std::move(name)), m_rect(rect)
    {
        On(WM_USER, [this](WPARAM value) { Note("user " + std::to_string(value)); });
        On(WM_KEYDOWN, [this](WPARAM key) { Note("key down " + std::to_string(key)); });
        On(WM_KEYUP, [this](WPARAM key) { Note("key up " + std::to_string(key)); });
        On(WM_LBUTTONDOWN, [this](POINT at) { NotePen("down", at); });
        On(WM_MOUSEMOVE, [this](POINT at) { NotePen("move", at); });
        On(WM_LBUTTONUP, [this](POINT at) { NotePen("up", at); });
        On(WM_APP, &Recorder::RunNextTask);
    }

    /// Runs the task from the message loop.
    void Post(std::function<void()> task)
    {
        // The task is stored before its message is posted, so RunNextTask() finds it whenever the
        // message arrives. Tasks run in the order they were posted.
        m_tasks.push_back(std::move(task));
        PostMessage(WM_APP);
    }

    // Runs inside OnInitDialog(), once the window is placed and shown but before opening has
    // finished.
    std::function<void()> whileOpening = [] {};
    std::function<void()> whenErased = [] {};
    // A true result swallows the message; the filter may also rewrite it.
    std::function<bool(MSG&)> filter = [](MSG&) { return false; };

private:
    bool OnInitDialog() override
    {
        SetWindowPos(m_rect);
        ShowWindow(SW_SHOW);
        whileOpening();
        return true;
    }
    bool PreTranslateMessage(MSG& msg) override { return filter(msg); }
    void OnEraseBkgnd() override
    {
        Note("erase");
        whenErased();
    }
    void OnTimer(UINT id) override { Note("timer " + std::to_string(id)); }

    // The task is moved out of its slot and the index advanced before it runs. It may therefore
    // post more tasks, which can reallocate the vector, or run a nested loop that takes the next
    // one.
    void RunNextTask() { std::exchange(m_tasks[m_nextTask++], {})(); }
    void Note(const std::string& event) { m_journal.push_back(m_name + ' ' + event); }
    void NotePen(const std::string& event, POINT at)
    {
        Note(event + ' ' + std::to_string(at.x) + ',' + std::to_string(at.y));
    }

    std::vector<std::string>& m_journal;
    std::string m_name;
    RECT m_rect;
    std::vector<std::function<void()>> m_tasks;
    std::size_t m_nextTask = 0;
};

/// Starts with one full-screen window, "home", that has been erased.
class WindowTest : public testing::Test {
protected:
    using Events = std::vector<std::string>;

    WindowTest()
    {
        EXPECT_TRUE(home.Create());
        // Discards the erase that creating home has caused.
        Pumped();
    }

    /// What has happened since the last call, once no message is left.
    Events Pumped()
    {
        qv::PumpMessages();
        return std::exchange(journal, {});
    }

    // Declared before home, which keeps a reference to it, so it is also destroyed after it.
    Events journal;
    Recorder home{journal, "home", kScreen};
};
