#include "apppub/dialogs/file_sel_dlg.h"

#include "apppub/dialogs/images.h"
#include "apppub/pub/hardware/device_types.h"
#include "apppub/pub/screen/slides.h"
#include "core/state/core_ui.h"
#include "core/util/file_name.h"

namespace {

constexpr qv::DialogTraits kTraits{.name = "CQV_FileSelDlg", .title = CQV_FileSelDlg::kTitle, .slideId = 316};
constexpr LPARAM kByKey = 1;

std::u16string Title()
{
    return g_pPubLangIni->ReadText("TITLE", "SELECT_FILE");
}

} // namespace

int CQV_FileSelDlg::FileSelect(std::u16string& path, FILE_TYPE type, UINT flags, FILE_SORT_TYPE sort, bool withFolders,
                               HWND parent)
{
    const auto name = TakeName(path);
    if (!name)
        return kNoFolder;
    Request request{.pattern = name->empty() ? std::u16string(kAllFiles) : *name,
                    .type = type,
                    .sort = sort,
                    .withFolders = withFolders,
                    .previews = (flags & FILE_SEL_MODE_MASK) == FILE_SEL_PREVIEW};
    return CQV_FileSelDlg(path, std::move(request), parent).DoModal();
}

CQV_FileSelDlg::CQV_FileSelDlg(std::u16string& path, Request request, HWND parent)
    : FileChooser(kTraits, path, parent), m_request(std::move(request))
{
    On(WM_PUB_PREV_DIR, &CQV_FileSelDlg::OnPrevDir);
    On(WM_PUB_EXT_STORAGE_ATTACH, &CQV_FileSelDlg::OnExtStorageAttach);
}

bool CQV_FileSelDlg::InitContent()
{
    InitFrame();
    if (!Step("InitListCtrl", CreateFileList(0)))
        return false;
    OpenFolder(m_path);
    if (m_request.previews)
        StartPreviews(m_request.pattern);
    return true;
}

void CQV_FileSelDlg::InitFrame()
{
    m_Window.SetTitleText(Title());
    if (g_PubUI.FILMNG.TREAT_EXIT_AS_PREV) {
        m_Window.AttachExitBtnMessage(WM_PUB_PREV_DIR);
    } else {
        m_Window.AddIconBarBtn(g_pCoreUI->WINDOW.ICONBAR_ICON_PREV_SIZE, g_PubUI.FILMNG.PREV_ICON_ATLEFT,
                               WM_PUB_PREV_DIR, {.normal = IDB_PUB_PREV_DIR, .pressed = IDB_PUB_PREV_DIR_PRESSED});
    }
}

// A short press of the exit key goes up a folder, and a long one leaves.
bool CQV_FileSelDlg::HandleMessage(MSG& msg)
{
    if (msg.message == WM_KEYUP && msg.wParam == APP_KEY_ESC)
        return PostMessage(WM_PUB_PREV_DIR, 0, kByKey);
    return FileChooser::HandleMessage(msg);
}

void CQV_FileSelDlg::OpenFolder(std::u16string_view folder, std::u16string_view nameToFocus)
{
    const std::u16string dir = CQV_FileManage::GetLegalDir(folder, nameToFocus.empty());
    m_Window.SetIconBarText(CQV_FileManage::GetIconBarString(dir, Title()));

    m_ListCtrl.StopAutoDraging();
    m_files.RemoveAll();
    LoadFiles(dir + m_request.pattern, m_request.type, m_request.sort, m_request.withFolders);
    m_ListCtrl.RemoveAllItems();
    m_ListCtrl.SetTotalNumber(m_files.GetCount());
    if (const int index = m_files.Find(nameToFocus); index != CQV_FileManage::kNotFound)
        m_ListCtrl.SetFocItem(index);
}

void CQV_FileSelDlg::UpdateListCtrl(bool backward)
{
    if (CQV_FolderSlide::Init(m_hWnd, m_ListCtrl.GetRect().Offset(GetWindowRect().TopLeft()), backward)) {
        m_ListCtrl.UpdateToHDC(CQV_FolderSlide::GetHDC(), 0, 0);
        CQV_FolderSlide::ReleaseHdcAndPlay();
    } else {
        m_ListCtrl.Update();
    }
    m_Window.Update(nullptr, true, WINDOW_AREA_ICONBAR_TEXT);
}

void CQV_FileSelDlg::OnItemChosen(int index)
{
    const std::u16string path = m_files.GetFullPathByID(index);
    if (m_files.GetFileTypeByID(index) != FILE_TYPE_FOLDER) {
        Choose(path);
        return;
    }
    OpenFolder(path + CQV_FileName::kSeparator);
    UpdateListCtrl(false);
    PreviewFocusedFile();
}

void CQV_FileSelDlg::OnPrevDir(WPARAM code, LPARAM byKey)
{
    if (code != CTL_NOTIFY_CLICK)
        return;
    const std::u16string dir = m_files.GetCurDir();
    if (dir.empty() || CQV_FileManage::IsRootDir(dir)) {
        if (byKey || g_PubUI.FILMNG.EXIT_AT_ROOTDIR)
            PostClose();
        return;
    }
    OpenFolder(CQV_FileName::GetPrevDirFromDir(dir),
               CQV_FileName::GetFileNameFromPath(CQV_FileName::GetPathFromDir(dir)));
    UpdateListCtrl(true);
    PreviewFocusedFile();
}

void CQV_FileSelDlg::OnExtStorageAttach(WPARAM attached, LPARAM storage)
{
    const std::u16string& dir = m_files.GetCurDir();
    const bool onThatStorage =
        storage == EXT_STORAGE_SD_CARD ? CQV_FileManage::IsSdCardPath(dir) : CQV_FileManage::IsUsbDiskPath(dir);
    if (!CQV_FileManage::IsRootDir(dir) && (attached || !onThatStorage))
        return;

    CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "CQV_FileSelDlg::OnExtStorageAttach: Data lost!\r\n");
    OpenFolder(u"\\");
    if (IsForeground())
        UpdateListCtrl(true);
    PreviewFocusedFile();
}
