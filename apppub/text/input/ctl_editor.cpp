/*
 * Turns keys of the soft keypad and candidates of the pinyin bar into edits of the owner's string.
 * Both controls report to the parent, which hands the message to OnEditorKeypad: a candidate goes
 * straight to Insert, while a key goes through OnKey, where pinyin may keep it. Create comes
 * first, as it sets the parent and the text that the rest relies on. The chosen input method is
 * shared between programs, so a wanted method is checked against the allowed list and the pinyin
 * table before the keypad takes it.
 */
#include "apppub/text/input/ctl_editor.h"

#include "apppub/pub/pub.h"
#include "core/util/log.h"
#include "platform/kernel/shared_memory.h"
#include "platform/window/message.h"

// Another program can change this value while an editor is open, so the keypad's own
// GetInputMethod tells which layout is in use here.
INPUT_METHOD& g_EditorInputMethod = qv::Shared<INPUT_METHOD>("EditorInputMethod", qv::SharedLifetime::WhileHeld);

bool CQV_CtlEditor::Create(const RECT& keypadRect, const CTL_EDITOR_PARAM& param, const TXTDSP_PARAM& display,
                           HWND parent)
{
    m_parent = parent;
    m_text = param.text;
    m_changed = false;

    // Must come before Available, which asks whether pinyin is valid, and Available before
    // InitKeypad, which builds the layout of the method that it settles.
    InitPYInputMethod();
    g_EditorInputMethod = Available(g_EditorInputMethod);
    // The first failure ends the chain, so the parent is asked to close only once.
    return CreateStep("InitKeypad", InitKeypad(keypadRect))
           && CreateStep("InitTextDisp", InitTextDisp(display, param.maxLength));
}

bool CQV_CtlEditor::CreateStep(std::string_view step, bool succeeded) const
{
    if (!qv::Succeeded(succeeded, "CQV_CtlEditor::Create(): %s() return FALSE!\r\n", step))
        PostMessage(m_parent, WM_PUB_CLOSE_WND);
    return succeeded;
}

void CQV_CtlEditor::Destry()
{
    m_Keypad.Destroy();
    m_ImPinYin.UnInit();
    m_TextDisp.Destroy();
}

void CQV_CtlEditor::InitPYInputMethod()
{
    const auto& ui = g_PubUI.EDITOR_PINYIN;
    // The bar is placed by the pinyin keypad whatever the current method is, because it is drawn
    // only with that layout. It takes the top strip of the keypad's area.
    const RECT keypad = GetStandartKeyRect(INPUT_METHOD_PINYIN);
    m_ImPinYin.SetParam({.bar = RECT::At(keypad.TopLeft(), {keypad.Width(), ui.INPUT_BKGND_RECT.cy}),
                         .candidates = ui.CHN_TXT_RECT.ToRect(),
                         .letters = ui.PY_TXT_RECT.ToRect(),
                         .previousButton = ui.PREV_BTN_RECT.ToRect(),
                         .nextButton = ui.NEXT_BTN_RECT.ToRect(),
                         .candidateText = ui.CHN_TXT_PARAM,
                         .letterText = ui.PY_TXT_PARAM,
                         .candidateGap = ui.CHN_XGAP});
    // A failure here is logged but does not fail Create: the bar stays invalid, and Available
    // offers the symbols instead.
    qv::Succeeded(m_ImPinYin.Init(m_parent, WM_PUB_EDITOR_KEYPAD),
                  "CQV_CtlEditor::InitPYInputMethod(): m_ImPinYin.Init() return FALSE!\r\n");
}

bool CQV_CtlEditor::InitKeypad(const RECT& rect)
{
    if (!m_Keypad.Create(m_parent, g_EditorInputMethod, rect))
        return false;
    m_Keypad.AttachMessage(WM_PUB_EDITOR_KEYPAD);
    return true;
}

bool CQV_CtlEditor::InitTextDisp(const TXTDSP_PARAM& display, std::size_t maxLength)
{
    if (!m_text || !m_TextDisp.Create(m_parent, display))
        return false;
    m_TextDisp.AttachMessage(WM_PUB_EDITOR_TEXTDISP);
    m_TextDisp.SetScrBarMinLen(g_PubUI.EDITOR.SCRBAR_MINCY);
    return m_TextDisp.EditorInit(*m_text, maxLength);
}

RECT CQV_CtlEditor::GetStandartKeyRect(INPUT_METHOD method)
{
    const int height = method == INPUT_METHOD_ENGLISH  ? g_PubUI.EDITOR_ENGLISH.KEYPAD_CY
                       : method == INPUT_METHOD_PINYIN ? g_PubUI.EDITOR_PINYIN.KEYPAD_CY
                                                       : g_PubUI.EDITOR_SYMBOL.KEYPAD_CY;
    const SIZE screen = g_PubUI.LCD.SIZE;
    const int top = screen.cy - height;
    // A keypad taller than the screen is cut, not refused: 350 on a screen of 320 gives a top of
    // -30, which is logged and becomes 0, so the area is 320 high.
    if (top < 0)
        qv::Log("CQV_CtlEditor::GetStandartKeyRect: WARNING: Error KeyTop: %d!\r\n", top);
    return {0, std::max(top, 0), screen.cx, screen.cy};
}

// ---- Input methods ----

bool CQV_CtlEditor::InputMethodIsInList(INPUT_METHOD method) const
{
    return std::ranges::count(m_methods, method) > 0;
}

