#include "servicemode/other_test_dlg.h"

#include "apppub/pub/hardware/device_api.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/string_util.h"
#include "core/util/time_util.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/clock.h"

using qv::Format;
using qv::Log;
using qv::ScopedFont;
using qv::ScopedPen;
using qv::WindowDC;

using namespace qv::engmode;

namespace {

constexpr UINT kSecondTimer = 100;
/// What the button that ends the charge or card test posts.
constexpr UINT WM_EMTEST_END_TIMED = 32902;
constexpr DWORD kFlashMs = 100;
constexpr std::size_t kMostTextLength = 1024;
constexpr UINT kKeyFilter = PRETRANS_NO_HOME_KEY | PRETRANS_NO_POWER_KEY | PRETRANS_NO_CAMERA_KEYS
                            | PRETRANS_PASS_STANDBY_KEY | PRETRANS_PASS_PUB_DLG | PRETRANS_NO_TVOUT_KEYS
                            | PRETRANS_SLOW_LONG_PRESS | PRETRANS_PASS_RETURN_HOME;
constexpr UINT kTimedFilter = PRETRANS_PASS_PUB_DLG | PRETRANS_SLOW_LONG_PRESS;
constexpr UINT kInfoFormat = DT_WORDBREAK | DT_EDITCONTROL;
constexpr int kLabelGap = 8;
constexpr int kPercentLines = 5;
constexpr int kPercentStep = 20;
constexpr int kFullPercent = 100;
constexpr std::size_t kBatteryTopBarItem = 1;

bool IsKeyItem(BYTE item)
{
    return item == ENGMODE_ITEM_KEYPAD || item == ENGMODE_ITEM_ALL_KEYS;
}

std::u16string FormatText(std::string_view key, std::initializer_list<qv::FormatArgument> values)
{
    std::u16string format = CQV_String::TransferrMeaning(Text("ENG_MODE", key));
    format.resize(std::min(format.size(), kMostTextLength));
    return qv::FormatList(format, values);
}

} // namespace

CQV_EMOtherTestDlg::CQV_EMOtherTestDlg(BYTE item, bool automatic, HWND parent)
    : TestDialog("CQV_EMOtherTestDlg", item, automatic, parent, IsKeyItem(item) ? kKeyFilter : kTimedFilter),
      m_record(item == ENGMODE_ITEM_CHARGE
                       && g_EngModeUI.CHARGE.GRAPH_RECT.Width() > g_EngModeUI.CHARGE.COORDINATE_OFFSET.cx
                       && g_EngModeUI.CHARGE.GRAPH_RECT.Height() > g_EngModeUI.CHARGE.COORDINATE_OFFSET.cy
                   ? g_EngModeUI.CHARGE.TIME_PARAM
                   : std::array<WORD, 3>{})
{
    m_marks.resize(Keys().keys.size());
    On(WM_PUB_TOUCH_LONG_PRESS, [this] {
        StopTest();
        Finish({ENGMODE_RESULT_NG});
    });
    OnClick(WM_EMTEST_END_TIMED, [this] {
        if (m_chargeRunning || m_cardRunning)
            EndTimedTest();
    });
}

bool CQV_EMOtherTestDlg::IsTimedTest() const
{
    return Item() == ENGMODE_ITEM_CHARGE || Item() == ENGMODE_ITEM_CARD;
}

bool CQV_EMOtherTestDlg::InitTest()
{
    if (!IsTimedTest())
        return true;
    // In the middle of the row where the result buttons will ask, which it gives way to.
    const ENGMODE_UI& ui = g_EngModeUI;
    const RECT rect = RECT::At((g_PubUI.LCD.SIZE.cx - ui.RES_BTN_SIZE.cx) / 2, ui.RES_BTN_POS.y, ui.RES_BTN_SIZE.cx,
                               ui.RES_BTN_SIZE.cy);
    if (!qv::Succeeded(m_endButton.Create(m_hWnd, {.bkgndDC = m_EmTemplate.Background().GetHdc(), .rect = rect}),
                       "CQV_EMOtherTestDlg::InitTest: the end button could not be made\r\n"))
        return false;
    m_endButton.SetText(Text("ENG_MODE", "END_TEST"));
    m_endButton.AttachMessage(WM_EMTEST_END_TIMED);
    m_endButton.Hide(true);
    return true;
}

void CQV_EMOtherTestDlg::ShowEndButton(bool show)
{
    m_endButton.Hide(!show);
    m_endButton.Focused(show);
    const WindowDC dc(m_hWnd);
    m_endButton.Update(dc, /*check=*/true);
}

void CQV_EMOtherTestDlg::DrawTest(HDC dc)
{
    if (m_endButton.IsValid() && !m_endButton.IsHidden())
        m_endButton.Update(dc);
}

