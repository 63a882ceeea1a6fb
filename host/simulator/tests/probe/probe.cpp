// Fills the screen and draws a line for all that reaches it. Its command line is its title.
#include "host/simulator/tests/probe/probe.h"

#include "platform/drivers/driver.h"
#include "platform/drivers/touch_calibration.h"
#include "platform/graphics/display.h"
#include "platform/graphics/gdi.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"
#include "platform/storage/file.h"
#include "platform/text/format.h"
#include "platform/window/dialog.h"

namespace {

class Probe : public CDialog {
    bool OnInitDialog() override
    {
        On(WM_KEYDOWN, [this](WPARAM key) { Say(u"down %d", key); });
        On(WM_KEYUP, [this](WPARAM key) { Say(u"up %d", key); });
        On(WM_LBUTTONDOWN, [this](POINT at) { Say(u"press %d,%d", at.x, at.y); });
        On(WM_MOUSEMOVE, [this](POINT at) { Say(u"move %d,%d", at.x, at.y); });
        On(WM_LBUTTONUP, [this](POINT at) { Say(u"lift %d,%d", at.x, at.y); });
        On(probe::kEcho, [this](WPARAM wParam, LPARAM lParam) { Say(u"echo %u %d 汉", wParam, lParam); });
        On(probe::kPower,
           [](WPARAM request) { qv::Driver(qv::kKeypadDriver).Send(IOCTL_KBD_SHUTDOWN, DWORD(request)); });
        On(probe::kSaveForEver, &Probe::SaveForEver);
        On(probe::kCalibrate, TouchCalibrate);
        // Gives the card driver this window and the message to send it when a card comes or goes.
        // The handler below writes to the debug output instead of the screen.
        qv::Driver(qv::kCardDriver).Send(IOCTL_CARD_REGISTER, DRIVER_CALLBACK{m_hWnd, WM_DEV_TFLASH_ATTACH});
        On(WM_DEV_TFLASH_ATTACH, [](WPARAM in) { OutputDebugString(qv::Format("card %d\r\n", in)); });
        SetWindowText(GetCommandLine().empty() ? u"Probe" : GetCommandLine());
        return SetWindowPos(RECT::Of(qv::ScreenSize()));
    }

    // What Say drew is kept nowhere, so an erase wipes the last line and leaves the plain colour.
    void OnEraseBkgnd() override { FillRect(qv::WindowDC(m_hWnd), GetClientRect(), probe::kColor); }

    // Draws straight into the window at the moment of the event, each line from the same top left
    // corner.
    void Say(std::u16string_view format, const auto&... arguments)
    {
        DrawText(qv::WindowDC(m_hWnd), qv::Format(format, arguments...), GetClientRect(), DT_LEFT);
    }

    void SaveForEver()
    {
        // The xor swaps the letter between a and b, so each save differs from the one before while
        // its size stays the same, and a whole file holds one letter throughout. The loop has no
        // end: once it starts, the probe handles no further messages.
        for (char letter = 'a';; letter ^= 'a' ^ 'b')
            qv::ReplaceFile(u"\\NandFlash\\saved", std::string(probe::kSavedSize, letter));
    }
};

} // namespace

int main()
{
    // DoModal handles the window's messages until the dialog closes, and the program ends with it.
    Probe().DoModal();
}
