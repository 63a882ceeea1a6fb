// The records of the music library.
#pragma once

#include "platform/types.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// What the library files a song under when it does not know a tag.
inline constexpr std::u16string_view kUnknownName = u"Unknown";

/// The four tags by which the library files a song.
struct MUSIC_ID3_INFO {
    std::u16string artist;
    std::u16string album;
    std::u16string genre;
    std::u16string year;
    /// At least one of them is known; the others are then "Unknown".
    bool flag = false;
};

/// Folders end with a backslash, and may be empty.
struct MUSIC_DIR_LIST {
    std::u16string strLibFile;
    std::u16string strMusicDir1;
    std::u16string strMusicDir2;
    /// No scan enters it.
    std::u16string strSkipDir;
    /// Of single-byte tag text.
    UINT uCodePage = 0;
};

/// From a name to the indexes of its files, in the order in which they were added.
using MUSIC_CLASSIFY_LIST = std::map<std::u16string, std::vector<DWORD>, std::less<>>;

enum MUSIC_MNG_TYPE : int { MUSIC_MNG_PLAYLIST, MUSIC_MNG_ARTIST, MUSIC_MNG_ALBUM, MUSIC_MNG_GENRE, MUSIC_MNG_YEAR };

/// All that the library file holds. Every index is below the number of files.
struct MusicCatalogue {
    /// From each of the two music folders, and in each play list.
    static constexpr std::size_t kMostFilesEach = 5000;

    std::vector<std::u16string> m_TotalFileList;
    MUSIC_CLASSIFY_LIST m_ArtistList;
    MUSIC_CLASSIFY_LIST m_AlbumList;
    MUSIC_CLASSIFY_LIST m_GenreList;
    MUSIC_CLASSIFY_LIST m_YearList;
    MUSIC_CLASSIFY_LIST m_PlayList;

    /// In the order of the file.
    static constexpr std::array kLists = {&MusicCatalogue::m_ArtistList, &MusicCatalogue::m_AlbumList,
                                          &MusicCatalogue::m_GenreList, &MusicCatalogue::m_YearList,
                                          &MusicCatalogue::m_PlayList};
};