INPUT_METHOD CQV_CtlEditor::Available(INPUT_METHOD wanted) const
{
    // The two fallbacks work in turn. Without a table, pinyin becomes the symbols, and if the list
    // lacks those, its first method is taken. A list of pinyin alone therefore still gives pinyin,
    // used as a plain keypad. The list is never empty, so front() is valid.
    if (wanted == INPUT_METHOD_PINYIN && !m_ImPinYin.IsValid())
        wanted = INPUT_METHOD_SYMBOL;
    return InputMethodIsInList(wanted) ? wanted : m_methods.front();
}

void CQV_CtlEditor::SetInputMethod(UINT method, bool redraw)
{
    // The remainder turns any number into a method, and the shared value is written even when the
    // keypad already shows that method.
    g_EditorInputMethod = Available(INPUT_METHOD{method % INPUT_METHOD_NUM});
    if (g_EditorInputMethod == m_Keypad.GetInputMethod())
        return;
    // Letters typed so far belong to the old layout, so they are dropped before the keypad
    // changes.
    m_ImPinYin.ClearInputInfo();
    m_Keypad.SetInputMethod(g_EditorInputMethod);
    if (redraw)
        m_Keypad.Update();
}

void CQV_CtlEditor::SetInputMethodList(std::span<const INPUT_METHOD> methods)
{
    // An empty list is ignored and the old one kept, since Available needs a first method and
    // SwitchToNextInputMethod divides by the size.
    if (methods.empty())
        return;
    methods = methods.first(std::min<std::size_t>(methods.size(), INPUT_METHOD_NUM));
    m_methods.assign(methods.begin(), methods.end());
    if (!InputMethodIsInList(g_EditorInputMethod))
        g_EditorInputMethod = m_methods.front();
}

void CQV_CtlEditor::SwitchToNextInputMethod()
{
    // Counts from the layout shown and wraps at the end: in the default list the symbols at place
    // 2 lead to (2 + 1) % 3 = 0, English. When pinyin has no table, English leads on to the
    // symbols, because SetInputMethod passes the choice through Available.
    const std::size_t place = std::ranges::find(m_methods, m_Keypad.GetInputMethod()) - m_methods.begin();
    SetInputMethod(m_methods[(place + 1) % m_methods.size()], /*redraw*/ true);
}

// ---- Typing ----

bool CQV_CtlEditor::PreTranslateMessage(MSG& msg)
{
    // A held key must hear of the pen-up, wherever the pen has slid to.
    if (m_Keypad.GetState() == CONTROL_PRESSED && m_Keypad.PreTranslateMessage(msg))
        return true;
    return m_TextDisp.PreTranslateMessage(msg) || (IsPinyin() && m_ImPinYin.PreTranslateMessage(msg))
           || m_Keypad.PreTranslateMessage(msg);
}

bool CQV_CtlEditor::OnEditorKeypad(WPARAM code, LPARAM candidate)
{
    // A candidate arrives in the message itself as one character; for a click the key's text is
    // fetched from the keypad.
    if (code == CTL_NOTIFY_CHANGED)
        Insert(std::u16string(1, static_cast<WCHAR>(candidate)));
    else if (code == CTL_NOTIFY_CLICK)
        OnKey(m_Keypad.GetLastKeyText());
    else
        return false;
    return true;
}

void CQV_CtlEditor::OnKey(std::u16string key)
{
    if (key.empty())
        return;
    // Candidates attached from outside, such as recognised handwriting, do not outlive the next
    // key.
    m_ImPinYin.AttachExternData({});

    const WCHAR code = key.front();
    // The order matters: change and return are tested before pinyin can take them, while backspace
    // and delete reach the text only if HandleMessage lets them through.
    if (code == KEYPAD_CHANGE) {
        SwitchToNextInputMethod();
    } else if (code == KEYPAD_RETURN) {
        PostMessage(m_parent, WM_PUB_EDITOR_RETURN);
    } else if (code == KEYPAD_INSERT || (IsPinyin() && !m_ImPinYin.HandleMessage(key))) {
        return;
    } else if (code == KEYPAD_BACKSPACE || code == KEYPAD_DELETE) {
        if (m_TextDisp.DelectAWChar(code == KEYPAD_BACKSPACE))
            ShowEdit();
    } else {
        Insert(key);
    }
}

void CQV_CtlEditor::Insert(std::u16string_view text)
{
    if (m_TextDisp.InsertText(text))
        ShowEdit();
    if (m_TextDisp.IsFullText(text))
        m_ImPinYin.ClearLianXiangWord();
}

void CQV_CtlEditor::ShowEdit()
{
    // Nothing but Create sets this back, so typing a character and deleting it again still counts
    // as a change.
    m_changed = true;
    m_TextDisp.UpdateCursor();
}

// ---- Drawing ----

void CQV_CtlEditor::Update(HDC dc)
{
    m_Keypad.Update(dc);
    if (IsPinyin())
        m_ImPinYin.Update(dc);
    m_TextDisp.Update(dc, /*check*/ false, /*post*/ true);
}

void CQV_CtlEditor::UpdateTextAndCursor()
{
    if (!m_text)
        return;
    // The display is given the string again because the owner has altered it. This does not count
    // as a change by the user, so TextChanged stays as it was.
    m_TextDisp.AttachText(*m_text);
    m_TextDisp.UpdateCursor();
}
