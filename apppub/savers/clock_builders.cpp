// The clocks that the public layout describes.
#include "apppub/pub/screen/skin_bitmap.h"
#include "apppub/savers/saver_images.h"
#include "apppub/savers/scrn_sv_clock_dlg.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"

namespace {

struct DigitStrip {
    UINT image = 0;
    std::u16string_view characters;
};

constexpr std::u16string_view kDateCharacters = u"0123456789-/";

/// What a ..._FROM_IMAGE value chooses. Without an image the clock writes in the font.
DigitStrip ChooseStrip(BYTE choice, DigitStrip own)
{
    constexpr BYTE kOwnStrip = 1;
    constexpr BYTE kCommonStrip = 2;
    if (choice == kCommonStrip)
        return {IDB_PUB_DIGITS, u"0123456789.:-/"};
    return choice == kOwnStrip ? own : DigitStrip{};
}

BYTE DateFormat(std::array<BYTE, 2> layout)
{
    const auto [order, separator] = layout;
    return static_cast<BYTE>(order + separator * CLOCK_DATE_SLASH);
}

/// With `yieldsToMusic`, a picture that had to be made from its PNG leaves a playing song a moment of its own.
bool Load(SCRNSV_CLOCK_BITMAPS& bitmaps, SCRNSV_CLOCK_ABMP_ID slot, bool yieldsToMusic = false)
{
    bool converted = false;
    const bool loaded =
        qv::LoadSkinBitmap(bitmaps[slot], SCRNSV_CLOCK_ABMP_LIST[slot], !CQV_Pub::CurUiIsDefultUI(), converted);
    // Restoring or converting a picture takes its time.
    CQV_Pub::FeedSoftWatchDog();
    if (converted && yieldsToMusic && CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        Sleep(g_pCoreUI->COM.BKPLAY_SLEEP_MS[CORE_UI::Common::kPauseAfterTransfer]);
    return loaded;
}

} // namespace

bool CQV_ScrnSvClockDlg::InitDigitalClock(CQV_Clock& clock, HWND window, SCRNSV_CLOCK_BITMAPS& bitmaps, POINT at)
{
    const auto& ui = g_PubUI.SCRNSV_DGTCLK;
    if (RECT::Of(ui.SIZE).IsEmpty()) {
        qv::Log("CQV_ScrnSvClockDlg::InitDigitalClock: SCRNSV_DGTCLK.SIZE is invalid!\r\n");
        return false;
    }
    if (!Load(bitmaps, SCRNSV_ABMP_DGTCLK_BKGND))
        return false;

    const CLOCK_PARAM param{.rect = RECT::At(at, ui.SIZE),
                            .kind = CLOCK_DIGITAL,
                            .faceOffset = ui.BKGND_OFFSET,
                            .dateFormat = DateFormat(ui.DATE_FORMAT),
                            .date = {ui.DATE_RECT.ToRect(), ui.DATE_TXT_PARAM},
                            .week = {ui.WEEK_RECT.ToRect(), ui.WEEK_TXT_PARAM},
                            .time = {ui.TIME_RECT.ToRect(), ui.TIME_TXT_PARAM},
                            .amPm = {ui.AMPM_RECT.ToRect(), ui.AMPM_TXT_PARAM},
                            .hideAmPmIf24h = ui.AMPM_HIDE_IF_24H != 0,
                            .colonWidth = ui.TIME_COLON_CX};
    const CLOCK_RES pictures{.face = &bitmaps[SCRNSV_ABMP_DGTCLK_BKGND].Data()};
    if (!qv::Succeeded(clock.Create(window, param, &pictures),
                       "CQV_ScrnSvClockDlg::InitDigitalClock: m_Clock.Create return FALSE!\r\n"))
        return false;

    SetClockWeekText(clock);
    const auto [dateChoice, timeChoice, amPmFromImage] = ui.DATE_TIME_FROM_IMAGE;
    const DigitStrip date = ChooseStrip(dateChoice, {IDB_DIGITAL_CLOCK_DATE, kDateCharacters});
    const DigitStrip time = ChooseStrip(timeChoice, {IDB_DIGITAL_CLOCK_TIME, u"0123456789:"});
    clock.SetDateImage(g_hPubResDLL, date.image, date.characters);
    clock.SetTimeImage(g_hPubResDLL, time.image, time.characters);
    if (amPmFromImage)
        clock.SetAmPmImage(g_hPubResDLL, IDB_DIGITAL_CLOCK_AMPM);
    return true;
}

bool CQV_ScrnSvClockDlg::InitHandClock(CQV_Clock& clock, HWND window, SCRNSV_CLOCK_BITMAPS& bitmaps, POINT at)
{
    const auto& ui = g_PubUI.SCRNSV_HANDCLK;
    constexpr bool kYieldsToMusic = true;
    if (ui.RECT.IsEmpty() || !Load(bitmaps, SCRNSV_ABMP_HANDCLK_BKGND, kYieldsToMusic)
        || !Load(bitmaps, SCRNSV_ABMP_HANDCLK_HOUR, kYieldsToMusic)
        || !Load(bitmaps, SCRNSV_ABMP_HANDCLK_MINUTE, kYieldsToMusic))
        return false;

    const CLOCK_PARAM param{.rect = RECT::At(at, ui.RECT.Size()),
                            .kind = CLOCK_HAND,
                            .faceOffset = ui.BKGND_OFFSET,
                            .dateFormat = DateFormat(ui.DATE_FORMAT),
                            .date = {ui.DATE_RECT.ToRect(), ui.DATE_TXT_PARAM},
                            .week = {ui.WEEK_RECT.ToRect(), ui.WEEK_TXT_PARAM},
                            .center = ui.HAND_CENTER,
                            .handMargin = ui.HAND_CENTER_MAGIN,
                            .handThickness = ui.HAND_CENTER_THICK};
    CLOCK_RES pictures{.face = &bitmaps[SCRNSV_ABMP_HANDCLK_BKGND].Data(),
                       .hour = &bitmaps[SCRNSV_ABMP_HANDCLK_HOUR].Data(),
                       .minute = &bitmaps[SCRNSV_ABMP_HANDCLK_MINUTE].Data()};
    if (Load(bitmaps, SCRNSV_ABMP_HANDCLK_SECOND, kYieldsToMusic))
        pictures.second = &bitmaps[SCRNSV_ABMP_HANDCLK_SECOND].Data();
    if (!qv::Succeeded(clock.Create(window, param, &pictures),
                       "CQV_ScrnSvClockDlg::InitHandClock: m_Clock.Create return FALSE!\r\n"))
        return false;

    SetClockWeekText(clock);
    const DigitStrip date = ChooseStrip(ui.DATE_FROM_IMAGE, {IDB_HAND_CLOCK_DATE, kDateCharacters});
    clock.SetDateImage(g_hPubResDLL, date.image, date.characters);
    return true;
}

void CQV_ScrnSvClockDlg::SetClockWeekText(CQV_Clock& clock)
{
    constexpr int kWeekDays = 7;
    if (!clock.IsValid())
        return;
    clock.CleanWeekName();
    for (int day = 0; day < kWeekDays; ++day)
        clock.AddWeekName(g_pPubLangIni->ReadText("DATE_TIME_S", qv::Format("WEEK%d", day)));
}