bool CQV_EMOtherTestDlg::IsKeyTest() const
{
    return IsKeyItem(Item());
}

void CQV_EMOtherTestDlg::StartTest()
{
    m_keyTestFinished = false;
    if (IsKeyTest()) {
        WriteStatus({});
        WriteKeyHint();
        for (std::size_t i = 0; i < m_marks.size(); ++i)
            DrawCell(i, Cell::Released);
        m_keyTestStarted = true;
    } else if (Item() == ENGMODE_ITEM_CHARGE && !m_chargeRunning) {
        SetTimer(kSecondTimer, qv::kMsPerSecond);
        m_chargeRunning = true;
        m_startTime = CQV_TopBar::GetSystemTime(true);
        m_startTick = GetTickCount();
        m_drawnColumns = 0;
        m_record.Reset();
        DrawCharge(true);
        ShowEndButton(true);
    } else if (Item() == ENGMODE_ITEM_CARD && !m_cardRunning) {
        SetTimer(kSecondTimer, qv::kMsPerSecond);
        m_cardRunning = true;
        DrawCardText();
        ShowEndButton(true);
    }
}

std::u16string CQV_EMOtherTestDlg::Seen() const
{
    if (IsKeyTest()) {
        const auto arrived = std::ranges::count(m_marks, true);
        return FormatText("KEYS_SEEN", {static_cast<int>(arrived), static_cast<int>(m_marks.size())});
    }
    if (Item() == ENGMODE_ITEM_CHARGE)
        return FormatText("CHARGE_SEEN", {m_lastPercent});
    if (Item() == ENGMODE_ITEM_CARD)
        return Text("ENG_MODE", m_cardWasIn ? "TCARD_IN" : "TCARD_OUT");
    return {};
}

void CQV_EMOtherTestDlg::StopTest()
{
    if (m_chargeRunning || m_cardRunning) {
        KillTimer(kSecondTimer);
        m_chargeRunning = m_cardRunning = false;
    }
}

void CQV_EMOtherTestDlg::OnTimer(UINT id)
{
    if (id != kSecondTimer)
        return;
    if (m_chargeRunning)
        DrawCharge(false);
    else if (m_cardRunning)
        DrawCardText();
}

bool CQV_EMOtherTestDlg::HandleTestInput(MSG& msg)
{
    const bool keyTestRunning = m_keyTestStarted && !m_keyTestFinished;
    if (msg.message == WM_KEYDOWN && msg.wParam == APP_KEY_ESC) {
        if (keyTestRunning) {
            Finish({ENGMODE_RESULT_NG});
            return true;
        }
        return false;
    }
    if (msg.message == WM_PUB_RETURN_HOME) {
        // The home key reaches a key test as this, so that it can be tested like any other.
        if (!keyTestRunning) {
            CQV_Pub::ReturnHome();
            return true;
        }
        return OnKeyTestKey({.message = WM_KEYUP, .wParam = msg.wParam, .lParam = msg.lParam});
    }
    if (keyTestRunning && (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP))
        return OnKeyTestKey(msg);
    if (m_chargeRunning || m_cardRunning) {
        // The button ends the test by a tap or by OK; any other key ends it as its key goes up.
        if (m_endButton.PreTranslateMessage(msg))
            return true;
        if (msg.message == WM_KEYUP) {
            EndTimedTest();
            return true;
        }
    }
    return false;
}

bool CQV_EMOtherTestDlg::OnKeyTestKey(const MSG& msg)
{
    const bool down = msg.message == WM_KEYDOWN;
    WriteStatus(
        Format(down ? u" Key DOWN, wParam=%d, lParam=%d" : u" Key UP, wParam=%d, lParam=%d", msg.wParam, msg.lParam));
    const auto& keys = Keys().keys;
    if (const auto found = std::ranges::find(keys, static_cast<APP_KEY>(msg.wParam)); found != keys.end())
        DrawCell(static_cast<std::size_t>(found - keys.begin()), down ? Cell::Down : Cell::Up);
    if (std::ranges::all_of(m_marks, [](bool pressed) { return pressed; })) {
        RedrawFrame();
        m_keyTestFinished = true;
        ShowButtons();
    }
    return true;
}

