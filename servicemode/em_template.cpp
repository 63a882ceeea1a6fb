#include "servicemode/em_template.h"

#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "servicemode/engmode_ui.h"
#include "skeleton/program.h"

using qv::Format;
using qv::Log;
using qv::ScopedFont;
using qv::ScopedPen;
using qv::WindowDC;

CQV_IniW g_DesktopLangIni;

namespace qv::engmode {

std::u16string Text(std::string_view section, std::string_view key)
{
    return g_AppLangIni.ReadText(section, key);
}

void FillPaper(HDC dc, const RECT& rect)
{
    if (const auto edge = g_EngModeUI.PAPER_EDGE_CL)
        FillRect(dc, rect.Inflated(1, 1), *edge);
    FillRect(dc, rect, g_EngModeUI.LOOK.PAPER_CL);
}

void WriteMessage(HWND window, const RECT& rect, std::u16string_view text, UINT format)
{
    const WindowDC dc(window);
    FillPaper(dc, rect);
    const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(g_pCoreUI->FONT.DEF_FONT_SIZE));
    SetTextColor(dc, g_EngModeUI.LOOK.INK_CL);
    SetBkMode(dc, TRANSPARENT);
    // The text keeps off the edges of its white box.
    constexpr LONG kMargin = 16;
    DrawText(dc, text, rect.Inflated(-kMargin, -kMargin), format | DT_WORDBREAK);
}

} // namespace qv::engmode

using namespace qv::engmode;

bool CQV_EMTemplate::Init(HWND parent)
{
    if (parent == 0)
        return false;
    if (!qv::Succeeded(CreateBkgndHDC(parent), "CQV_EMTemplate::Init: CreateBkgndHDC() return FALSE!\r\n"))
        return false;
    if (!qv::Succeeded(InitBTCtrl(parent), "CQV_EMTemplate::Init: InitBTCtrl return FALSE!\r\n"))
        return false;
    return true;
}

bool CQV_EMTemplate::CreateBkgndHDC(HWND parent)
{
    const SIZE screen = g_PubUI.LCD.SIZE;
    if (!m_bkgnd.Create(parent, screen.cx, screen.cy, "CQV_EMTemplate::CreateBkgndHDC"))
        return false;
    CQV_Pub::DrawDsktpBkgnd(m_bkgnd);
    CQV_Pub::DialogDrawPubBkgnd(m_bkgnd, &g_PubUI.LCD.RECT, g_PubUI.COM.DLG_BKGND_STYLE);
    return true;
}

bool CQV_EMTemplate::InitBTCtrl(HWND parent)
{
    const ENGMODE_UI& ui = g_EngModeUI;
    for (int i = 0; i < RESULT_BUTTON_COUNT; ++i) {
        CQV_Button& button = m_buttons[i];
        const LONG left = ui.RES_BTN_POS.x + i * (ui.RES_BTN_SIZE.cx + ui.RES_BTN_XGAP);
        const RECT rect = RECT::At(left, ui.RES_BTN_POS.y, ui.RES_BTN_SIZE.cx, ui.RES_BTN_SIZE.cy);
        if (!button.Create(parent, {.bkgndDC = m_bkgnd.GetHdc(), .rect = rect}))
            return false;
        button.SetText(Text("EM_RESULT_BTN", Format("BTN_%02d", i)));
        button.AttachMessage(kResultButtonMessages[i]);
        button.Hide(true);
    }
    m_buttons[0].Focused(true);
    return true;
}

void CQV_EMTemplate::ShowButtons(bool redraw)
{
    for (CQV_Button& button : m_buttons)
        button.Hide(false, redraw);
    FocusFirst(redraw);
}

void CQV_EMTemplate::HideButtons(bool redraw)
{
    for (CQV_Button& button : m_buttons)
        button.Hide(true, redraw);
    FocusFirst(false);
}

void CQV_EMTemplate::FocusFirst(bool redraw)
{
    // The button that had the focus before gives it up, or two would take the OK key.
    for (std::size_t i = 1; i < m_buttons.size(); ++i)
        m_buttons[i].Focused(false, redraw && !m_buttons[i].IsHidden());
    m_buttons[0].Focused(true, redraw && !m_buttons[0].IsHidden());
}

void CQV_EMTemplate::Draw(HDC dc)
{
    BitBlt(dc, 0, 0, m_bkgnd.GetWidth(), m_bkgnd.GetHeight(), m_bkgnd.GetHdc(), 0, 0);
    for (CQV_Button& button : m_buttons)
        button.Update(dc);
}

