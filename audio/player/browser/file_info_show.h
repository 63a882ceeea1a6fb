// The box beside the browser's list that tells about its focused entry: a song's tags, a folder's
// numbers of folders and files, or how many songs a name holds.
#pragma once

#include "platform/types.h"

#include <array>
#include <string>
#include <vector>

class CMusicLibList;
class CQV_ID3Manage;

class CFileInfoShow {
public:
    [[nodiscard]] bool Init(CQV_ID3Manage* library, CMusicLibList* list);
    /// The layout gives it room.
    bool HasBox() const { return m_rcBox.Width() > 0 && m_rcBox.Height() > 0; }
    /// True when it found what it looked for: a song's tags, or a name in its list.
    bool GetFocItemInfo(UINT kind);
    bool GetNameInfo(int type, std::u16string_view name);
    void GetFolderInfo(std::u16string_view folder);
    /// The box's lines for what GetFocItemInfo found.
    std::vector<std::u16string> Lines() const;
    /// Over the box's part of the background.
    void Draw(HDC dc, HDC background) const;

    DWORD m_uSongNum = 0;
    std::u16string m_strName;
    RECT m_rcBox{};
    std::array<std::u16string, 4> m_ID3Text; ///< artist, album, genre, year
    bool m_bID3Valid = false;
    DWORD m_uFolderNum = 0;
    DWORD m_uFileNum = 0;

private:
    CQV_ID3Manage* m_pID3Manage = nullptr;
    CMusicLibList* m_pFileListMng = nullptr;
};