void CQV_EMOtherTestDlg::DrawCell(std::size_t index, Cell state)
{
    const auto& grid = Keys();
    const APP_KEY key = grid.keys[index];
    const RECT& cell = grid.cells[index];
    const std::u16string text = Format(u"%s:%d", Text("KEY_NAME", std::to_string(key)), CQV_Pub::GetBoardKeyID(key));
    const auto& look = g_EngModeUI.LOOK;
    const WindowDC dc(m_hWnd);
    const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(g_EngModeUI.KEYPAD.FONT_SIZE));
    SetBkMode(dc, TRANSPARENT);
    const auto paint = [&](COLORREF ground, COLORREF ink) {
        FillRect(dc, cell, ground);
        SetTextColor(dc, ink);
        DrawText(dc, text, cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    };
    m_marks[index] = state != Cell::Released;
    if (state == Cell::Released) {
        FillPaper(dc, cell);
        paint(look.PAPER_CL, look.INK_CL);
        return;
    }
    // A flash, so that a key that was marked already still shows that it arrived.
    paint(look.INK_CL, look.PAPER_CL);
    Sleep(kFlashMs);
    if (state == Cell::Down)
        paint(look.KEY_DOWN_CL, look.KEY_DOWN_INK_CL);
    else
        paint(look.KEY_DONE_CL, look.KEY_DONE_INK_CL);
}

void CQV_EMOtherTestDlg::WriteKeyHint()
{
    // How the test ends, and the way out of it, under the status line.
    constexpr LONG kGap = 8;
    const RECT& line = Keys().status;
    const RECT hint{line.left, line.bottom + kGap, line.right, line.bottom + kGap + line.Height()};
    const WindowDC dc(m_hWnd);
    const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(g_EngModeUI.KEYPAD.FONT_SIZE));
    SetTextColor(dc, g_EngModeUI.LOOK.HINT_CL);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, Text("ENG_MODE", "KEY_TEST_HINT"), hint, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CQV_EMOtherTestDlg::WriteStatus(std::u16string_view text)
{
    const WindowDC dc(m_hWnd);
    const RECT& line = Keys().status;
    FillPaper(dc, line);
    const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(g_EngModeUI.KEYPAD.FONT_SIZE));
    SetTextColor(dc, g_EngModeUI.LOOK.INK_CL);
    SetBkMode(dc, TRANSPARENT);
    // The text keeps off the line's left edge.
    constexpr LONG kMargin = 8;
    DrawText(dc, text, line.Inflated(-kMargin, 0), DT_VCENTER | DT_SINGLELINE);
}

void CQV_EMOtherTestDlg::EndTimedTest()
{
    StopTest();
    ShowEndButton(false);
    ShowButtons();
    RedrawFrame();
}

void CQV_EMOtherTestDlg::DrawCardText()
{
    const BYTE state = CQV_DeviceAPI::GetExtStorageState(0);
    m_cardWasIn = state != 0;
    const RECT& message = g_EngModeUI.MESSAGE_RECT;
    WriteMessage(m_hWnd, message, FormatText("TCARD_INFO", {state, state}), kInfoFormat);
    // Below, what the state means, large enough to be read at arm's length while a card goes in and out.
    constexpr LONG kGap = 24, kStateHeight = 72;
    constexpr int kStateFont = 14;
    const RECT at{message.left, message.bottom + kGap, message.right, message.bottom + kGap + kStateHeight};
    const WindowDC dc(m_hWnd);
    FillPaper(dc, at);
    const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(kStateFont));
    SetTextColor(dc, g_EngModeUI.LOOK.INK_CL);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, Text("ENG_MODE", state != 0 ? "TCARD_IN" : "TCARD_OUT"), at, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CQV_EMOtherTestDlg::DrawCharge(bool full)
{
    const auto& charge = g_EngModeUI.CHARGE;
    const WORD percent = CQV_DeviceAPI::GetBatteryPercent(false);
    m_lastPercent = percent;
    const WORD level = CQV_DeviceAPI::GetBatteryLevel(percent);
    const DWORD elapsed = (GetTickCount() - m_startTick + qv::kMsPerSecond / 2) / qv::kMsPerSecond;
    full = m_record.Record(percent, elapsed, full) || full;

    const std::u16string text = FormatText(
        "CHARGING_INFO", {percent, level, g_pCoreUI->TOPBAR.MAX_VALUE[kBatteryTopBarItem],
                          static_cast<int>(CQV_DeviceAPI::GetBatteryState()), CQV_DeviceAPI::IsAdaptAttached(),
                          static_cast<int>(CQV_DeviceAPI::GetUsbState()), CQV_DeviceAPI::GetExtStorageState(1)});
    const WindowDC dc(m_hWnd);
    if (full) {
        FillRect(dc, g_PubUI.LCD.RECT, g_EngModeUI.LOOK.CHART_CL);
        if (m_record.Recording()) {
            DrawChargeAxes(dc);
            DrawChargeCurve(dc, true);
        }
        DrawTest(dc);
    } else if (m_record.Recording()) {
        DrawChargeCurve(dc, false);
    }
    // The readings stand on a panel of their own, as the card test's message does, above the chart.
    FillPaper(dc, charge.TEXT_RECT);
    constexpr LONG kMargin = 12;
    const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(g_pCoreUI->FONT.DEF_FONT_SIZE));
    SetTextColor(dc, g_EngModeUI.LOOK.INK_CL);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text, charge.TEXT_RECT.Inflated(-kMargin, -kMargin / 3), kInfoFormat);
}

