/*
 * Creates, updates and saves the music library, and carries out the browser's commands on play
 * lists. The free functions run the slow scans through Scanning, under a busy indicator.
 * CMusicLibMng::Operate sends a command to the handler for its level; the handler changes the
 * library first and the list's rows after that, if the library agreed. Adding songs takes two
 * steps: a file view posts a request to the window, and the adding itself runs through
 * OperatePlayList with m_strPlayList as the target. Files are added by library index, so paths are
 * first turned into indexes.
 */
#include "audio/player/browser/music_lib_mng.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/media/media_api.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "audio/lib/id3_manage.h"
#include "audio/player/browser/music_lib_list.h"
#include "audio/player/player_messages.h"
#include "audio/player/player_state.h"
#include "core/frame/sys_busy.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/kernel/error.h"
#include "platform/storage/file_system.h"
#include "platform/window/message.h"

namespace {

constexpr DWORD kRebuildWatchDogSeconds = 180;
constexpr DWORD kRebuildIndicatorDelayMs = 1000;

bool IsMusicFile(std::u16string_view name)
{
    return CQV_FileManage::CheckFileTypeFromFile(nullptr, name) == FILE_TYPE_AUDIO;
}

/// Runs a scan of the library with the busy indicator showing and the watchdog patient.
void Scanning(HWND window, DWORD indicatorDelayMs, const auto& scan)
{
    // Set before the scan, which holds this thread until it is done.
    CQV_Pub::SetWatchDogCount(kRebuildWatchDogSeconds);
    CQV_SysBusy busy;
    busy.Start(window, indicatorDelayMs);
    scan();
    // The scan has just taken in the files, so the pending request for an update is dropped,
    // whether or not the library could be saved.
    CQV_AudioAPI::NeedUpdateMediaLib(false);
    busy.End();
    CQV_Pub::SetWatchDogCount(0);
}

} // namespace

MUSIC_DIR_LIST AdoPly_MusicDirList()
{
    return {
        .strLibFile = CQV_Pub::GetAppPath(SYS_SET_DIR, u"MusicLib.dat"),
        .strMusicDir1 = CQV_Pub::GetAppDir(MUSIC_DIR1),
        .strMusicDir2 = CQV_Pub::GetAppDir(MUSIC_DIR2),
        .strSkipDir = g_AppConfig.ADOPLY.INCLUDE_REC_FILE ? std::u16string() : CQV_Pub::GetAppDir(ADOREC_DIR),
        .uCodePage = CQV_Pub::GetLangCodePage(g_PubSetting.LANGUAGE_ID),
    };
}

// Tells whether the library was kept on disk after an update. Creating one leaves the result true
// even if its save fails, and so does a start without a scan.
bool AdoPly_InitMediaLib(CQV_ID3Manage& library, HWND window, bool startedWithFile)
{
    bool kept = true;
    if (!library.InitMusciLibrary(AdoPly_MusicDirList(), IsMusicFile)) {
        // A library that cannot be saved is logged and kept in memory for this run.
        Scanning(window, kRebuildIndicatorDelayMs, [&] { (void)library.CreateLibrary(true); });
    } else if (g_AppConfig.ADOPLY.AUTO_UPDATE_MEDIA_LIB && CQV_AudioAPI::IsNeedUpdateMediaLib() && !startedWithFile) {
        // The update's own save tells nothing of how it went: the library is saved here, where it is known.
        Scanning(window, kRebuildIndicatorDelayMs, [&] {
            library.AutoUpdateLibrary(false);
            kept = library.SaveMusicLibaray();
        });
    }
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    return kept;
}

// Scans whether or not an update is pending, and gives the result of the save. The two kinds of
// update differ only in the library's method.
bool AdoPly_RebuildMediaLib(CQV_ID3Manage& library, HWND window, bool manual)
{
    // The update's own save tells nothing of how it went: the library is saved here, where it is known.
    bool saved = false;
    Scanning(window, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY, [&] {
        if (manual)
            library.ManualUpdateLibrary(false);
        else
            library.AutoUpdateLibrary(false);
        saved = library.SaveMusicLibaray();
    });
    return saved;
}

// The library and the list are kept by pointer, so both have to outlive the use of this object.
// Operate relies on them without a check.
bool CMusicLibMng::Init(HWND window, CQV_ID3Manage* library, CMusicLibList* list)
{
    m_hWnd = window;
    m_pID3Manage = library;
    m_pListCtrl = list;
    return true;
}

