// A test whose own process is a program on a fresh device with the built image (link apppub_testing).
#pragma once

#include "apppub/pub/library.h"
#include "apppub/pub/pub.h"
#include "host/simulator/fixture/device.h"
#include "platform/window/wnd.h"

#include <gmock/gmock.h>

#include <utility>

namespace qv {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(static_cast<bool>(m_library)) << device.Log();
        CQV_Pub::LoadPublicResource(true);
    }

    LocalDevice device{LocalDevice::Volumes::Image};

private:
    AppPubLibrary m_library;
};

/// Stands in for another program's window, and notes what is posted or sent to it.
class Listener : public CWnd {
public:
    struct Heard {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;

        friend bool operator==(const Heard&, const Heard&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Heard& heard)
        {
            return out << heard.message << '(' << heard.wParam << ", " << heard.lParam << ')';
        }
    };

    explicit Listener(std::u16string_view title = {}, int show = SW_SHOW)
    {
        EXPECT_TRUE(CreateWindow(g_PubUI.LCD.RECT));
        SetWindowText(title);
        ShowWindow(show);
    }

    bool PreTranslateMessage(MSG& msg) override
    {
        m_heard.push_back({msg.message, msg.wParam, msg.lParam});
        return true;
    }

    /// A sent message comes here without passing PreTranslateMessage.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND)
            return CWnd::WindowProc(message, wParam, lParam);
        m_heard.push_back({message, wParam, lParam});
        return 0;
    }

    /// Since the last call.
    std::vector<Heard> Take()
    {
        PumpMessages();
        return std::exchange(m_heard, {});
    }

private:
    std::vector<Heard> m_heard;
};

} // namespace qv