int CQV_EMTemplate::FocusedButton() const
{
    for (int i = 0; i < RESULT_BUTTON_COUNT; ++i)
        if (m_buttons[i].IsFocused())
            return i;
    return 0;
}

void CQV_EMTemplate::MoveFocus(bool forward)
{
    const int from = FocusedButton();
    const int to = (from + (forward ? 1 : RESULT_BUTTON_COUNT - 1)) % RESULT_BUTTON_COUNT;
    m_buttons[from].Focused(/*focus=*/false, /*redraw=*/true);
    m_buttons[to].Focused(/*focus=*/true, /*redraw=*/true);
}

bool CQV_EMTemplate::PreTranslate(MSG& msg)
{
    if (msg.message == WM_KEYUP && (msg.wParam == APP_KEY_LEFT || msg.wParam == APP_KEY_RIGHT)) {
        if (ButtonsShown())
            MoveFocus(msg.wParam == APP_KEY_RIGHT);
        return true;
    }
    if (msg.message == WM_KEYUP && msg.wParam == APP_KEY_MENU && g_AppConfig.KEY_TRANS.MENU_AS_OK_IF_NOUSE)
        msg.wParam = APP_KEY_OK;
    return std::ranges::any_of(m_buttons, [&](CQV_Button& button) { return button.PreTranslateMessage(msg); });
}

namespace qv::engmode {

TestDialog::TestDialog(std::string_view name, BYTE item, bool automatic, HWND parent, UINT filterFlags)
    // A test's keys are the test's: the key test counts the volume keys as it counts the others.
    : Dialog({.name = name, .filterFlags = filterFlags, .ownsVolumeKeys = true}, parent), m_item(item),
      m_automatic(automatic)
{
    for (int i = 0; i < RESULT_BUTTON_COUNT; ++i)
        OnClick(kResultButtonMessages[i], [this, i] { OnResultButton(static_cast<RESULT_BUTTON>(i)); });
    On(WM_EMTEST_START, [this] {
        m_startPending = false;
        StartTest();
    });
}

bool TestDialog::InitControls()
{
    if (!qv::Succeeded(m_EmTemplate.Init(m_hWnd),
                       "CQV_EMAudioTestDlg::OnInitDialog: m_EmTemplate.Init() return FALSE!\r\n"))
        return false;
    return InitTest();
}

void TestDialog::Draw(HDC dc)
{
    m_EmTemplate.Draw(dc);
    DrawTest(dc);
    if (m_EmTemplate.ButtonsShown())
        DrawQuestion(dc);
    else if (HasSummary() && SummaryWhileTesting())
        DrawSummary(dc);
}

RECT TestDialog::QuestionBand()
{
    constexpr LONG kHeight = 40;
    constexpr LONG kGap = 16;
    const ENGMODE_UI& ui = g_EngModeUI;
    const LONG bottom = ui.RES_BTN_POS.y - kGap;
    return {ui.RES_BTN_POS.x, bottom - kHeight, g_PubUI.LCD.SIZE.cx - ui.RES_BTN_POS.x, bottom};
}

/// Over the page, above the question.
RECT TestDialog::SummaryPanel() const
{
    return SummaryPage();
}

RECT TestDialog::SummaryBeside(const RECT& list)
{
    constexpr LONG kGap = 16;
    RECT page = SummaryPage();
    page.left = std::min(page.right, list.right + kGap);
    return page;
}

RECT TestDialog::SummaryPage()
{
    constexpr LONG kGap = 16;
    const RECT band = QuestionBand();
    return {band.left, kGap, band.right, band.top - kGap};
}

void TestDialog::ShowButtons()
{
    m_EmTemplate.ShowButtons();
    const WindowDC dc(m_hWnd);
    ClearQuestion(dc);
    DrawQuestion(dc);
}

void TestDialog::RedrawQuestion()
{
    if (!m_EmTemplate.ButtonsShown())
        return;
    const WindowDC dc(m_hWnd);
    ClearQuestion(dc);
    DrawQuestion(dc);
}

void TestDialog::HideButtons()
{
    m_EmTemplate.HideButtons();
    const WindowDC dc(m_hWnd);
    ClearQuestion(dc);
    if (HasSummary() && SummaryWhileTesting())
        DrawSummary(dc);
}

void TestDialog::ClearQuestion(HDC dc)
{
    const auto clear = [&](const RECT& rect) {
        BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), m_EmTemplate.Background().GetHdc(), rect.left,
               rect.top);
    };
    clear(QuestionBand());
    if (HasSummary())
        clear(SummaryPanel().Inflated(1, 1));
}

