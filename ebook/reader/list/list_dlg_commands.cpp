// The list's menu, and what it does to files.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/menu_option.h"
#include "apppub/text/input/editor_dlg.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/list/list_dlg.h"
#include "ebook/reader/long_work.h"
#include "ebook/reader/menus.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/texts.h"
#include "platform/text/case.h"

using namespace qv::ebook;

// Only a USB disk can be closed to writing here, and the configuration flag lifts that.
bool CQV_EBookListDlg::IsWritable() const
{
    return g_AppConfig.OTG_FLAG[OTG_FLAG_MAY_WRITE] || !CQV_FileManage::IsUsbDiskPath(m_files.GetCurDir());
}

// The editor needs the device's own screen, so typing is not offered while the picture goes to a
// TV.
bool CQV_EBookListDlg::CanType() const
{
    return g_AppConfig.SUPPORT_EDITOR && CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD && IsWritable();
}

bool CQV_EBookListDlg::CanEdit() const
{
    return g_NotebookMode && CanType() && FocusesFile() && qv::EndsWithNoCase(FocusedPath(), u".txt");
}

// The root is excluded because it holds storages, among which no note or folder can be made.
bool CQV_EBookListDlg::CanCreate() const
{
    return g_NotebookMode && CanType() && !CQV_FileManage::IsRootDir(m_files.GetCurDir());
}

// Uses the same tests as the menu and the handlers, so a command counts as available exactly when
// it would do something.
bool CQV_EBookListDlg::Acts(UINT command) const
{
    switch (command) {
    case WM_EBKLST_EDIT:
        return CanEdit();
    case WM_EBKLST_NEW_NOTEBOOK:
    case WM_EBKLST_NEW_FOLDER:
        return CanCreate();
    default:
        return BookBrowser::Acts(command);
    }
}

void CQV_EBookListDlg::OnPopMenu(LPARAM point)
{
    const bool hasItem = m_ListCtrl.HasFocItem();
    const bool removable = hasItem && IsWritable() && !CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING)
                           && !CQV_FileManage::IsInbuiltPath(FocusedPath());
    // The language matters to the preview of a plain text, so it is offered only where the list
    // leaves room for a preview.
    const bool previewsPlainText = hasItem && m_files.GetFileTypeIconByID(Focused()) == FILE_ICON_TEXT
                                   && g_EBookUI.EBKLST.LIST_CX_PER < kWholeListWidth;

    CQV_PopMenuData languages, menu;
    const auto add = [&](bool offered, std::string_view key, UINT message) {
        if (offered)
            menu.AddItem(PublicText("POP_MENU", key), message);
    };
    add(qv::SkinOffers(qv::kOffersOpen) && hasItem, "OPEN", WM_EBKLST_OPEN);
    add(CanEdit(), "EDIT", WM_EBKLST_EDIT);
    if (CanCreate())
        menu.AddItem(ReaderText("NOTEBOOK", "CREATE_NOTEBOOK"), WM_EBKLST_NEW_NOTEBOOK);
    add(CanCreate(), "CREATE_FOLDER", WM_EBKLST_NEW_FOLDER);
    menu.AddItem(ReaderText("POP_MENU", "DISP_SETTING"), WM_EBKLST_SETTING);
    // The call also fills languages, which is read again after the menu closes. One encoding alone
    // is no choice and gets no entry.
    if (previewsPlainText && !g_NotebookMode && BuildLanguageMenu(languages, WM_EBKLST_CODEPAGE) > 1)
        menu.AddItem(ReaderText("POP_MENU", "LANGUAGE_SEL"), WM_EBKLST_CODEPAGE, &languages);
    add(qv::SkinOffers(qv::kOffersParent) && !IsAtTop(), "PREV_FOLDER", WM_PUB_PREV_DIR);
    add(removable && FocusesFile() && g_EBookUI.EBKDSP.POPMENU_SHOW_FLAG[EBOOK_MENU_DELETE], "DELETE",
        WM_PUB_FILE_DELETE);
    add(removable && CanType() && qv::SkinOffers(qv::kOffersRename), "RENAME", WM_PUB_FILE_RENAME);
    add(hasItem, "ATTRIBUTION", WM_PUB_FILE_ATTRIBUTE);
    add(qv::SkinOffers(qv::kOffersExit), "EXIT_APP", WM_PUB_CLOSE_WND);

    m_ListCtrl.StopAutoDraging();
    // A negative result means that nothing was chosen.
    if (const int id = PopMenu(menu, point); id >= 0) {
        const auto message = static_cast<UINT>(id);
        // The language command carries a LANGUAGE_ID, translated from the position in the submenu.
        // The others carry 0, so PREV_FOLDER chosen here does not ask OnPrevDir to leave at the
        // top.
        PostAfterErase(message, 0, message == WM_EBKLST_CODEPAGE ? LanguageOfItem(languages.GetFocusedItemID()) : 0);
    }
}

void CQV_EBookListDlg::ChangeCodePage(DWORD languageId)
{
    g_EBookSet.LANGUAGE_ID = languageId;
    // The same entry keeps the focus but now reads differently, so its preview is loaded again, as
    // after an edit.
    LoadPreview(true);
}

// Shows the message if the error has one and returns true only for FILMNG_NO_ERROR, so callers can
// chain it in their conditions.
bool CQV_EBookListDlg::Succeeded(FILMNG_ERROR_TYPE error)
{
    if (const std::u16string text = CQV_FileManage::GetErrorMessage(error); !text.empty()) {
        Redraw();
        CQV_MsgBoxDlg::MessageBox(text);
    }
    return error == FILMNG_NO_ERROR;
}

