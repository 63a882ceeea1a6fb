// A program with one empty screen, on a thread of its own, so that a test can work its modal dialogs from outside.
#pragma once

#include "apppub/frame/screen.h"
#include "apppub/testing/app_test.h"

#include <thread>

class HostScreen : public qv::Screen {
public:
    static constexpr std::string_view kTitle = "Host";

    HostScreen() : Screen({.name = "HostScreen", .title = u"Host"})
    {
        On(WM_APP, [this] { result = entry(); });
        On(WM_PUB_VOLUME_CHANGED, [this](WPARAM, LPARAM volume) { heardVolume = static_cast<int>(volume); });
    }

    static constexpr int kPending = -100;
    std::function<int()> entry;
    std::atomic<int> result = kPending;
    std::atomic<int> heardVolume = -1;
    /// Key messages that reached the screen itself.
    std::atomic<int> heardKeys = 0;

private:
    bool InitContent() override
    {
        m_Window.SetTitleText(u"Host");
        return true;
    }
    void DrawContent(HDC) override {}
    bool HandleMessage(MSG& msg) override
    {
        if (PUB_IsKeyMessage(msg))
            ++heardKeys;
        return false;
    }
};

class DialogTest : public qv::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_program = std::thread([this] { host.DoModal(); });
        ASSERT_TRUE(device.WaitWindow(HostScreen::kTitle));
        ASSERT_TRUE(device.WaitIdle());
    }

    void TearDown() override
    {
        EXPECT_TRUE(device.WaitUntil([] {
            PostMessage(GetForegroundWindow(), WM_PUB_CLOSE_WND);
            return FindWindow(u"Host") == 0;
        }));
        if (m_program.joinable())
            m_program.join();
    }

    /// Has the program call a dialog's entry.
    void Start(std::function<int()> entry)
    {
        device.ForgetTexts();
        host.entry = std::move(entry);
        host.result = HostScreen::kPending;
        host.PostMessage(WM_APP);
    }

    /// The same, and waits until the dialog has drawn that text and takes input.
    void Open(std::string_view text, std::function<int()> entry)
    {
        Start(std::move(entry));
        ASSERT_TRUE(device.WaitText(text));
        ASSERT_TRUE(device.WaitIdle());
    }

    void Keys(std::initializer_list<std::string_view> names)
    {
        for (const std::string_view name : names) {
            device.Key(name);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    void Tap(POINT point)
    {
        device.Tap(point.x, point.y);
        ASSERT_TRUE(device.WaitIdle());
    }

    bool IsOpen() const { return host.result == HostScreen::kPending; }

    /// Waits for what the entry gives.
    int Result()
    {
        EXPECT_TRUE(device.WaitUntil([this] { return !IsOpen(); }));
        EXPECT_TRUE(device.WaitIdle());
        return host.result;
    }

    HostScreen host;

private:
    std::thread m_program;
};
