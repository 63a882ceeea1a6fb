// The full-screen text editor, for a caller's text or for a file.
//
//     std::u16string name = oldName;
//     if (CQV_EditorDlg::Editor({title, &name, 32}) == IDOK) ...
#pragma once

#include "apppub/frame/screen.h"
#include "apppub/text/input/ctl_editor.h"
#include "apppub/text/input/im_handwriting.h"

#include <functional>
#include <optional>

enum EDITOR_MODE : UINT {
    EDITOR_MODE_TEXT = 0,
    /// Confirming an unchanged text counts as cancelling, and leaving a changed one is queried.
    EDITOR_MODE_FILE = 1,
};

enum EDITOR_FILE_RESULT : WORD {
    EDITOR_FILE_DONE = 0, ///< saved, or left as it was by the user
    /// Not read, or left unsaved by the user after a save that failed.
    EDITOR_FILE_FAILED = 1,
    EDITOR_FILE_TOO_LARGE = 2,
};

class CQV_EditorDlg : public qv::Screen {
public:
    /// Gives IDOK or IDCANCEL, or -1 for a wrong parameter. The caller's text follows every change, also
    /// when the user cancels.
    static int Editor(const CTL_EDITOR_PARAM& param, EDITOR_MODE mode = EDITOR_MODE_TEXT, HWND parent = 0);
    /// A name typed on one line, begun with `name`: up to 32 characters, or as many as `name` has already so that
    /// its end is not lost. Empty when the user cancels.
    static std::optional<std::u16string> AskName(std::u16string title, std::u16string name = {});
    /// The file keeps its encoding. A save that fails leaves the old file, says so, and keeps the editor open
    /// with what was typed, so that the user can make room and save again, or leave on purpose: the result
    /// then says that nothing was saved.
    static EDITOR_FILE_RESULT EditorFile(std::u16string_view path, HWND parent = 0);

private:
    /// Writes the confirmed text away; false leaves the editor open.
    using Saver = std::function<bool()>;

    CQV_EditorDlg(const CTL_EDITOR_PARAM& param, EDITOR_MODE mode, HWND parent, Saver save = {});

    [[nodiscard]] bool InitContent() override;
    [[nodiscard]] bool InitEditor();
    void InitHandwriting();
    /// A caller's text is a name or a word, which the user types into a field of one line; a file fills the page.
    bool IsLine() const { return m_mode == EDITOR_MODE_TEXT; }
    /// Between the title bar and the keypad.
    RECT Page() const;
    void DrawContent(HDC dc) override;
    void EraseBkgnd() override;

    bool Route(MSG& msg) override;
    bool RouteToPad(const MSG& msg);
    bool HandleMessage(MSG& msg) override;
    void OnTimer(UINT id) override;
    void FinishWriting();
    void OnEditorKeyReturn(WPARAM code);
    void OnPrevDir(WPARAM code);
    void OnPopPubDlg(WPARAM param, LPARAM dialogId);

    CTL_EDITOR_PARAM m_param;
    EDITOR_MODE m_mode;
    Saver m_save;
    CQV_CtlEditor m_Editor;
    CQV_ImHandwriting m_ImHandwriting;
};
