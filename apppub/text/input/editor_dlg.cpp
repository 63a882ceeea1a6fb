/*
 * Shows the editor control on a full screen and adds handwriting, a cursor timer and the questions
 * asked on leaving. Touches go to the handwriting pad first while pinyin is chosen, then to the
 * frame and the editor; recognised writing returns as candidates in the pinyin bar. The return key
 * and the exit button arrive as messages, and their handlers decide between saving, asking and
 * closing. Whatever repaints the page closes the text cursor first and opens it again afterwards.
 */
#include "apppub/text/input/editor_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/pub_resources.h"
#include "core/controls/ctl.h"
#include "core/controls/input.h"
#include "platform/kernel/clock.h"

#include <cmath>

namespace {

constexpr qv::DialogTraits kTraits{
    .name = "CQV_EditorDlg", .slideId = 311, .filterFlags = PRETRANS_PASS_PUB_DLG, .closeResult = IDCANCEL};

constexpr UINT kCursorTimer = 100;
constexpr UINT kWritingTimer = 101;
constexpr UINT kShortestWritingPauseMs = 50;
constexpr UINT kLooksPerWritingPause = 5;

// A name or a word is one line, typed into a field near the page's top, with a hint beneath it.
constexpr int kLineSide = 24;
constexpr int kLineTop = 32;
constexpr int kLineHeight = 56;
constexpr int kLineEdge = 1;
// Across the field's height of 56 this leaves 56 - 2 * 12 = 32 for the text.
constexpr SIZE kLinePadding{kLineEdge, 12}; // the text keeps its own margin inside
constexpr int kHintGap = 12;
constexpr int kHintHeight = 24;
constexpr int kHintFont = 4; // 16 px

constexpr int kLineCorner = 8;

RECT LineField(const RECT& page)
{
    return {page.left + kLineSide, page.top + kLineTop, page.right - kLineSide, page.top + kLineTop + kLineHeight};
}

/// A rectangle with quarter circles for corners, row by row.
void FillRounded(HDC dc, const RECT& rect, int radius, COLORREF color)
{
    for (int row = 0; row < radius; ++row) {
        // The circle is measured at the middle of each row, hence the half. With radius 8, row 0
        // has a rise of 7.5 and a half width of sqrt(64 - 56.25), rounded to 3, so the inset is 5;
        // in row 7 it is 0. The rectangle must be at least two radii high, or the rows of the top
        // and bottom would overlap.
        const double rise = radius - row - 0.5;
        const int inset = radius - static_cast<int>(std::lround(std::sqrt(radius * radius - rise * rise)));
        FillRect(dc, {rect.left + inset, rect.top + row, rect.right - inset, rect.top + row + 1}, color);
        FillRect(dc, {rect.left + inset, rect.bottom - row - 1, rect.right - inset, rect.bottom - row}, color);
    }
    FillRect(dc, {rect.left, rect.top + radius, rect.right, rect.bottom - radius}, color);
}

} // namespace

int CQV_EditorDlg::Editor(const CTL_EDITOR_PARAM& param, EDITOR_MODE mode, HWND parent)
{
    if (!param.text || param.maxLength == 0)
        return -1;
    return CQV_EditorDlg(param, mode, parent).DoModal();
}

std::optional<std::u16string> CQV_EditorDlg::AskName(std::u16string title, std::u16string name)
{
    constexpr std::size_t kLongestName = 32;

    // A name of 5 characters gets room for 32, one of 40 keeps room for 40.
    const std::size_t room = std::max(kLongestName, name.size());
    // The editor changes the local name in place even when the user cancels, so it is handed back
    // only after IDOK.
    if (Editor({std::move(title), &name, room}) != IDOK)
        return std::nullopt;
    return name;
}

