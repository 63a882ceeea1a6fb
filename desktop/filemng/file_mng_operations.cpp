// What the file manager does to files. Every operation takes its paths before it asks anything, because a
// storage that goes while a question is open changes the panes.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/media/media_api.h"
#include "apppub/pub/programs/watchdog_pause.h"
#include "apppub/text/input/editor_dlg.h"
#include "core/state/debug_mode.h"
#include "core/util/file_name.h"
#include "desktop/filemng/file_mng_dlg.h"
#include "desktop/packages/busy.h"
#include "platform/text/case.h"
#include "platform/text/format.h"

using namespace qv::desktop;

namespace {

/// What a change may have touched; each includes those before it.
enum class Changed { Folders, Books, Music };

// The levels are cumulative through >=: Folders posts one message, Books adds the one for the
// bookshelf, and Music also marks the media library for an update. New values must keep that
// order.
void Announce(Changed changed)
{
    CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
    if (changed >= Changed::Books)
        CQV_Pub::PostMessageToWindow(WM_PUB_BOOKSHELF_CHANGED);
    if (changed >= Changed::Music)
        CQV_AudioAPI::NeedUpdateMediaLib(true);
}

// Callers treat an empty optional as a cancelled question and stop without a message.
std::optional<std::u16string> AskName(std::string_view section, std::string_view title, std::u16string name = {})
{
    return CQV_EditorDlg::AskName(g_pPubLangIni->ReadText(section, title), std::move(name));
}

/// For a copy beside its original.
std::u16string FreeName(const std::u16string& dir, const std::u16string& name)
{
    // The first try has no number. For "a.txt" the names tried are "Newa.txt", "New1a.txt",
    // "New2a.txt" and so on, until one does not exist in dir.
    std::u16string free = u"New" + name;
    for (int count = 1; CQV_FileManage::IsExist(dir + free); ++count)
        free = qv::Format(u"%s%d", u"New", count) + name;
    return free;
}

} // namespace

// The message and the result are separate: an error without a text shows nothing but still returns
// false.
bool CQV_FileMngDlg::Succeeded(FILMNG_ERROR_TYPE error)
{
    if (const std::u16string text = CQV_FileManage::GetErrorMessage(error); !text.empty()) {
        Redraw();
        CQV_MsgBoxDlg::MessageBox(text);
    }
    return error == FILMNG_NO_ERROR;
}

bool CQV_FileMngDlg::RefusedAsInUse(std::u16string_view folder)
{
    // The argument order matters: the question is whether the other pane's directory lies in
    // folder, not the reverse. With a single pane nothing is refused.
    const bool inUse = OtherPane() && CQV_FileManage::IsInside(OtherPane()->Dir(), folder);
    if (inUse)
        Tell("FOLDER_IS_USING");
    return inUse;
}

void CQV_FileMngDlg::RefreshPanes(std::u16string_view nameToFocus)
{
    // Only the focused pane is told which name to focus. The other gets an empty one, which makes
    // FilePane::Refresh keep its own entry.
    for (FilePane& pane : Panes())
        pane.Refresh(&pane == &Pane() ? nameToFocus : u"");
    ShowFolderName(Pane().Dir());
    Redraw();
}

void CQV_FileMngDlg::EditFile(std::u16string_view path)
{
    const EDITOR_FILE_RESULT result = CQV_EditorDlg::EditorFile(path);
    // Refreshes whatever the result, and before the notice, so that the message appears over the
    // current list.
    RefreshPanes(CQV_FileName::GetFileNameFromPath(path));
    if (result != EDITOR_FILE_DONE)
        Tell(result == EDITOR_FILE_TOO_LARGE ? "FILE_IS_TOO_LARGE" : "OPERATE_FAILED");
}

