#include "servicemode/screen_test_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/screen_clbr_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/programs/watchdog_pause.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "platform/drivers/touch_calibration.h"
#include "platform/kernel/clock.h"
#include "platform/storage/registry.h"
#include "servicemode/calibration_data.h"
#include "servicemode/engmode_ui.h"

using qv::Format;
using qv::Log;
using qv::ScopedFont;
using qv::ScopedPen;
using qv::WindowDC;

using namespace qv::engmode;

namespace {

/// The pictures of the colour test, one per key; after the last the test ends.
enum ColorStep : int {
    kFrameStep,
    kRedEdgeStep,
    kVerticalBarsStep,
    kHorizontalBarsStep,
    kVerticalBlitStep,
    kHorizontalBlitStep,
};
constexpr int kTurns = 3;
constexpr UINT kReadOutFormat = DT_VCENTER | DT_SINGLELINE;
constexpr LONG kReadOutMargin = 8;

/// The bars, left to right or top to bottom. Black is the darkest ink the overlays leave alone.
constexpr COLORREF kBars[] = {
    RGB(0, 255, 0),   RGB(255, 255, 255), RGB(128, 128, 128), RGB(191, 127, 63),
    RGB(255, 165, 0), RGB(255, 0, 156),   RGB(128, 0, 128),   kInk,
    RGB(255, 0, 0),   RGB(255, 255, 0),   RGB(0, 0, 255),
};
constexpr int kBarCount = std::size(kBars);
constexpr int kTextMargin = 24;

void DrawBars(HDC dc, const RECT& screen, bool vertical)
{
    const int length = vertical ? screen.Width() : screen.Height();
    for (int bar = 0; bar < kBarCount; ++bar) {
        const int from = bar * length / kBarCount;
        const int to = (bar + 1) * length / kBarCount;
        const RECT rect =
            vertical ? RECT{from, screen.top, to, screen.bottom} : RECT{screen.left, from, screen.right, to};
        FillRect(dc, rect, kBars[bar]);
    }
}

void WriteCentred(HDC dc, const RECT& rect, std::u16string_view text, COLORREF ink)
{
    const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(g_pCoreUI->FONT.DEF_FONT_SIZE));
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    // A text that wraps keeps clear of the screen's edges.
    DrawText(dc, text, rect.Inflated(-kTextMargin, -kTextMargin), DT_CENTER | DT_VCENTER | DT_WORDBREAK);
}

std::string_view PanelLabel(UINT parameter)
{
    constexpr std::string_view kLabels[] = {"BRIGHT_INFOR", "CONTR_INFOR", "STATU_INFOR"};
    return kLabels[parameter];
}

bool IsTouchItem(BYTE item)
{
    return item == ENGMODE_ITEM_TOUCH || item == ENGMODE_ITEM_TOUCH_TURNED;
}

} // namespace

CQV_EMScreenTestDlg::CQV_EMScreenTestDlg(BYTE item, bool automatic, HWND parent)
    : TestDialog("CQV_EMScreenTestDlg", item, automatic, parent)
{
}

bool CQV_EMScreenTestDlg::InitTest()
{
    if (!IsTouchItem(Item()))
        return true;
    const auto& lcd = g_EngModeUI.LCD;
    const bool upright = Item() == ENGMODE_ITEM_TOUCH || s_rotation == 1;
    m_readOutPanel = upright ? lcd.CUR_POS_H_RECT : lcd.CUR_POS_V_RECT;
    // The read-out's text keeps off its panel's edges.
    const RECT band = m_readOutPanel.Inflated(-kReadOutMargin, 0);
    if (!m_readOutGround.Create(band.Width(), band.Height(), "CQV_EMScreenTestDlg::m_readOutGround"))
        return true;
    const auto& look = g_EngModeUI.LOOK;
    FillRect(m_readOutGround.GetHdc(), m_readOutGround.Bounds(), look.PAPER_CL);
    const POINT corner = band.TopLeft();
    if (!m_readOut.Create(m_hWnd, {.bkgndDC = m_readOutGround.GetHdc(),
                                   .bkgndOffset = {-corner.x, -corner.y},
                                   .rect = band,
                                   .style = BUTTON_STYLE_LABEL}))
        return true;
    m_readOut.SetTextFormat(kReadOutFormat);
    // The read-out is a panel at the page's top, in the skin's colours as the page is.
    m_readOut.SetTextColor(look.INK_CL);
    return true;
}