// Only the parameters are copied: the text they point to stays the caller's and must outlive the
// dialog.
CQV_EditorDlg::CQV_EditorDlg(const CTL_EDITOR_PARAM& param, EDITOR_MODE mode, HWND parent, Saver save)
    : Screen(kTraits, parent), m_param(param), m_mode(mode), m_save(std::move(save))
{
    On(WM_PUB_EDITOR_KEYPAD, [this](WPARAM code, LPARAM candidate) { m_Editor.OnEditorKeypad(code, candidate); });
    On(WM_PUB_EDITOR_RETURN, &CQV_EditorDlg::OnEditorKeyReturn);
    On(WM_PUB_PREV_DIR, &CQV_EditorDlg::OnPrevDir);
    On(WM_PUB_POP_PUB_DLG, &CQV_EditorDlg::OnPopPubDlg);
}

bool CQV_EditorDlg::InitContent()
{
    m_Window.SetTitleText(m_param.title);
    m_Window.AttachExitBtnMessage(WM_PUB_PREV_DIR);
    if (!Step("InitEditor", InitEditor()))
        return false;
    // Handwriting is an extra: if it cannot start, the editor still opens with the keypad alone.
    InitHandwriting();
    SetTimer(kCursorTimer, g_PubUI.CURSOR.TIMEOUT);
    return true;
}

bool CQV_EditorDlg::InitEditor()
{
    constexpr BYTE kPlainFill = 255;
    const RECT keypad = CQV_CtlEditor::GetStandartKeyRect();
    const RECT page = Page();
    const bool line = IsLine();
    // For one line the text display is set inside the drawn field and shares its fill colour, so
    // that the two look like one box.
    return m_Editor.Create(keypad, m_param,
                           {.dwBkgndType = TXTDSP_BKGND_BITMAP,
                            .dwType = TXTDSP_TYPE_EDITOR | TXTDSP_CODE_UNICODE,
                            .rect = line ? LineField(page).Inflated(-kLinePadding.cx, -kLinePadding.cy) : page,
                            .crBkgnd = line ? g_PubUI.EDITOR.LINE_FIELD_CL : EditorBkgndColor(),
                            .byBkgndAlpha = kPlainFill,
                            .crText = EditorFontColor(),
                            .byFontID = g_PubUI.EDITOR.FONT_SIZE},
                           m_hWnd);
}

RECT CQV_EditorDlg::Page() const
{
    RECT page = ContentRect();
    page.bottom = CQV_CtlEditor::GetStandartKeyRect().top;
    return page;
}

