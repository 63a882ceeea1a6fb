#include "apppub/dialogs/screen_clbr_dlg.h"

#include "core/controls/ctl.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/graphics/gdi.h"
#include "platform/text/format.h"

#include <cstdlib>

namespace {

constexpr int kProgressHeight = 32;
constexpr int kCrossThickness = 2;

constexpr UINT kOutcomeTimer = 1;
constexpr UINT kOutcomeMs = 1000;

/// Screen pixels for a thousand of the panel's, between the centre and a corner. Nothing for one beyond belief.
std::optional<LONG> Weight(std::size_t corner, std::string_view axis, LONG screenSpan, LONG touchedCentre,
                           LONG touchedCorner)
{
    constexpr LONG kTooClose = 2;
    constexpr LONG kScale = 1000;
    constexpr LONG kLowest = 500;
    constexpr LONG kHighest = 1500;

    const LONG touchedSpan = touchedCentre - touchedCorner;
    if (std::abs(touchedSpan) <= kTooClose) {
        qv::Log("CQV_ScreenClbrDlg::ClbrData[G%d]: %sDiv(%d-%d) is invalid!\r\n", corner, axis, touchedCentre,
                touchedCorner);
        return std::nullopt;
    }
    const LONG weight = screenSpan * kScale / touchedSpan;
    if (weight < kLowest || weight > kHighest) {
        qv::Log("CQV_ScreenClbrDlg::ClbrData[G%d]: Error calibration value: %d!\r\n", corner, weight);
        return std::nullopt;
    }
    return weight;
}

void DrawCross(HDC dc, POINT at)
{
    const int arm = g_PubUI.SCRN_CLBR.LINE_LEN;
    const RECT point = RECT::At(at, {});
    const COLORREF color = g_PubUI.SCRN_CLBR.CROSS_CL;
    FillRect(dc, point.Inflated(arm, kCrossThickness / 2), color);
    FillRect(dc, point.Inflated(kCrossThickness / 2, arm), color);
}

} // namespace

int CQV_ScreenClbrDlg::ScreenCalibration(HWND parent)
{
    return qv::ActivateIfOpen(kTitle) ? kAlreadyOpen : CQV_ScreenClbrDlg(parent).DoModal();
}

CQV_ScreenClbrDlg::CQV_ScreenClbrDlg(HWND parent) : Dialog({.name = "CQV_ScreenClbrDlg", .title = kTitle}, parent)
{
    On(WM_LBUTTONDOWN, [](POINT at) { qv::Log("CQV_ScreenClbrDlg::OnLButtonDown: x: %d, y: %d\r\n", at.x, at.y); });
}

bool CQV_ScreenClbrDlg::InitControls()
{
    CQV_Pub::DisableAutoKeyLock(true);
    CQV_Pub::DisableAutoScrnSaver(true);
    const SIZE margin = g_PubUI.SCRN_CLBR.CROSS_MARGIN;
    const RECT screen = GetClientRect();
    const auto [left, top, right, bottom] = screen.Inflated(-margin.cx, -margin.cy);
    m_crosses = {POINT{left, top}, {left, bottom}, {right, bottom}, {right, top}, screen.Center()};
    return true;
}

void CQV_ScreenClbrDlg::Draw(HDC dc)
{
    // In the skin's own colours, as every other screen.
    const auto& ui = g_PubUI.SCRN_CLBR;
    std::string_view text = "SCREEN_CALIB_HINT";
    FillRect(dc, GetClientRect(), ui.BKGND_CL);
    if (m_succeeded)
        text = *m_succeeded ? "SCREEN_CALIB_SUC" : "SCREEN_CALIB_FAIL";
    else
        DrawCross(dc, m_crosses[m_step]);
    const RECT hint = ui.TXT_RECT.ToRect();
    CTL_DrawText(dc, g_pPubLangIni->ReadText("MESSAGE", text), hint, ui.TXT_CL, g_pCoreUI->FONT.DEF_FONT_SIZE,
                 DT_CENTER);
    // How far the calibration has come: the cross asked for, of all of them.
    if (!m_succeeded) {
        const std::u16string progress = qv::Format(u"%d / %d", m_step + 1, kPoints);
        CTL_DrawText(dc, progress, RECT::At({hint.left, hint.bottom}, {hint.Width(), kProgressHeight}), ui.PROGRESS_CL,
                     g_pCoreUI->FONT.DEF_FONT_SIZE, DT_CENTER);
    }
}