void CQV_FileMngDlg::TakeToClipboard(bool cut)
{
    // Only names are stored, and nothing on the disk changes before OnPaste. The clipboard has to
    // be set before ShowButtonStates, which enables Paste by it.
    m_clipboard = Clipboard{Pane().Dir(), Pane().FocusedName(), cut};
    ShowButtonStates(true);
    CQV_FileManage::EnterDebugMode(cut ? DEBUG_INPUT_CUT : DEBUG_INPUT_COPY);
    // Nothing else changes on the screen until it is pasted, so the bar says what was taken, until the user
    // moves on to another folder.
    const std::u16string taken =
        qv::Format(g_pPubLangIni->ReadText("MESSAGE", cut ? "TAKEN_CUT" : "TAKEN_COPIED"), m_clipboard->name);
    m_Window.SetIconBarText(taken, /*redraw=*/true);
}

void CQV_FileMngDlg::OnPaste()
{
    // A copy is taken so that the operation does not depend on the member, which may be reset
    // further down.
    const Clipboard taken = *m_clipboard;
    const std::u16string dir = Pane().Dir();
    const std::u16string name = qv::EqualsNoCase(dir, taken.dir) ? FreeName(dir, taken.name) : taken.name;
    const std::u16string source = taken.dir + taken.name, destination = dir + name;
    // Stops a folder from being put into itself: with "\X\A" taken and "\X\A\" shown, the
    // destination would be "\X\A\A", which lies inside the source.
    if (CQV_FileManage::IsInside(destination, source)) {
        Tell("COPY_FATHER_TO_SUB");
        return;
    }
    // In the folder of origin the name comes from FreeName and is unused, so this question
    // concerns pasting into another folder.
    if (CQV_FileManage::IsExist(destination) && !Ask("FILE_REPLACE_ASK"))
        return;

    const FILMNG_ERROR_TYPE error = WhileBusy(m_hWnd, [&] {
        return taken.cut ? CQV_FileManage::MovePath(source, destination)
                         : CQV_FileManage::CopyPath(source, destination);
    });
    // Also after a failure, which may have left a part of a folder done.
    Announce(Changed::Music);
    RefreshPanes(name);
    // Succeeded stands first so that a failed copy is reported too. The clipboard is emptied only
    // after a successful move, since the source is then gone; a copy can be pasted again, and a
    // failed move can be retried.
    if (Succeeded(error) && taken.cut)
        m_clipboard.reset();
    ShowButtonStates(true);
}

void CQV_FileMngDlg::OnAttribute()
{
    CQV_FileManage::ShowFileAttributeMsgBox(Pane().Files(), Pane().Focus());
    CQV_FileManage::EnterDebugMode(DEBUG_INPUT_ATTRIBUTE);
}

void CQV_FileMngDlg::OnRename()
{
    const std::u16string path = Pane().FocusedPath(), oldName = Pane().FocusedName();
    const bool isFile = !Pane().FocusesFolder();
    if (RefusedAsInUse(path))
        return;
    const auto name = AskName("POP_MENU", "RENAME", oldName);
    // A cancelled or unchanged name ends quietly. The name is checked only after that, with an
    // error for an empty one that fits a file or a folder.
    if (!name || *name == oldName
        || !Succeeded(CQV_FileManage::CheckTypedName(*name, isFile ? FILE_NAME_IS_EMPTY : FOLDER_NAME_IS_EMPTY)))
        return;
    // Folders are not asked about, since a dot in their name marks no file type.
    if (isFile && CQV_FileName::GetExtFileName(*name) != CQV_FileName::GetExtFileName(oldName)
        && !Ask("MODIFY_EXT_NAME"))
        return;
    if (Succeeded(CQV_FileManage::ReNamePath(path, *name))) {
        Announce(Changed::Music);
        RefreshPanes(*name);
    }
}

void CQV_FileMngDlg::OnDelete()
{
    const std::u16string path = Pane().FocusedPath();
    // Whether the folder is in use is tested after the answer, because the other pane may have
    // changed while the question was open.
    if (AskDelete(CQV_MsgBoxDlg::DeleteQuestionFor(path)) && !RefusedAsInUse(path))
        Delete(path, true);
}