void CQV_EMOtherTestDlg::DrawChargeAxes(HDC dc)
{
    const auto& charge = g_EngModeUI.CHARGE;
    const RECT& graph = charge.GRAPH_RECT;
    const SIZE offset = charge.COORDINATE_OFFSET;
    const int x0 = graph.left + offset.cx;
    const int x1 = graph.right;
    const int top = graph.top;
    const int y0 = graph.bottom - offset.cy;
    const int height = y0 - top;
    const int width = x1 - x0;
    const int divisions = charge.TIME_PARAM[ENGMODE_UI::kAxisDivisions];
    const int fontSize = std::max(g_pCoreUI->FONT.DEF_FONT_SIZE - 1, 0);

    const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(fontSize));
    const auto& look = g_EngModeUI.LOOK;
    const ScopedPen pen(dc, CreatePen(PS_DASH, 1, look.GRID_CL));
    SetTextColor(dc, look.LABEL_CL);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i <= kPercentLines; ++i) {
        const int y = y0 - i * height / kPercentLines;
        MoveToEx(dc, x0, y);
        LineTo(dc, x1, y);
        // The labels stand clear of the axis.
        const int labelRight = x0 - kLabelGap;
        RECT box{graph.left, y - offset.cy / 2, labelRight, y - offset.cy / 2 + offset.cy};
        UINT format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
        if (i == 0) {
            box = {graph.left, y - offset.cy, labelRight, y};
            format = DT_RIGHT | DT_BOTTOM | DT_SINGLELINE;
        } else if (i == kPercentLines) {
            box = {graph.left, y, labelRight, y + offset.cy};
            format = DT_RIGHT | DT_TOP | DT_SINGLELINE;
        }
        DrawText(dc, Format(u"%d%%", i * kPercentStep), box, format);
    }
    const int labelWidth = 4 * width / (3 * divisions);
    for (int i = 0; i <= divisions; ++i) {
        const int x = x0 + width * i / divisions;
        MoveToEx(dc, x, top);
        LineTo(dc, x, y0);
        std::u16string label;
        if (i == 0)
            label = Format(u"%02d:%02d", m_startTime.wHour, m_startTime.wMinute);
        else if (i % 2 == 0)
            label = CQV_Time::ConvertTickToSecondStr(m_record.Span() * i / divisions, 1);
        if (label.empty())
            continue;
        const bool last = i == divisions;
        const int left = last ? x - labelWidth : x - labelWidth / 2;
        DrawText(dc, label, RECT{left, y0, left + labelWidth, y0 + offset.cy},
                 (last ? DT_RIGHT : DT_CENTER) | DT_SINGLELINE);
    }
}

void CQV_EMOtherTestDlg::DrawChargeCurve(HDC dc, bool fromStart)
{
    const auto& charge = g_EngModeUI.CHARGE;
    const RECT& graph = charge.GRAPH_RECT;
    const int x0 = graph.left + charge.COORDINATE_OFFSET.cx;
    const int top = graph.top;
    const int height = graph.bottom - charge.COORDINATE_OFFSET.cy - top;
    const DWORD width = static_cast<DWORD>(graph.right - x0);
    const DWORD span = m_record.Span();
    const auto point = [&](DWORD column) {
        const int percent = m_record.Sample(column * span / width);
        return POINT{x0 + static_cast<int>(column), top + (kFullPercent - percent) * height / kFullPercent};
    };
    const DWORD last = std::min(m_record.LastSample() * width / span, width);
    if (fromStart)
        m_drawnColumns = 0;
    // Three pixels thick, so that it reads beside the grid's lines even where it runs along one.
    constexpr int kThickness = 3;
    const COLORREF curve = g_EngModeUI.LOOK.CURVE_CL;
    const ScopedPen pen(dc, CreatePen(PS_SOLID, kThickness, curve));
    // Right of the graph's left line, which it must not cover.
    const qv::ScopedClip clip(dc, RECT{x0 + 1, top - kThickness, graph.right, top + height + kThickness});
    if (m_drawnColumns == 0) {
        const POINT first = point(0);
        FillRect(dc, RECT::At({first.x, first.y - kThickness / 2}, SIZE{kThickness, kThickness}), curve);
    }
    for (DWORD column = m_drawnColumns + 1; column <= last; ++column) {
        const POINT from = point(column - 1);
        const POINT to = point(column);
        MoveToEx(dc, from.x, from.y);
        LineTo(dc, to.x, to.y);
    }
    m_drawnColumns = std::max(m_drawnColumns, last);
}