// Taps are taken before the global filter, which would correct them by the old calibration.
bool CQV_ScreenClbrDlg::PreTranslateMessage(MSG& msg)
{
    if (msg.message == WM_LBUTTONUP && !m_succeeded && CQV_Pub::GetSystemState() != SYS_STATE_STANDBY)
        GetDataAndDetect(msg.pt);
    return Dialog::PreTranslateMessage(msg);
}

bool CQV_ScreenClbrDlg::HandleMessage(MSG& msg)
{
    // The filter hands a short press on as its key-up.
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC)
        PostClose();
    return false;
}

void CQV_ScreenClbrDlg::GetDataAndDetect(POINT touched)
{
    const auto& ui = g_PubUI.SCRN_CLBR;
    const POINT cross = m_crosses[m_step];
    if (std::abs(cross.x - touched.x) > ui.MAX_OFFSET || std::abs(cross.y - touched.y) > ui.MAX_OFFSET) {
        qv::Log("CQV_ScreenClbrDlg::GetDataAndDetect: Invalid data, error count: %d!\r\n", ++m_errorCount);
        if (m_errorCount >= ui.MAX_ERRORCOUNT)
            ShowOutcome(false);
        return;
    }

    qv::Log("CQV_ScreenClbrDlg::GetDataAndDetect: (%d, %d) ==> (%d, %d)!\r\n", touched.x, touched.y, cross.x, cross.y);
    m_touched[m_step++] = touched;
    if (m_step < kPoints)
        Redraw();
    else
        ShowOutcome(SaveClbrData());
}

bool CQV_ScreenClbrDlg::SaveClbrData() const
{
    const POINT centre = m_crosses.back();
    const POINT touchedCentre = m_touched.back();
    decltype(PUB_SETTING::SCREEN_CLBR_DATA) data{};
    auto next = data.begin();
    for (std::size_t corner = 0; corner < kPoints - 1; ++corner) {
        const POINT cross = m_crosses[corner];
        const POINT touched = m_touched[corner];
        const auto xWeight = Weight(corner, "X", centre.x - cross.x, touchedCentre.x, touched.x);
        const auto yWeight = Weight(corner, "Y", centre.y - cross.y, touchedCentre.y, touched.y);
        if (!xWeight || !yWeight)
            return false;
        qv::Log("CQV_ScreenClbrDlg::ClbrData[G%d]: %d %d %d, %d %d %d!\r\n", corner, cross.x, touched.x, *xWeight,
                cross.y, touched.y, *yWeight);
        for (const LONG value : {cross.x, touched.x, *xWeight, cross.y, touched.y, *yWeight})
            *next++ = static_cast<WORD>(value);
    }

    g_PubSetting.SCREEN_CLBR_DATA = data;
    g_PubSetting.SCREEN_CLBR_SAVED = 1;
    const bool saved = CQV_Pub::SavePubSetting();
    qv::Log("CQV_ScreenClbrDlg::SaveClbrData: Save clbr data %s!\r\n", saved ? "OK" : "failed");
    return saved;
}

void CQV_ScreenClbrDlg::ShowOutcome(bool succeeded)
{
    m_succeeded = succeeded;
    Redraw();
    SetTimer(kOutcomeTimer, kOutcomeMs);
}

void CQV_ScreenClbrDlg::OnCloseWnd(LPARAM)
{
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    CQV_Pub::DisableAutoScrnSaver(false);
    CQV_Pub::DisableAutoKeyLock(false);
    EndDialog(IDOK);
}
