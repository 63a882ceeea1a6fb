// The text entry: a text display with its cursor, the soft keypad and the pinyin bar. It has no window of
// its own, and edits its owner's text in place.
//
// The owner passes every message to PreTranslateMessage and WM_PUB_EDITOR_KEYPAD to OnEditorKeypad. It
// opens the display's cursor after drawing, and flashes it from a timer. The return key inserts nothing:
// it posts WM_PUB_EDITOR_RETURN.
#pragma once

#include "apppub/text/input/im_pinyin.h"
#include "apppub/text/input/keypad.h"
#include "apppub/text/text_disp.h"
#include "core/controls/editor_param.h"

/// The method last chosen in any program.
extern INPUT_METHOD& g_EditorInputMethod;

class CQV_CtlEditor {
public:
    /// On failure the parent is asked to close.
    [[nodiscard]] bool Create(const RECT& keypadRect, const CTL_EDITOR_PARAM& param, const TXTDSP_PARAM& display,
                              HWND parent);
    void Destry();

    bool PreTranslateMessage(MSG& msg);
    /// True when it was a key or a candidate, so that the text may have changed.
    bool OnEditorKeypad(WPARAM code, LPARAM candidate);

    /// A null context means the parent's.
    void Update(HDC dc = nullptr);
    /// For an owner that has changed the text itself.
    void UpdateTextAndCursor();
    bool TextChanged() const { return m_changed; }

    static INPUT_METHOD GetCurInputMethod() { return g_EditorInputMethod; }
    /// Without its table, pinyin gives way to the symbols; a method that is not allowed, to the first that is.
    void SetInputMethod(UINT method, bool redraw = false);
    /// The allowed methods, in the order of the change key. The keypad follows at the next SetInputMethod.
    void SetInputMethodList(std::span<const INPUT_METHOD> methods);
    bool InputMethodIsInList(INPUT_METHOD method) const;
    /// The whole width of the screen, at its bottom.
    static RECT GetStandartKeyRect(INPUT_METHOD method = GetCurInputMethod());

    CQV_TextDisp& GetTextDisp() { return m_TextDisp; }
    CQV_ImPinYin& GetImPinYin() { return m_ImPinYin; }
    CONTROL_TYPE GetControlType() const { return CONTROL_EDITOR; }

private:
    void InitPYInputMethod();
    [[nodiscard]] bool InitKeypad(const RECT& rect);
    [[nodiscard]] bool InitTextDisp(const TXTDSP_PARAM& display, std::size_t maxLength);
    /// Passes on the result of a step of Create; a failed step is logged and asks the parent to close.
    bool CreateStep(std::string_view step, bool succeeded) const;

    INPUT_METHOD Available(INPUT_METHOD wanted) const;
    /// Without its table the pinyin layout is only a keypad: its keys are typed as they are.
    bool IsPinyin() const { return m_Keypad.GetInputMethod() == INPUT_METHOD_PINYIN && m_ImPinYin.IsValid(); }
    void SwitchToNextInputMethod();
    void OnKey(std::u16string key);
    void Insert(std::u16string_view text);
    void ShowEdit();

    HWND m_parent = 0;
    std::u16string* m_text = nullptr;
    bool m_changed = false;
    std::vector<INPUT_METHOD> m_methods{INPUT_METHOD_ENGLISH, INPUT_METHOD_PINYIN, INPUT_METHOD_SYMBOL};
    CQV_Keypad m_Keypad;
    CQV_TextDisp m_TextDisp;
    CQV_ImPinYin m_ImPinYin;
};
