// The modal message box of the whole system. Styles are MSGBOX_STYLE bits, and the answer is IDOK,
// IDCANCEL, IDRETRY, IDYES or IDNO. A question that is closed from outside gives -1.
#pragma once

#include "apppub/frame/dialog.h"
#include "core/frame/msg_box.h"

#include <optional>
#include <set>

class CQV_MsgBoxDlg : public qv::Dialog {
public:
    static int MessageBox(std::u16string_view text, UINT style = MSGBOX_OK, HWND parent = 0);
    /// With a text of the program's own language file (SetProgramTexts) where it has that key, else of the
    /// public one. A key that neither has shows no box: it logs and gives kWrongParameter.
    static int MessageBox(std::string_view section, std::string_view key, UINT style = MSGBOX_OK, HWND parent = 0);
    static int MessageBox(const CQV_IniW& ini, std::string_view section, std::string_view key, UINT style = MSGBOX_OK,
                          HWND parent = 0);

    /// A text of a language file as a box shows it: the file writes a line break as "\n" and a tab as "\t".
    /// The entries that take a section and a key read their texts so; a text given whole is shown as it is.
    static std::u16string ReadText(const CQV_IniW& texts, std::string_view section, std::string_view key);

    /// The question before something is deleted for good: the public DELETE_ASK text with `what` in it.
    static std::u16string DeleteQuestion(std::u16string_view what);
    /// The same for a file or an item, by its name in quotes (a path gives its last part).
    static std::u16string DeleteQuestionFor(std::u16string_view nameOrPath);
    /// A delete question starts on No, so that OK alone deletes nothing.
    static constexpr UINT kDeleteAskStyle = MSGBOX_YES_NO | MSGBOX_ICON_QUESTION | MSGBOX_FOCUS_SECOND;
    /// Asks it; true only for Yes.
    static bool AskDelete(std::u16string_view question, HWND parent = 0)
    {
        return MessageBox(question, kDeleteAskStyle, parent) == IDYES;
    }

    /// The running program's own texts, looked in first by the entries that take a section and a key; null
    /// for none.
    static void SetProgramTexts(const CQV_IniW* texts);

    // These only paint a box into the window and return at once. It stays until the window draws again.
    static bool MessageBoxEx(HWND window, std::u16string_view text, UINT style = MSGBOX_NOTICE);
    static bool MessageBoxEx(HWND window, std::string_view section, std::string_view key, UINT style = MSGBOX_NOTICE);
    static bool MessageBoxEx(HWND window, const CQV_IniW& ini, std::string_view section, std::string_view key,
                             UINT style = MSGBOX_NOTICE);

    /// Where a box of that style, sized for the text, stands on the screen.
    static RECT CalcuRect(UINT style, std::u16string_view text = {});

protected:
    CQV_MsgBoxDlg(const qv::DialogTraits& traits, std::u16string_view text, UINT style, HWND parent);

    /// Every way out of the box ends here, in Close.
    virtual void Answer(int result) { Close(result); }
    /// Ends the box with that answer. A key pressed in the box keeps the box until it is let go, so that
    /// no part of its press (its repeats, its key-up) reaches the window beneath.
    void Close(int result);

    RECT Placement() const override { return CalcuRect(m_style, m_MsgBox.GetText()); }
    [[nodiscard]] bool InitControls() override;
    void Draw(HDC dc) override { m_MsgBox.Update(dc); }
    /// The end of a held key arrives too, so that the box knows when a press begun in it is over.
    UINT FilterFlags() const override { return Dialog::FilterFlags() | PRETRANS_PASS_HELD_KEY_UP; }
    bool Route(MSG& msg) override;
    bool HandleMessage(MSG& msg) override { return m_MsgBox.PreTranslateMessage(msg); }
    void OnTimer(UINT id) override;
    /// An lParam other than 0 declines; 0 gives no answer at all.
    void OnCloseWnd(LPARAM lParam) override;
    void Choose(LPARAM button) { Answer(m_MsgBox.GetRetValByButton(button)); }

private:
    [[nodiscard]] bool InitMsgBox();
    /// The file that has the text: the program's, then the public one; null when neither has it.
    static const CQV_IniW* TextsWith(std::string_view section, std::string_view key);
    void OnMsgBoxMessage(WPARAM code, LPARAM button);

    UINT m_style;
    CQV_MsgBox m_MsgBox;
    /// The keys whose press began in the box and goes on.
    std::set<WPARAM> m_held;
    /// The answer given while one was held.
    std::optional<int> m_answer;
};
