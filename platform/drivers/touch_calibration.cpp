/*
 * Runs a full-screen dialog that shows one cross at a time and collects the taps as text. Each
 * release of the pen adds a point and asks for a repaint with the next cross; the fifth ends the
 * dialog with IDOK, and a key ends it with IDCANCEL. TouchCalibrate writes the text to the
 * registry only after IDOK.
 */
#include "platform/drivers/touch_calibration.h"

#include "platform/graphics/display.h"
#include "platform/graphics/gdi.h"
#include "platform/storage/registry.h"
#include "platform/text/format.h"
#include "platform/window/dialog.h"

#include <array>

namespace {

constexpr COLORREF kGround = RGB(0x10, 0x18, 0x20);
constexpr COLORREF kInk = RGB(0xF0, 0xF4, 0xF8);
constexpr COLORREF kCrossColor = RGB(0xF8, 0xB0, 0x40);
constexpr int kTextHeight = 20;
constexpr int kTextMargin = 24;
constexpr int kCrossArm = 16;

/// The middle and then the corners, in tenths of the screen.
constexpr std::array<POINT, 5> kCrosses = {{{5, 5}, {2, 2}, {2, 8}, {8, 8}, {8, 2}}};

/// It belongs to the operating system, which has neither skins nor languages.
class CalibrationDialog : public CDialog {
public:
    CalibrationDialog() : CDialog(0, true)
    {
        On(WM_LBUTTONUP, &CalibrationDialog::OnTap);
        On(WM_KEYUP, [this] { EndDialog(IDCANCEL); });
    }

    const std::u16string& Taps() const { return m_taps; }

private:
    bool OnInitDialog() override
    {
        SetWindowText(u"TouchCalibrate");
        return SetWindowPos(RECT::Of(qv::ScreenSize()));
    }

    void OnEraseBkgnd() override
    {
        const RECT screen = GetClientRect();
        const qv::WindowDC dc(m_hWnd);
        FillRect(dc, screen, kGround);

        const qv::ScopedFont font(dc, CreateFontIndirect({.lfHeight = -kTextHeight}));
        SetTextColor(dc, kInk);
        DrawText(dc, u"Tap the centre of each cross. Any key cancels.", screen.Inflated(-kTextMargin, -kTextMargin),
                 DT_CENTER | DT_WORDBREAK);

        // Multiplied before the division, so that the rounding comes last: on 800 by 480 the cross
        // {2, 8} lies at 160, 384.
        const POINT at{screen.Width() * kCrosses[m_step].x / 10, screen.Height() * kCrosses[m_step].y / 10};
        const RECT centre = RECT::At(at, {1, 1});
        FillRect(dc, centre.Inflated(kCrossArm, 1), kCrossColor);
        FillRect(dc, centre.Inflated(1, kCrossArm), kCrossColor);
    }

    void OnTap(POINT point)
    {
        m_taps += qv::Format(u"%s%d,%d", m_step == 0 ? "" : " ", point.x, point.y);
        // Tested before the step goes up, so m_step remains a valid index for a repaint after the
        // last tap.
        if (m_step + 1 == kCrosses.size())
            return EndDialog(IDOK);
        ++m_step;
        Invalidate();
    }

    std::size_t m_step = 0;
    std::u16string m_taps;
};

} // namespace

bool TouchCalibrate()
{
    CalibrationDialog dialog;
    // A failed write also gives false.
    return dialog.DoModal() == IDOK && qv::WriteRegistry(qv::kTouchKey, qv::kCalibrationDataValue, dialog.Taps());
}