void TestDialog::DrawQuestion(HDC dc) const
{
    // The buttons answer a question: which test it was, and whether it passed.
    constexpr int kTitleFont = 7;
    const ENGMODE_UI& ui = g_EngModeUI;
    const RECT band = QuestionBand();
    const std::u16string question =
        qv::FormatList(Text("EM_RESULT_BTN", "QUESTION"), {Text("TEST_ITEM", Format("ITEM_%02d", m_item))});
    const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(kTitleFont));
    SetTextColor(dc, ui.LOOK.INK_CL);
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, question, band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (HasSummary())
        DrawSummary(dc);
}

// The question's context: the test's name, what passing it means, and what the test saw.
void TestDialog::DrawSummary(HDC dc) const
{
    constexpr int kTitleFont = 7, kCaptionFont = 4;
    constexpr LONG kMargin = 24, kTitleHeight = 32, kCaptionHeight = 24, kTextHeight = 56, kGap = 12;
    const COLORREF ink = g_EngModeUI.LOOK.INK_CL, hint = g_EngModeUI.LOOK.HINT_CL;
    const std::u16string seen = Seen();
    const int rows = seen.empty() ? 1 : 2;
    // The panel is as tall as what it tells, within the room above the question.
    RECT panel = SummaryPanel();
    panel.bottom =
        std::min(panel.bottom, panel.top + 2 * kMargin + kTitleHeight + kGap + rows * (kCaptionHeight + kTextHeight));
    FillPaper(dc, panel);
    SetBkMode(dc, TRANSPARENT);
    const std::string item = Format("ITEM_%02d", m_item);
    LONG top = panel.top + kMargin;
    const auto write = [&](std::u16string_view text, int fontSize, COLORREF ink, LONG height, UINT format) {
        const ScopedFont font(dc, CQV_GdiObj::CreateHFONT(fontSize));
        SetTextColor(dc, ink);
        DrawText(dc, text, RECT{panel.left + kMargin, top, panel.right - kMargin, top + height},
                 format | DT_END_ELLIPSIS);
        top += height;
    };
    write(Text("TEST_ITEM", item), kTitleFont, ink, kTitleHeight, DT_VCENTER | DT_SINGLELINE);
    top += kGap;
    const auto row = [&](std::string_view caption, std::u16string_view text) {
        write(Text("EM_RESULT_BTN", caption), kCaptionFont, hint, kCaptionHeight, DT_BOTTOM | DT_SINGLELINE);
        write(text, g_pCoreUI->FONT.DEF_FONT_SIZE, ink, kTextHeight, DT_TOP | DT_WORDBREAK);
    };
    row("TO_PASS", Text("TEST_ITEM_PASS", item));
    if (!seen.empty())
        row("SEEN", seen);
}

void TestDialog::RedrawFrame()
{
    Redraw();
}

void TestDialog::EraseBkgnd()
{
    if (m_frameDrawn)
        Redraw();
    if (m_startPending)
        PostMessage(WM_EMTEST_START);
}

bool TestDialog::HandleMessage(MSG& msg)
{
    if (HandleTestInput(msg))
        return true;
    if (msg.message == WM_KEYDOWN && msg.wParam == APP_KEY_ESC) {
        PostClose();
        return true;
    }
    if (msg.message == WM_PUB_POP_PUB_DLG)
        return true;
    return m_EmTemplate.PreTranslate(msg) || HandleAfterButtons(msg);
}

void TestDialog::OnResultButton(RESULT_BUTTON button)
{
    StopTest();
    const ButtonOutcome outcome = OutcomeOf(button, m_automatic);
    if (outcome.RunsAgain())
        RunAgain();
    else
        Finish(outcome);
}

void TestDialog::RunAgain()
{
    HideButtons();
    m_startPending = false;
    StartTest();
}

void TestDialog::Finish(const ButtonOutcome& outcome)
{
    const HWND parent = GetParent();
    ::PostMessage(parent, WM_ENGMODE_TEST_RESULT, m_item, outcome.result);
    if (outcome.then == ButtonOutcome::Then::NextItem)
        ::PostMessage(parent, WM_ENGMODE_NEXT_ITEM_TEST, m_item, 0);
    else if (outcome.then == ButtonOutcome::Then::StopAuto)
        ::PostMessage(parent, WM_ENGMODE_STOP_AUTO_TEST, 0, 0);
    EndDialog(IDOK);
}

void TestDialog::OnCloseWnd(LPARAM)
{
    StopTest();
    Finish({ENGMODE_RESULT_NG});
}

} // namespace qv::engmode