void CQV_FileMngDlg::OnDeleteAll()
{
    const std::u16string dir = Pane().Dir();
    // The folder itself stays, so the other pane may show that one.
    const bool sharedByPanes = OtherPane() && qv::EqualsNoCase(OtherPane()->Dir(), dir);
    // For "\A\B\" the separator is dropped and the last part taken, so the question names the
    // folder as B in quotation marks.
    const std::u16string folder =
        u"\u201C" + CQV_FileName::GetFileNameFromPath(CQV_FileName::GetPathFromDir(dir)) + u"\u201D";
    const std::u16string everything = qv::Format(g_pPubLangIni->ReadText("MESSAGE", "DELETE_ALL_OF"), folder);
    // When both panes show this very folder the test is skipped, as it would refuse. If the other
    // pane stands deeper inside, that folder would be deleted under it, so the refusal applies.
    if (AskDelete(CQV_MsgBoxDlg::DeleteQuestion(everything)) && (sharedByPanes || !RefusedAsInUse(dir)))
        Delete(dir, false);
}

// With withFolder false the content goes but the folder stays. The change is announced and the
// panes are refreshed even after an error, since part of the tree may already be deleted.
void CQV_FileMngDlg::Delete(std::u16string_view path, bool withFolder)
{
    const FILMNG_ERROR_TYPE error = WhileBusy(m_hWnd, [&] {
        return CQV_FileManage::DeletePath(path, /*recursive=*/true, withFolder, /*clearAttributes=*/true);
    });
    Announce(Changed::Music);
    RefreshPanes();
    if (error != FILMNG_NO_ERROR)
        Tell("DELETE_FAILED");
}

void CQV_FileMngDlg::OnNewTextFile()
{
    const std::u16string dir = Pane().Dir();
    const auto name = AskName("TITLE", "INPUT_FILE_NAME");
    if (!name || !Succeeded(CQV_FileManage::CheckTypedName(*name, FILE_NAME_IS_EMPTY)))
        return;
    // The extension is always added, so typing "notes" makes "notes.txt". No refresh is needed
    // here, because EditFile refreshes the panes with the new file focused.
    if (const std::u16string path = dir + *name + u".txt"; Succeeded(CQV_FileManage::MakeFile(path, true))) {
        Announce(Changed::Books);
        Redraw();
        EditFile(path);
    }
}

void CQV_FileMngDlg::OnNewFolder()
{
    const std::u16string dir = Pane().Dir();
    const auto name = AskName("TITLE", "INPUT_FOLDER_NAME");
    // The checks run from left to right, so a rejected name never reaches MakeDir, and either
    // failure has already been reported by Succeeded.
    if (name && Succeeded(CQV_FileManage::CheckTypedName(*name, FOLDER_NAME_IS_EMPTY))
        && Succeeded(CQV_FileManage::MakeDir(dir + *name + CQV_FileName::kSeparator))) {
        Announce(Changed::Folders);
        RefreshPanes(*name);
    }
}

void CQV_FileMngDlg::OnFormat()
{
    constexpr DWORD kAtOnce = 0;

    const std::u16string storage = Pane().FocusedPath();
    if (!Ask("FORMAT_ASK"))
        return;
    const auto format = [&] {
        // The pause lasts as long as this object, so the watchdog is held off only during the
        // formatting itself and not while the result is shown.
        const qv::WatchdogPause pause;
        return CQV_FileManage::FormatPartition(storage);
    };
    const bool formatted = WhileBusy(m_hWnd, format, kAtOnce);
    // The other pane may have shown a folder of that storage.
    RefreshPanes();
    if (formatted)
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "OPERATE_SUCCESS", MSGBOX_ICON_WARNING);
    else
        Tell("OPERATE_FAILED");
}
