// The browser's list of the music library. It shows one browse kind: every file, the names of the play
// lists or of a tag kind and then the files under one name, or the folders and music files of a disk.
#pragma once

#include "apppub/pub/files/file_types.h"
#include "core/lists/list_ctrl.h"

#include <array>
#include <string>
#include <vector>

class CQV_ID3Manage;

/// The browse kinds, in the order of the browser's class buttons.
enum MUSIC_BROWSE_KIND : UINT {
    BROWSE_ALL_FILES,
    BROWSE_PLAYLISTS,
    BROWSE_ARTISTS,
    BROWSE_ALBUMS,
    BROWSE_GENRES,
    BROWSE_YEARS,
    BROWSE_FOLDERS,
    BROWSE_KIND_NUM,
};

/// What the list shows now.
enum MUSIC_LIST_LEVEL : UINT {
    /// All files, or a file entry of the folder view is focused.
    LIST_LEVEL_FILES,
    /// A folder entry of the folder view is focused.
    LIST_LEVEL_FOLDER,
    LIST_LEVEL_PLAYLIST_NAMES,
    LIST_LEVEL_PLAYLIST_FILES,
    LIST_LEVEL_TAG_NAMES,
    LIST_LEVEL_TAG_FILES,
};

class CMusicLibList : public CQV_ListCtrl {
public:
    static constexpr DWORD kMusicIcon = FILE_ICON_AUDIO;
    static constexpr DWORD kNameIcon = FILE_ICON_FOLDER;

    /// The list posts its notifications, and those of 32901 and 32877, to `window`. An empty top folder
    /// lets the folder view go back to the storages.
    [[nodiscard]] bool Create(HWND window, HDC background, CQV_ID3Manage* library, std::u16string_view startDir,
                              std::u16string_view topDir);
    /// FILELIST_RECT; where the classes are a menu, the hidden column of class buttons left of the list
    /// is the list's room too.
    static RECT ListRect();
    /// A name as the list shows it: the library's "Unknown" in the user's language.
    static std::u16string ShownName(std::u16string_view name);
    /// The name that an item shows, as the library files it.
    static std::u16string OwnName(std::u16string_view shown);
    /// What the list calls each kind at its top level.
    void SetKindLabels(const std::array<std::u16string, BROWSE_KIND_NUM>& labels) { m_kindLabels = labels; }

    /// Shows a kind; the name is the play list or tag name, or the folder. True when an item was focused
    /// by `focusName`.
    bool FillList(UINT kind, bool redraw, std::u16string_view name = {}, std::u16string_view focusName = {});
    /// True when an entry was focused by `focusName`.
    bool FillFolderList(std::u16string_view dir, std::u16string_view focusName = {});
    /// Empty when nothing is focused.
    std::u16string GetFocItemPath(UINT kind) const;
    /// The folder view's focused entry, without a final backslash; a storage at the root is its own
    /// folder, whatever name it is shown by. Empty when nothing is focused.
    std::u16string GetFocEntryPath() const;
    /// The library index of the focused file.
    int GetFocFileIndex() const;
    /// The focused file's position among its name's files.
    int GetFocItemPos() const;
    bool OpenFocItem(UINT kind);
    /// True when the list changed; false at the top.
    bool GoBack(UINT kind);
    /// Removes an item of a view of one name's files whose entry has left the name: the positions of
    /// the entries after it move up.
    void RemoveNameEntry(int index);

    /// The text that the browser shows above the list.
    const std::u16string& GetTitle() const { return m_title; }
    bool IsSorted() const;

    std::vector<DWORD> m_FileIndexArray;
    std::vector<DWORD> m_ItemPosArray;
    std::u16string m_strCurDir;
    std::u16string m_strCurName;
    FILE_SORT_TYPE m_uSortType = FILE_SORT_BY_NAME;
    UINT m_uListLevel = LIST_LEVEL_TAG_FILES;
    UINT m_uFolderCount = 0;

private:
    /// Adds an item, and where the list is sorted, its library entries; gives its place.
    int AddEntry(std::u16string_view text, DWORD icon, DWORD fileIndex, DWORD position);
    int FindText(std::u16string_view text, bool ignoreCase) const;
    /// What the list says while it has nothing to show at its level, and how to fill it.
    void SayWhatAnEmptyListLacks();
    void Notify(UINT message) const;

    HWND m_hWnd = 0;
    /// The folder view's entries by their own names, which the root shows as storage names.
    std::vector<std::u16string> m_entryNames;
    CQV_ID3Manage* m_pID3Manage = nullptr;
    std::u16string m_strTopDir;
    std::array<std::u16string, BROWSE_KIND_NUM> m_kindLabels;
    std::u16string m_title;
};