void CQV_EMScreenTestDlg::StartTest()
{
    switch (Item()) {
    case ENGMODE_ITEM_COLOUR:
        m_colorStep = kFrameStep;
        SetFrameDrawn(false);
        ColorTest();
        return;
    case ENGMODE_ITEM_BRIGHTNESS:
    case ENGMODE_ITEM_CONTRAST:
    case ENGMODE_ITEM_PANEL_THIRD:
        SweepPanel(Item() - ENGMODE_ITEM_BRIGHTNESS);
        break;
    case ENGMODE_ITEM_CALIBRATION:
        CQV_ScreenClbrDlg::ScreenCalibration();
        ShowButtons();
        break;
    case ENGMODE_ITEM_TOUCH:
    case ENGMODE_ITEM_TOUCH_TURNED:
        StartTouchTest();
        return;
    case ENGMODE_ITEM_DRIVER_CALIBRATION:
    case ENGMODE_ITEM_DRIVER_CALIBRATION_TURNED:
        CalibrateDriver();
        ShowButtons();
        break;
    default:
        break;
    }
    RedrawFrame();
}

void CQV_EMScreenTestDlg::Message(std::u16string_view text, COLORREF ink)
{
    const WindowDC dc(m_hWnd);
    WriteCentred(dc, ScreenRect(), text, ink);
}

void CQV_EMScreenTestDlg::ColorTest()
{
    const RECT screen = ScreenRect();
    const std::u16string text = Text("ENG_MODE", "ANY_KEY_TO_CONTINUE");
    const WindowDC window(m_hWnd);
    switch (m_colorStep) {
    case kFrameStep:
        FillRect(window, screen, kPaper);
        FillRect(window, screen.Inflated(-1, -1), kInk);
        WriteCentred(window, screen, text, kPaper);
        return;
    case kRedEdgeStep:
        FillRect(window, screen, RGB(255, 0, 0));
        FillRect(window, screen.Inflated(-2, -2), kPaper);
        WriteCentred(window, screen, text, kInk);
        return;
    case kVerticalBarsStep:
    case kHorizontalBarsStep:
        DrawBars(window, screen, m_colorStep == kVerticalBarsStep);
        WriteCentred(window, screen, text, kInk);
        return;
    case kVerticalBlitStep:
    case kHorizontalBlitStep: {
        // The same bars once more, drawn off screen and shown in one blit.
        const bool vertical = m_colorStep == kVerticalBlitStep;
        Log(vertical ? "CQV_EMScreenTestDlg::ColorTest: Use surface blt to show vertical bar!\r\n"
                     : "CQV_EMScreenTestDlg::ColorTest: Use surface blt to show horizontal bar!\r\n");
        CQV_DDrawHDC surface;
        if (!surface.Create(m_hWnd, screen.Width(), screen.Height(), "CQV_EMScreenTestDlg::ColorTest()"))
            return;
        DrawBars(surface.GetHdc(), screen, vertical);
        WriteCentred(surface.GetHdc(), screen, text, kInk);
        surface.Show(0, 0, screen.Width(), screen.Height());
        return;
    }
    default:
        if (std::exchange(m_rotated, false))
            TurnDisplay(0, LCD_ROTATE_BY_HW);
        m_colorStep = -1;
        SetFrameDrawn(true);
        ShowButtons();
        RedrawFrame();
    }
}

