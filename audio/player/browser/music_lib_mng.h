// What the user does to the music library from the browser's list: going back a level, making, clearing
// and deleting play lists, and adding songs to them. The manager posts its results to the browser.
#pragma once

#include "audio/lib/music_types.h"
#include "platform/types.h"

#include <string>

class CMusicLibList;
class CQV_ID3Manage;

enum MUSIC_LIB_OPERATION : UINT {
    MUSIC_OP_BACK = 0,
    MUSIC_OP_DELETE = 2,
    /// The icon bar's rename button asks for it; the library has no such operation, and nothing happens.
    MUSIC_OP_RENAME = 3,
    MUSIC_OP_NEW_PLAYLIST = 4,
    MUSIC_OP_CLEAR_PLAYLIST = 5,
    MUSIC_OP_ADD_FOCUSED = 6,
    MUSIC_OP_ADD_ALL = 7,
};

/// The folders and the file of the library, as the player keeps them.
MUSIC_DIR_LIST AdoPly_MusicDirList();
/// Loads the library, and builds it anew under the busy indicator where it is missing or, when the
/// settings ask for it, where the disks have changed. A player started on a file does not wait for that.
/// False when the storage did not keep the library updated for the changed disks.
[[nodiscard]] bool AdoPly_InitMediaLib(CQV_ID3Manage& library, HWND window, bool startedWithFile);
/// Scans the folders again under the busy indicator, which loses the play lists, and saves the library:
/// false when the storage did not keep it.
[[nodiscard]] bool AdoPly_RebuildMediaLib(CQV_ID3Manage& library, HWND window, bool manual);

class CMusicLibMng {
public:
    [[nodiscard]] bool Init(HWND window, CQV_ID3Manage* library, CMusicLibList* list);
    bool Operate(UINT operation, UINT level, UINT kind);
    bool OperateFileList(UINT operation, UINT kind);
    bool OperateFolderList(UINT operation, UINT kind);
    bool OperatePlayList(UINT operation, UINT kind);
    bool OperatePlayListFile(UINT operation, UINT kind);
    bool OperateClassifyFile(UINT operation, UINT kind);
    /// Adds the library's songs under a folder, which ends with a backslash, to m_strPlayList.
    bool OperateFolder(const std::u16string& folder);
    bool HoldsLibrary() const { return m_pID3Manage != nullptr; }

    /// Where the add operations put their songs; the browser sets it before it asks for one.
    std::u16string m_strPlayList;

private:
    /// What the list's entries outside the play lists share: going back, and asking for a play list.
    bool OperateEntries(UINT operation, UINT kind);
    bool AddPath(std::u16string_view path);
    bool AddFocused(UINT kind);
    bool AddAll(UINT kind);
    bool NewPlayList();

    CQV_ID3Manage* m_pID3Manage = nullptr;
    HWND m_hWnd = 0;
    CMusicLibList* m_pListCtrl = nullptr;
};
