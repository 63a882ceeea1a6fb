// The screen saver that shows a clock: a digital one that drifts about, or one with hands that drops
// into its place. The key locks build their clocks here too.
#pragma once

#include "apppub/savers/clock_bitmaps.h"
#include "apppub/savers/motion.h"
#include "apppub/savers/screen_saver.h"
#include "core/controls/clock.h"

class CQV_ScrnSvClockDlg : public qv::SaverDialog {
public:
    /// `style` is a CLOCK_KIND. IDOK once it has ended, or kAlreadyOpen.
    static int ScreenSaver(WORD style, HWND owner);

    // These create the clock from the public layout, with its corner at `at` and no background of its
    // own. They load its pictures into `bitmaps`, which must outlive it.
    [[nodiscard]] static bool InitDigitalClock(CQV_Clock& clock, HWND window, SCRNSV_CLOCK_BITMAPS& bitmaps, POINT at);
    [[nodiscard]] static bool InitHandClock(CQV_Clock& clock, HWND window, SCRNSV_CLOCK_BITMAPS& bitmaps, POINT at);
    /// The public layout describes no ball clock.
    [[nodiscard]] static bool InitBallClock(CQV_Clock&, HWND, SCRNSV_CLOCK_BITMAPS&, POINT) { return false; }
    static void SetClockWeekText(CQV_Clock& clock);

    CQV_ScrnSvClockDlg(WORD style, HWND owner);

private:
    void DrawBackground() override;
    void InitContent() override;
    void DrawContent(HDC dc) override;
    void NextFrame() override;
    void EraseBkgnd() override;

    bool StartDigitalClock();
    bool StartHandClock();
    void MoveClock(POINT to);
    void DispCartoon();

    const WORD m_style;
    SCRNSV_CLOCK_BITMAPS m_bitmaps;
    CQV_Clock m_Clock;
    std::optional<qv::Drifter> m_drift;
    bool m_dropPending = false;
};