void CQV_EMScreenTestDlg::SweepPanel(UINT parameter)
{
    const UINT most = g_AppConfig.LCD_MAX_VAL[parameter];
    if (most == 0)
        return;
    const RECT screen = ScreenRect();
    for (UINT value = 0; value <= most; ++value) {
        {
            const WindowDC dc(m_hWnd);
            FillRect(dc, screen, kPaper);
            WriteCentred(dc, screen, Format(u"%s = %02d", Text("ENG_MODE", PanelLabel(parameter)), value), kInk);
        }
        CQV_DeviceAPI::SetLCDParam(parameter, value);
        Sleep(g_EngModeUI.LCD.DELAY);
    }
    ShowButtons();
}

void CQV_EMScreenTestDlg::StartTouchTest()
{
    if (Item() == ENGMODE_ITEM_TOUCH_TURNED) {
        s_rotation = s_rotation < kTurns ? s_rotation + 1 : 1;
        TurnDisplay(s_rotation, LCD_ROTATE_BY_SW);
    }
    m_touchRunning = true;
    m_lastTouch.clear();
    if (m_readOut.IsValid())
        m_readOut.Hide(false, false);
    // The page stays while the window is moved over the turned screen and erased.
    SetFrameDrawn(false);
    const WindowDC dc(m_hWnd);
    const auto& look = g_EngModeUI.LOOK;
    FillRect(dc, ScreenRect(), look.TOUCH_CL);
    if (m_readOut.IsValid())
        FillRect(dc, m_readOutPanel, look.PAPER_CL);
    WriteCentred(dc, ScreenRect(), Text("MESSAGE", "TCH_VERC_INFOR"), look.TOUCH_INK_CL);
}

void CQV_EMScreenTestDlg::TurnDisplay(int quarterTurns, WORD mode)
{
    CQV_DeviceAPI::SetLcdOrientation(quarterTurns, mode);
    SIZE size = g_PubUI.LCD.SIZE;
    if (quarterTurns % 2 != g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation] % 2)
        std::swap(size.cx, size.cy);
    SetWindowPos(RECT::At(g_PubUI.LCD.POS, size));
}

void CQV_EMScreenTestDlg::StopTest()
{
    // However the screen ends, it leaves the display upright.
    if (std::exchange(m_rotated, false))
        TurnDisplay(0, LCD_ROTATE_BY_HW);
    if (std::exchange(m_touchRunning, false) && Item() == ENGMODE_ITEM_TOUCH_TURNED)
        TurnDisplay(0, LCD_ROTATE_BY_SW);
}

void CQV_EMScreenTestDlg::EndTouchTest()
{
    if (Item() == ENGMODE_ITEM_TOUCH_TURNED) {
        TurnDisplay(0, LCD_ROTATE_BY_SW);
    }
    m_touchRunning = false;
    // The question's page tells what the read-out showed last.
    if (m_readOut.IsValid())
        m_readOut.Hide(true, false);
    SetFrameDrawn(true);
    ShowButtons();
    RedrawFrame();
}

std::u16string CQV_EMScreenTestDlg::Seen() const
{
    if (!IsTouchItem(Item()))
        return {};
    if (m_lastTouch.empty())
        return Text("ENG_MODE", "TOUCH_SEEN_NONE");
    const std::u16string_view touch(m_lastTouch);
    return qv::FormatList(Text("ENG_MODE", "TOUCH_SEEN"),
                          {touch.substr(std::min(touch.find_first_not_of(u' '), touch.size()))});
}

bool CQV_EMScreenTestDlg::PreTranslateMessage(MSG& msg)
{
    // The filter may map the point to the turned screen: the test shows both.
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)
        m_rawPoint = PointFromLParam(msg.lParam);
    return TestDialog::PreTranslateMessage(msg);
}