bool CQV_EBookListDlg::CheckRemovable()
{
    if (!m_ListCtrl.HasFocItem())
        return false;
    m_ListCtrl.StopAutoDraging();
    const bool removable = IsWritable() && !CQV_FileManage::IsInbuiltPath(FocusedPath());
    return Succeeded(removable ? FILMNG_NO_ERROR : OPERATE_FAILED);
}

void CQV_EBookListDlg::OnDelete()
{
    // A storage that goes while the question is open changes the list.
    const std::u16string path = FocusedPath();
    // The path is compared again after the answer, so that a list reloaded meanwhile cannot put
    // another entry in the place of the one asked about.
    if (!CheckRemovable() || !CQV_MsgBoxDlg::AskDelete(CQV_MsgBoxDlg::DeleteQuestionFor(path)) || path != FocusedPath())
        return;

    Redraw();
    // The inner scope ends LongWork before a failure is told, so the busy indicator and the long
    // watchdog time do not last while the message waits for the user.
    const bool deleted = [&] {
        const LongWork work(m_hWnd);
        return CQV_FileManage::DeletePath(path, /*recursive=*/true, /*removeDir=*/true, /*clearAttributes=*/true)
               == FILMNG_NO_ERROR;
    }();
    if (!deleted) {
        Tell("DELETE_FAILED");
        return;
    }
    CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
    // The files go first: this leaves the control's focus alone, so the second Focused() still
    // names the same entry. In the other order the control might already have moved on.
    m_files.RemoveAt(Focused());
    m_ListCtrl.RemoveItem(Focused());
    LoadPreview();
    Redraw();
}

void CQV_EBookListDlg::OnRename()
{
    if (!CheckRemovable())
        return;

    const std::u16string path = FocusedPath(), oldName = m_files.GetFileNameByID(Focused());
    // Only the stem of a file's name is offered for typing; a folder's name is offered whole, dots
    // included.
    const std::u16string stem = FocusesFile() ? CQV_FileName::GetNoextFileNameFromPath(path) : oldName;
    const auto typed = CQV_EditorDlg::AskName(PublicText("POP_MENU", "RENAME"), stem);
    if (!typed || path != FocusedPath()
        || !Succeeded(
            CQV_FileManage::CheckTypedName(*typed, FocusesFile() ? FILE_NAME_IS_EMPTY : FOLDER_NAME_IS_EMPTY)))
        return;

    // Puts the extension back: story.txt has the stem "story", so typing "tale" gives tale.txt.
    // For a folder the stem is the whole name and nothing is added.
    const std::u16string name = *typed + oldName.substr(stem.size());
    if (Succeeded(CQV_FileManage::ReNamePath(path, name))) {
        CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
        // The new name may belong elsewhere in the order, so the focus follows the index that
        // RenameAt returns.
        ShowEntry(m_files.RenameAt(Focused(), name));
    }
}

void CQV_EBookListDlg::OnNewNotebook()
{
    // Without the right to create, the name is not even asked for; a cancelled question ends the
    // command in the same way.
    const auto name = CanCreate() ? CQV_EditorDlg::AskName(PublicText("TITLE", "INPUT_FILE_NAME")) : std::nullopt;
    if (!name || !Succeeded(CQV_FileManage::CheckTypedName(*name, FILE_NAME_IS_EMPTY)))
        return;

    const std::u16string path = m_files.GetCurDir() + *name + u".txt";
    if (Succeeded(CQV_FileManage::MakeFile(path, true))) {
        // The note is written before it joins the list, so ShowEntry previews what was typed. It
        // is listed even if the editor reports a failure, since the file exists by then.
        EditNote(path);
        ShowEntry(m_files.Add(path));
    }
}

void CQV_EBookListDlg::OnNewFolder()
{
    const auto name = CanCreate() ? CQV_EditorDlg::AskName(PublicText("TITLE", "INPUT_FOLDER_NAME")) : std::nullopt;
    if (!name || !Succeeded(CQV_FileManage::CheckTypedName(*name, FOLDER_NAME_IS_EMPTY)))
        return;

    const std::u16string path = m_files.GetCurDir() + *name;
    // MakeDir is given the path with a separator, the list's entry without one.
    if (Succeeded(CQV_FileManage::MakeDir(path + CQV_FileName::kSeparator)))
        ShowEntry(m_files.Add(path));
}

void CQV_EBookListDlg::OnEdit()
{
    if (!CanEdit())
        return;
    EditNote(FocusedPath());
    LoadPreview(true);
}

void CQV_EBookListDlg::EditNote(std::u16string_view path)
{
    if (const auto result = CQV_EditorDlg::EditorFile(path); result != EDITOR_FILE_DONE) {
        Redraw();
        Tell(result == EDITOR_FILE_TOO_LARGE ? "FILE_IS_TOO_LARGE" : "OPERATE_FAILED");
    }
}

void CQV_EBookListDlg::ShowEntry(int index)
{
    // The number is set before the focus, since a new last entry would lie outside the old range.
    // A negative index focuses the first entry.
    m_ListCtrl.SetTotalNumber(m_files.GetCount());
    m_ListCtrl.SetFocItem(std::max(index, 0));
    LoadPreview();
    Invalidate();
}