void CQV_EditorDlg::DrawContent(HDC dc)
{
    if (IsLine()) {
        const auto& ui = g_PubUI.EDITOR;
        const RECT field = LineField(Page());
        FillRounded(dc, field, kLineCorner, ui.LINE_EDGE_CL);
        // The edge is what the second, smaller fill leaves uncovered. Its radius is 7 against 8,
        // so that the line stays even around the corners.
        FillRounded(dc, field.Inflated(-kLineEdge, -kLineEdge), kLineCorner - kLineEdge, ui.LINE_FIELD_CL);
        const RECT hint{field.left, field.bottom + kHintGap, field.right, field.bottom + kHintGap + kHintHeight};
        CTL_DrawText(dc, g_pPubLangIni->ReadText("MESSAGE", "LINE_EDIT_HINT"), hint, ui.LINE_HINT_CL, kHintFont,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    // Comes last, since the field would otherwise be painted over the text.
    m_Editor.Update(dc);
}

void CQV_EditorDlg::InitHandwriting()
{
    const UINT pause = g_PubUI.HANDWRITING.DRAW_END_TIMEOUT;
    // The pause is looked at five times, so writing is taken up at most about a fifth late: 500 ms
    // gives a look every 100 ms. The lower limit of 50 keeps the period at 10 ms or more; a pause
    // of 3 would otherwise divide to 0.
    if (g_AppConfig.SUPPORT_HANDWRITING && Step("m_ImHandwriting.Init", m_ImHandwriting.Init(m_hWnd)))
        SetTimer(kWritingTimer, std::max(pause, kShortestWritingPauseMs) / kLooksPerWritingPause);
}

void CQV_EditorDlg::EraseBkgnd()
{
    m_Editor.GetTextDisp().CloseCursor();
    Screen::EraseBkgnd();
    m_Editor.GetTextDisp().OpenCursor();
}

bool CQV_EditorDlg::Route(MSG& msg)
{
    // The pad sees a message before any button or key does, but only while pinyin is chosen, as
    // the recognised text is shown in the pinyin bar.
    return (CQV_CtlEditor::GetCurInputMethod() == INPUT_METHOD_PINYIN && RouteToPad(msg)) || Screen::Route(msg);
}

bool CQV_EditorDlg::RouteToPad(const MSG& msg)
{
    if (m_ImHandwriting.StartsWriting(msg)) {
        // What began as a press on a key or a button has turned out to be a stroke.
        MSG cancel{.hwnd = m_hWnd, .message = qv::kCancelTouchMessage};
        m_Window.PreTranslateMessage(cancel);
        m_Editor.PreTranslateMessage(cancel);
    }
    // While ink is on the screen, touches that the pad declines are swallowed too, so that none
    // presses a key beneath the writing.
    return m_ImHandwriting.PreTranslateMessage(msg) || (m_ImHandwriting.IsInkShown() && PUB_IsTouchMessage(msg));
}

bool CQV_EditorDlg::HandleMessage(MSG& msg)
{
    if (m_Editor.PreTranslateMessage(msg))
        return true;
    // Hardware keys post the same messages as the return key and the exit button, so both ways of
    // leaving follow the same rules.
    if (PUB_IsKeyMessage(msg) && qv::IsOkKey(msg.wParam))
        PostMessage(WM_PUB_EDITOR_RETURN);
    else if (qv::BeginsKeyPress(msg) && msg.wParam == APP_KEY_ESC)
        PostMessage(WM_PUB_PREV_DIR);
    return false;
}

void CQV_EditorDlg::OnTimer(UINT id)
{
    if (id == kCursorTimer)
        m_Editor.GetTextDisp().FlashCursor();
    else if (id == kWritingTimer && m_ImHandwriting.IsWritingFinished(GetTickCount()))
        FinishWriting();
}

void CQV_EditorDlg::FinishWriting()
{
    // The pad puts back an old picture, and since then the cursor has blinked and the clock gone on.
    m_Editor.GetTextDisp().CloseCursor();
    m_ImHandwriting.ClearStrokes();
    // The text becomes candidates, not input: a picked one comes back through WM_PUB_EDITOR_KEYPAD
    // and is inserted there, and the next key on the keypad drops the rest.
    m_Editor.GetImPinYin().AttachExternData(CQV_ImHandwriting::GetRecogText());
    Redraw();
    m_Editor.GetTextDisp().OpenCursor();
}

void CQV_EditorDlg::OnEditorKeyReturn(WPARAM code)
{
    if (code != CTL_NOTIFY_CLICK)
        return;
    // An unchanged file is never written. After a failed save the text still counts as changed, so
    // pressing return again tries to save again. A caller's text has no saver and simply ends with
    // IDOK.
    if (m_mode == EDITOR_MODE_FILE && !m_Editor.TextChanged()) {
        EndDialog(IDCANCEL);
    } else if (!m_save || m_save()) {
        EndDialog(IDOK);
    } else {
        // What was typed exists nowhere else.
        m_Editor.GetTextDisp().StopAutoDraging();
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "OPERATE_FAILED", MSGBOX_OK, m_hWnd);
    }
}

void CQV_EditorDlg::OnPrevDir(WPARAM code)
{
    if (code != CTL_NOTIFY_CLICK)
        return;
    // Only a changed file is asked about. Leaving it gives IDCANCEL, which EditorFile reports as a
    // failure if a save had failed before.
    const bool unsaved = m_mode == EDITOR_MODE_FILE && m_Editor.TextChanged();
    if (!unsaved || CQV_MsgBoxDlg::MessageBox("MESSAGE", "EXIT_WITHOUT_SAVE", MSGBOX_YES_NO, m_hWnd) == IDYES)
        EndDialog(IDCANCEL);
}

void CQV_EditorDlg::OnPopPubDlg(WPARAM param, LPARAM dialogId)
{
    // Stopped before the other dialog opens, as it is before the message about a failed save.
    m_Editor.GetTextDisp().StopAutoDraging();
    CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
}
