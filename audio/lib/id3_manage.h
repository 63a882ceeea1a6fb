// The music library: the songs under two folders, filed by artist, album, genre and year, and the user's
// play lists. Lists refer to a song by its index among the files. Nothing is saved unless asked.
#pragma once

#include "audio/lib/music_types.h"
#include "audio/lib/tags/tag_items.h"
#include "platform/storage/file.h"

#include <functional>
#include <string_view>

class CQV_ID3Manage {
public:
    /// Gets a file's name without its folder.
    using MusicTest = std::function<bool(std::u16string_view name)>;
    static constexpr int kNotListed = -1;

    // ---- The library as a whole

    /// Takes the folders and the test, then loads the library file. False when that is missing or damaged.
    [[nodiscard]] bool InitMusciLibrary(const MUSIC_DIR_LIST& folders, MusicTest isMusicFile);
    bool IsLoaded() const { return !m_DirList.strLibFile.empty(); }
    bool SaveMusicLibaray() const;
    /// Empties the library file and scans from scratch. False, with nothing changed, when there can be no such file.
    [[nodiscard]] bool CreateLibrary(bool save);
    /// Scans from scratch, which loses the play lists.
    bool ManualUpdateLibrary(bool save);
    /// Adds the new songs and drops those that are gone; the play lists follow.
    bool AutoUpdateLibrary(bool save);
    /// Folders are never watched: changes are found by the updates above.
    bool EnableFolderWatcher(bool) { return true; }

    // ---- Looking up. What is not there gives an empty text.

    DWORD GetCount() const { return static_cast<DWORD>(m_catalogue.m_TotalFileList.size()); }
    const std::vector<std::u16string>& GetAllFileList() const { return m_catalogue.m_TotalFileList; }
    /// The artists for an unknown type.
    const MUSIC_CLASSIFY_LIST& GetClassifyList(MUSIC_MNG_TYPE type) const;
    std::u16string GetFileNameFromTotalFileList(DWORD index) const;
    std::u16string GetFileNameByID(DWORD index) const { return GetFileNameFromTotalFileList(index); }
    int GetFileIndexInTotalFileList(std::u16string_view path) const;
    std::u16string GetFileFullNameWithClassifyIndex(MUSIC_MNG_TYPE type, std::u16string_view name,
                                                    DWORD position) const;
    bool GetID3InfoFromLibrary(std::u16string_view path, MUSIC_ID3_INFO& info) const;

    // ---- Reading a song itself

    /// Whether the song is to be filed by these tags: an untagged Ogg, APE or FLAC file is, under "Unknown".
    /// `unreadable` tells that the storage failed to read the tags, so that what came is not the song's.
    bool GetID3InfoFromFile(std::u16string_view path, MUSIC_ID3_INFO& info, bool* unreadable = nullptr) const;
    static void CleanID3Info(MUSIC_ID3_INFO& info) { info = {}; }
    /// Writes the song's cover to `basePath` + `extension`, such as ".jpg". Also true without a cover, and
    /// then `extension` stays as it was.
    static bool GetAlbumPicture(std::u16string_view song, std::u16string_view basePath, std::u16string& extension);

    // ---- Play lists

    bool PlayListCreate(std::u16string_view name);
    bool PlayListDelete(std::u16string_view name);
    /// Also true when the file is in the list already.
    bool PlayListAddFile(std::u16string_view name, DWORD fileIndex);
    /// By its position in the play list.
    bool PlayListDelFile(std::u16string_view name, DWORD position);
    bool PlayListClearFiles(std::u16string_view name);
    bool PlayListClear();

    // ---- Files. The library follows only what has happened on the disk.

    /// Only a listed file. Play lists that are empty afterwards go too.
    bool FileDelete(std::u16string_view path);
    /// The library follows only a rename that the disk made: one that failed leaves the song at the path it has.
    bool FileRename(std::u16string_view oldPath, std::u16string_view newPath);

private:
    struct Scan;

    void ClearLibrary() { m_catalogue = {}; }
    void Update(std::string_view operation, bool save);
    void RansackFileList(const std::u16string& folder, Scan& scan);
    struct NewSong;
    /// Reads the new songs, given in their order, and adds each whose tags the storage gave.
    void AddSongs(std::vector<NewSong>& songs, Scan& scan);
    /// The same as GetID3InfoFromFile, for a song of the kind that its name gives, opened already where that kind has
    /// tags to read.
    bool ReadTags(std::u16string_view path, TAG_TYPE type, qv::File opened, MUSIC_ID3_INFO& info,
                  bool* unreadable) const;
    /// The kind of song that a file's name gives.
    static TAG_TYPE TypeOfSong(std::u16string_view path);
    /// Whether reading the tags of a song of the kind opens the file.
    static bool HasTagsToRead(TAG_TYPE type);
    void FileAdd2ClassifyFileList(const MUSIC_ID3_INFO& info, Scan& scan);
    /// Keeps the files whose flag is set.
    void UpdateMusicLBWithFileDel(const std::vector<bool>& kept);
    /// False when the old path is not listed.
    bool UpdateMusicLBWithFileRename(std::u16string_view oldPath, std::u16string_view newPath);
    std::vector<DWORD>* FindPlayList(std::u16string_view name);

    MUSIC_DIR_LIST m_DirList;
    MusicTest m_pfnIsMusicFile;
    MusicCatalogue m_catalogue;
};