// The caller names the level, which need not be the list's own: songs are added at the level of
// play list names while the kind tells which view they come from.
bool CMusicLibMng::Operate(UINT operation, UINT level, UINT kind)
{
    bool result = false;
    switch (level) {
    case LIST_LEVEL_FILES:
        result = OperateFileList(operation, kind);
        break;
    case LIST_LEVEL_FOLDER:
        result = OperateFolderList(operation, kind);
        break;
    case LIST_LEVEL_PLAYLIST_NAMES:
        result = OperatePlayList(operation, kind);
        break;
    case LIST_LEVEL_PLAYLIST_FILES:
        result = OperatePlayListFile(operation, kind);
        break;
    case LIST_LEVEL_TAG_NAMES:
        result = operation == MUSIC_OP_BACK && m_pListCtrl->GoBack(kind);
        break;
    case LIST_LEVEL_TAG_FILES:
        result = OperateClassifyFile(operation, kind);
        break;
    default:
        break;
    }
    // Posted even when the operation failed or did not fit the level.
    PostMessage(m_hWnd, WM_ADOLST_UPDATE_INFO);
    return result;
}

// What the views of files and folders have in common. The add commands are passed on to the window
// with the operation as parameter, so true means that the request was posted, not that a song was
// added.
bool CMusicLibMng::OperateEntries(UINT operation, UINT kind)
{
    switch (operation) {
    case MUSIC_OP_BACK:
        return m_pListCtrl->GoBack(kind);
    case MUSIC_OP_ADD_FOCUSED:
    case MUSIC_OP_ADD_ALL:
        PostMessage(m_hWnd, WM_ADOLST_ADD_TO_PLAYLIST, operation);
        return true;
    default:
        return false;
    }
}

bool CMusicLibMng::OperateFileList(UINT operation, UINT kind)
{
    return OperateEntries(operation, kind);
}

bool CMusicLibMng::OperateFolderList(UINT operation, UINT kind)
{
    return OperateEntries(operation, kind);
}

bool CMusicLibMng::OperateClassifyFile(UINT operation, UINT kind)
{
    return OperateEntries(operation, kind);
}

bool CMusicLibMng::OperatePlayList(UINT operation, UINT kind)
{
    switch (operation) {
    case MUSIC_OP_BACK:
        return m_pListCtrl->GoBack(kind);
    case MUSIC_OP_DELETE: {
        if (!m_pListCtrl->HasFocItem())
            return false;
        const std::u16string name = m_pListCtrl->GetFocItemText();
        // The library goes first: if it refuses, the row stays and the list still agrees with it.
        if (name.empty() || !m_pID3Manage->PlayListDelete(name))
            return false;
        m_pListCtrl->RemoveItem(m_pListCtrl->GetFocItemID());
        m_pListCtrl->Update();
        return true;
    }
    case MUSIC_OP_NEW_PLAYLIST:
        return NewPlayList();
    case MUSIC_OP_ADD_FOCUSED:
        // Needs a target play list, and a source that is not itself the play lists' view.
        return kind != BROWSE_PLAYLISTS && !m_strPlayList.empty() && AddFocused(kind);
    case MUSIC_OP_ADD_ALL:
        return kind != BROWSE_PLAYLISTS && !m_strPlayList.empty() && AddAll(kind);
    default:
        return false;
    }
}

// Tries the numbers from first to last, both included, until the library accepts a name. If it
// refuses PlayList01 and PlayList02, the new one is PlayList03. The row goes into the list as it
// stands, so the list has to be showing the play lists' names.
bool CMusicLibMng::NewPlayList()
{
    const auto [first, last] = g_AppConfig.ADOPLY.PLAYLIST_ID;
    for (UINT number = first; number <= last; ++number) {
        const std::u16string name = qv::Format(u"PlayList%02d", number);
        if (!m_pID3Manage->PlayListCreate(name))
            continue;
        const int at =
            m_pListCtrl->AddItemAndSort(name, CMusicLibList::kNameIcon, /*keepFocus=*/false, /*ascending=*/true);
        m_pListCtrl->SetFocItem(std::max(at, 0));
        m_pListCtrl->Update();
        return true;
    }
    CQV_MsgBoxDlg::MessageBox(g_AdoPlyLangIni, "MESSAGE", "TOO_MANY_PLAYLIST", MSGBOX_OK, m_hWnd);
    return false;
}

// A play list holds library indexes, so a file that the library does not list cannot be added by
// its path.
bool CMusicLibMng::AddPath(std::u16string_view path)
{
    const int file = m_pID3Manage->GetFileIndexInTotalFileList(path);
    return file != CQV_ID3Manage::kNotListed && m_pID3Manage->PlayListAddFile(m_strPlayList, file);
}

