// A window with a text display of ten lines below a title's height.
#pragma once

#include "apppub/testing/app_test.h"
#include "apppub/text/text_disp.h"
#include "core/state/gesture.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

// A test calls Create first and then gives the display its text, by Open or by a call of its own.
// Create may be called again within a test to start afresh.
class DisplayTest : public qv::AppTest {
protected:
    static constexpr UINT kNotify = WM_APP + 1;
    static constexpr UINT kProgress = WM_APP + 2;
    static constexpr COLORREF kPaper = RGB(0xF8, 0xF0, 0xE0);
    static constexpr BYTE kFont = 8;

    void Create(DWORD type, RECT rect = {0, 48, 800, 480}, DWORD blockSize = 1024)
    {
        const DECODER_PARAM decoder{kProgress, blockSize, 1'000'000};
        const TXTDSP_PARAM param{.dwType = type,
                                 .rect = rect,
                                 .crBkgnd = kPaper,
                                 .byBkgndAlpha = 255,
                                 .crText = RGB(0x28, 0x20, 0x18),
                                 .byFontID = kFont};
        // A fatal assertion returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(text.Create(window.GetSafeHwnd(), param, &decoder));
        text.AttachMessage(kNotify);
        // Tests turn pages in quick succession, and a turn that comes within the delay is refused.
        text.SetMinTurnPageDelay(0);
    }

    void Open(std::string_view content)
    {
        device.Put("NandFlash/book.txt", content);
        // One block is loaded here, so a longer text is not yet laid out to its end; a test that
        // needs all of it waits for IsDecodedAll.
        ASSERT_TRUE(text.OpenFile(u"\\NandFlash\\book.txt") && text.LoadOneBlock() && text.Update());
    }

    /// Each is ten bytes long.
    static std::string NumberedLines(int count)
    {
        std::string lines;
        for (int i = 0; i < count; ++i)
            lines += qv::Format("line %04d\n", i);
        return lines;
    }

    std::vector<std::string> Shown()
    {
        // Texts drawn earlier are dropped first, so the result holds one drawing of the page.
        device.ForgetTexts();
        text.Update();
        return device.Texts();
    }

    bool Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        MSG msg{.message = message, .wParam = wParam, .lParam = lParam};
        return text.PreTranslateMessage(msg);
    }

    /// In ten even steps, stamped as if it had taken that long. The pen stays down.
    void Stroke(POINT from, POINT to, DWORD ms)
    {
        CQV_Gesture::AddTouchDownPoint(from, m_time += 5000);
        Send(WM_LBUTTONDOWN, 0, LParamFromPoint(from));
        // The tenth step lands exactly on `to`, whatever the division cut off before. Equal points
        // send no move at all, which makes a tap.
        for (int i = 1; i <= 10 && from != to; ++i) {
            const POINT point{from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10};
            CQV_Gesture::AddTouchMovePoint(point, m_time += ms / 10);
            Send(WM_MOUSEMOVE, 0, LParamFromPoint(point));
        }
    }

    bool Drag(POINT from, POINT to, DWORD ms)
    {
        Stroke(from, to, ms);
        CQV_Gesture::AddTouchUpPoint(to, m_time);
        return Send(WM_LBUTTONUP, 0, LParamFromPoint(to));
    }

    bool Tap(POINT point) { return Drag(point, point, 0); }

    // Declared before the display, the window is destroyed after it.
    qv::Listener window;
    CQV_TextDisp text;

private:
    DWORD m_time = 0;
};