void CQV_EMScreenTestDlg::OnTouch(const MSG& msg)
{
    const POINT raw = m_rawPoint;
    const POINT mapped = PointFromLParam(msg.lParam);
    const auto show = [&](std::u16string_view text) {
        m_lastTouch = text;
        if (m_readOut.IsValid())
            m_readOut.SetText(text, true);
    };
    if (msg.message != WM_LBUTTONUP) {
        Log(msg.message == WM_LBUTTONDOWN ? "TOUCH VERACITY: LBUTTONDOWN: %d, %d --> %d, %d!\r\n"
                                          : "TOUCH VERACITY: MOUSEMOVE: %d, %d --> %d, %d!\r\n",
            raw.x, raw.y, mapped.x, mapped.y);
        {
            // A dot of three pixels across, so that the stroke can be seen from arm's length.
            const WindowDC dc(m_hWnd);
            FillRect(dc, RECT{mapped.x - 1, mapped.y - 1, mapped.x + 2, mapped.y + 2}, g_EngModeUI.LOOK.TOUCH_INK_CL);
        }
        show(Format(u" %d, %d --> %d, %d", raw.x, raw.y, mapped.x, mapped.y));
        return;
    }
    Log("TOUCH VERACITY: LBUTTONUP: %d, %d --> %d, %d!\r\n", raw.x, raw.y, mapped.x, mapped.y);
    const SIZE most = CQV_Gesture::GetMaxOffset();
    show(Format(u" %d, %d --> %d, %d.  MAX: %d, %d", raw.x, raw.y, mapped.x, mapped.y, most.cx, most.cy));
    CQV_Gesture::PrintfTouchPointList();
    Log("MAX CX: %d, MAX CY: %d!\r\n", most.cx, most.cy);
}

bool CQV_EMScreenTestDlg::HandleTestInput(MSG& msg)
{
    const bool touch = msg.message == WM_LBUTTONDOWN || msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP;
    if (m_colorStep >= 0) {
        // A held back key leaves, as on every test screen.
        if (msg.message == WM_KEYDOWN && msg.wParam == APP_KEY_ESC)
            return false;
        if (msg.message == WM_KEYUP && msg.wParam == g_AppConfig.KEY_MAPPING.POPMENU_KEY) {
            m_rotated = !m_rotated;
            TurnDisplay(m_rotated ? 1 : 0, LCD_ROTATE_BY_HW);
            ColorTest();
        } else if (msg.message == WM_KEYUP || msg.message == WM_LBUTTONDOWN) {
            ++m_colorStep;
            ColorTest();
        }
        // While the colours show, the buttons take nothing.
        return PUB_IsKeyMessage(msg) || touch;
    }
    if (m_touchRunning) {
        if (touch) {
            OnTouch(msg);
            return true;
        }
        if (msg.message == WM_KEYUP)
            EndTouchTest();
        return PUB_IsKeyMessage(msg);
    }
    return false;
}

void CQV_EMScreenTestDlg::CalibrateDriver()
{
    const auto before = qv::ReadRegistry(qv::kTouchKey, qv::kCalibrationDataValue);
    if (!qv::Succeeded(before.has_value(), "failed to open register\r\n"))
        return;
    Log("old touch setting is: %s %s\r\n", *before, DescribeCalibration(ParseCalibrationData(*before)));
    const bool turned = Item() == ENGMODE_ITEM_DRIVER_CALIBRATION_TURNED;
    if (turned)
        CQV_DeviceAPI::SetLcdOrientation(1, LCD_ROTATE_BY_HW);
    {
        const qv::WatchdogPause pause;
        TouchCalibrate();
    }
    const std::u16string after = qv::ReadRegistry(qv::kTouchKey, qv::kCalibrationDataValue).value_or(u"");
    Log("new touch setting is %s: %s\r\n", after, DescribeCalibration(ParseCalibrationData(after)));
    RedrawFrame();
    CQV_MsgBoxDlg::MessageBox(after);
    if (turned)
        CQV_DeviceAPI::SetLcdOrientation(0, LCD_ROTATE_BY_HW);
}