bool CMusicLibMng::AddFocused(UINT kind)
{
    if (kind == BROWSE_ALL_FILES) {
        const int file = m_pListCtrl->GetFocFileIndex();
        return file >= 0 && m_pID3Manage->PlayListAddFile(m_strPlayList, file);
    }
    if (kind == BROWSE_FOLDERS) {
        if (m_pListCtrl->m_strCurDir.empty() || !m_pListCtrl->HasFocItem())
            return false;
        const std::u16string path = m_pListCtrl->GetFocEntryPath();
        // The rows were read earlier, and the file or its storage may have gone since.
        if (!CQV_FileManage::IsExist(path))
            return false;
        // OperateFolder joins names straight onto the folder, so it needs the final separator.
        return qv::IsFolder(path) ? OperateFolder(path + CQV_FileName::kSeparator) : AddPath(path);
    }
    // A row in a tag's view gives a position among that tag's files. The library turns it into a
    // path, and AddPath turns the path into a library index.
    const int position = m_pListCtrl->GetFocItemPos();
    if (position < 0)
        return false;
    return AddPath(m_pID3Manage->GetFileFullNameWithClassifyIndex(static_cast<MUSIC_MNG_TYPE>(kind - BROWSE_PLAYLISTS),
                                                                  m_pListCtrl->m_strCurName, position));
}

bool CMusicLibMng::AddAll(UINT kind)
{
    bool added = false;
    if (kind == BROWSE_ALL_FILES) {
        for (DWORD file = 0; file < m_pID3Manage->GetCount(); ++file)
            added = m_pID3Manage->PlayListAddFile(m_strPlayList, file);
        return added;
    }
    // Takes the open folder with its subfolders from the disk, not just the rows on show.
    if (kind == BROWSE_FOLDERS)
        return !m_pListCtrl->m_strCurDir.empty() && OperateFolder(m_pListCtrl->m_strCurDir);

    const auto& names = m_pID3Manage->GetClassifyList(static_cast<MUSIC_MNG_TYPE>(kind - BROWSE_PLAYLISTS));
    const auto found = names.find(m_pListCtrl->m_strCurName);
    if (m_pListCtrl->m_strCurName.empty() || found == names.end())
        return false;
    // The library's own vector changes as the play list grows when both are the same list.
    const std::vector<DWORD> files = found->second;
    // The vector already holds library indexes, so the files need no detour through their paths.
    for (const DWORD file : files)
        added = m_pID3Manage->PlayListAddFile(m_strPlayList, file);
    return added;
}

bool CMusicLibMng::OperatePlayListFile(UINT operation, UINT kind)
{
    const auto& name = m_pListCtrl->m_strCurName;
    switch (operation) {
    case MUSIC_OP_DELETE: {
        if (m_pListCtrl->GetTotalNumber() == 0 || !m_pListCtrl->HasFocItem())
            return false;
        // The library wants the file's position in the play list, the list control its row.
        // Sorted, the two may differ: the song in row 0 can be position 2.
        const int focus = m_pListCtrl->GetFocItemID();
        if (!m_pID3Manage->PlayListDelFile(name, m_pListCtrl->GetFocItemPos()))
            return false;
        // Comes after the library's own removal, and renumbers the later positions so that the
        // next delete hits the right song.
        m_pListCtrl->RemoveNameEntry(focus);
        m_pListCtrl->Update();
        return true;
    }
    case MUSIC_OP_CLEAR_PLAYLIST:
        if (m_pListCtrl->GetTotalNumber() == 0 || !m_pID3Manage->PlayListClearFiles(name))
            return false;
        // The arrays are emptied along with the rows. m_strCurName stays, so the view remains on
        // the play list, now empty.
        m_pListCtrl->RemoveAllItems();
        m_pListCtrl->m_FileIndexArray.clear();
        m_pListCtrl->m_ItemPosArray.clear();
        m_pListCtrl->Update();
        return true;
    case MUSIC_OP_BACK:
        return m_pListCtrl->GoBack(kind);
    default:
        return false;
    }
}

// Walks the folder and its subfolders depth first. The folder has to end in a separator. A file
// that AddPath turns down is passed over without stopping the walk.
bool CMusicLibMng::OperateFolder(const std::u16string& folder)
{
    const std::vector<qv::FileInfo> entries = qv::FindFiles(folder + u"*.*");
    // Kept in a local variable, because the searches in subfolders below would replace the last
    // error before it is checked at the end.
    const DWORD error = GetLastError();
    if (!qv::Succeeded(!entries.empty() || error == ERROR_NO_MORE_FILES,
                       "CMusicLibMng::OperateFolder: Error: FindFirstFile Failed!\r\n")) {
        // A folder that cannot be searched at all counts as done, so the walk goes on with its
        // neighbours.
        return true;
    }
    for (const qv::FileInfo& entry : entries) {
        if (!entry.IsFolder())
            AddPath(folder + entry.name);
        else if (!OperateFolder(folder + entry.name + CQV_FileName::kSeparator))
            return false;
    }
    // The search broke off midway. The entries found so far have been handled, but false ends the
    // walk in the calling folders too.
    if (error != ERROR_NO_MORE_FILES) {
        qv::Log("CMusicLibMng::OperateFolder: FindNextFile error. Error is %u\r\n", error);
        return false;
    }
    return true;
}
