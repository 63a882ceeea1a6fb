/*
 * Draws the upgrade screen from a thread that the constructor starts and Finish ends. The thread
 * adds a dot each second while it waits on an event; Finish stores the result, sets that event and
 * waits until the thread has shown the outcome. The text is sized from the screen, so no layout is
 * stored.
 */
#include "boot/progress_screen.h"

#include "boot/log.h"
#include "platform/graphics/display.h"
#include "platform/graphics/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"

namespace qv::boot {
namespace {

constexpr COLORREF kGround = RGB(0, 0, 0);
constexpr COLORREF kInk = RGB(255, 255, 255);
constexpr UINT kCentered = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kDotPlaces = 10;
constexpr DWORD kDotMs = 1000;
constexpr DWORD kFailureMs = 5000;
/// The text grows with the screen: (width + height + kTextGrowthBase) / kTextGrowthDivisor.
constexpr int kTextGrowthBase = 320;
constexpr int kTextGrowthDivisor = 50;
/// A line is 13 tenths of the text's height.
constexpr int kLineTenths = 13;
constexpr int kTenths = 10;

std::u16string ResultText(DEC_ERROR_CODE result)
{
    if (result == DEC_OK)
        return u"Restarting...";
    return result == DEC_OPEN_FAILED ? u"Package file is not exist!" : Format(u"Unpacking failed(EC: %d)!", result);
}

} // namespace

// The thread uses m_result and m_finished at once, so both must stay declared before m_thread in
// the class.
ProgressScreen::ProgressScreen(HWND window)
    : m_finished(CreateEvent(/*manualReset*/ true)),
      m_thread(CreateThread([this, window] { DrawUpgradeProgress(window); }))
{
}

void ProgressScreen::Finish(DEC_ERROR_CODE result)
{
    // Once a result has been shown there is no thread left, so the destructor's DEC_INCOMPLETE
    // does nothing after an explicit Finish.
    if (!m_thread)
        return;
    // Stored before the event is set, since the thread reads it as soon as its wait ends.
    m_result = result;
    SetEvent(m_finished.get());
    WaitForSingleObject(m_thread.get(), INFINITE);
    m_thread.reset();
}

void ProgressScreen::DrawUpgradeProgress(HWND window) const
{
    const RECT screen = RECT::Of(ScreenSize());
    const POINT center = screen.Center();
    const int textHeight = (screen.Width() + screen.Height() + kTextGrowthBase) / kTextGrowthDivisor;
    const int lineHeight = textHeight * kLineTenths / kTenths;
    const int dotWidth = textHeight / 2;
    Debug("Screen size: %d x %d, LineHeight: %d, TextHeight: %d, DotWidth: %d!\r\n", screen.Width(), screen.Height(),
          lineHeight, textHeight, dotWidth);

    const WindowDC dc(window);
    const ScopedFont font(dc, CreateFontIndirect({.lfHeight = textHeight}));
    SetTextColor(dc, kInk);
    FillRect(dc, screen, kGround);
    DrawText(dc, u"Upgrading", RECT::At(0, center.y - lineHeight, screen.Width(), lineHeight), kCentered);

    const RECT row = RECT::At(center.x - kDotPlaces * dotWidth / 2, center.y, kDotPlaces * dotWidth, lineHeight);
    int step = 0;
    do {
        // Place 0 wipes the row instead of drawing, so nine dots build up at places 1 to 9 and the
        // tenth step starts again.
        if (const int place = step % kDotPlaces; place == 0)
            FillRect(dc, row, kGround);
        else
            DrawText(dc, u".", row.Offset(place * dotWidth, 0), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        Debug("Upgrading: %d!\r\n", step++);
    } while (WaitForSingleObject(m_finished.get(), kDotMs) == WAIT_TIMEOUT);

    FillRect(dc, screen, kGround);
    DrawText(dc, ResultText(m_result), screen, kCentered);
    if (m_result != DEC_OK)
        Sleep(kFailureMs);
}

} // namespace qv::boot
