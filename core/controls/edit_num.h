// The number entry: a panel with a title, the number, a keypad, and OK and Cancel. The caller's text
// follows every change. Up and down count, left and right move along the digits.
#pragma once

#include "core/controls/button.h"
#include "core/controls/editor_param.h"
#include "core/controls/number_field.h"

enum EDITNUM_STYLE : UINT {
    /// Counting a plain number down stops at 1.
    EDITNUM_FROM_ONE = 0x10,
    /// Counting a digit past its end carries into the one before.
    EDITNUM_CARRY = 0x20,
    /// The check is asked after every change, and a refusal undoes the change.
    EDITNUM_CHECK_AND_UNDO = 0x1000,
    /// The check is asked after every change, and its answer does not matter.
    EDITNUM_CHECK_ALWAYS = 0x2000,
};

struct EDITNUM_PARAM {
    /// What lies under the panel is copied from it at once, so it may be the screen.
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    UINT style = 0; ///< EDITNUM_STYLE bits
    /// A key that confirms as OK does.
    std::optional<UINT> menuKey;
};

/// Judges the entered text, and may rewrite it.
using EDITNUM_CHECK = std::function<bool(std::u16string& text)>;

class CQV_EditNum : public qv::Control {
public:
    /// Comes before Create. Returns the panel's height, or 0 for a wrong argument or a screen too small.
    /// For `range` see number_field.h.
    int SetParam(const CTL_EDITOR_PARAM& param, std::u16string_view range = {}, EDITNUM_CHECK check = {});
    [[nodiscard]] bool Create(HWND parent, const EDITNUM_PARAM& param);
    void Destroy() override;
    /// Both are posted with CTL_NOTIFY_CLICK.
    void AttachMessage(UINT okMessage, LPARAM cancelMessage = 0) override;

    bool SetRange(std::u16string_view range);
    /// Replaces the check, and with it what it has bound.
    void SetCallBackParam(EDITNUM_CHECK check) { m_check = std::move(check); }
    /// Puts the cursor on a character. False before Create or without a range.
    bool SetEditorFocusID(int position);
    const std::u16string& GetText() const { return m_field.Text(); }
    /// Asks the check about the present text; true when there is none.
    bool Check();

    /// Showing it again takes up the caller's text anew.
    bool Hide(bool hide, bool redraw = false) override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_EDITNUM; }

protected:
    void Paint(HDC dc, const RECT& at) override;
    bool HandleMessage(const MSG& msg) override;
    /// The lit digit (or the lit text, while it is all chosen) is the editor's one mark; its keys show none.
    bool DrawsFocusMark() const override;

private:
    [[nodiscard]] bool CreateKeypad();
    void OnKeypad(int command);
    bool OnKey(const MSG& msg);
    /// Applies one edit, with the checks that the style asks for.
    void Edit(const std::function<void()>& edit);
    void Publish();
    void Finish(UINT message) const;
    RECT CharacterRect(const RECT& box, std::size_t place) const;
    void PaintField(HDC dc, const RECT& box);

    CTL_EDITOR_PARAM m_editor;
    EDITNUM_PARAM m_param;
    EDITNUM_CHECK m_check;
    qv::NumberField m_field;
    UINT m_cancelMessage = 0;
    std::vector<std::unique_ptr<CQV_Button>> m_keys;
};
