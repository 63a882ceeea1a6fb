/*
 * Collects facts about the entry that the list has focused and paints them as rows of text over a
 * copy of the window's background. Init has to come first, as it sets the library, the list and
 * the box. GetFocItemInfo then asks the library or the disk and leaves the answer in the members,
 * so it has to run again when the focus or the level changes. Lines turns those members into
 * captioned text, choosing by the list's level at that moment, and Draw paints what Lines returns.
 */
#include "audio/player/browser/file_info_show.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "audio/lib/id3_manage.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/browser/music_lib_list.h"
#include "audio/player/player_state.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/kernel/error.h"
#include "platform/storage/file_system.h"

namespace {

std::u16string Counted(std::u16string_view label, DWORD count)
{
    return CQV_FileManage::GetCaptionedText(label, qv::Format(u"%d", count));
}

} // namespace

bool CFileInfoShow::Init(CQV_ID3Manage* library, CMusicLibList* list)
{
    m_pID3Manage = library;
    m_pFileListMng = list;
    m_rcBox = g_AdoPlyUI.ADOLST.FILEINFO_RECT.ToRect();
    return true;
}

bool CFileInfoShow::GetFocItemInfo(UINT kind)
{
    switch (m_pFileListMng->m_uListLevel) {
    case LIST_LEVEL_FILES:
    case LIST_LEVEL_PLAYLIST_FILES:
    case LIST_LEVEL_TAG_FILES: {
        MUSIC_ID3_INFO tags;
        // The result is kept as well as returned, because Lines leaves the box blank for a song
        // whose tags were not found.
        m_bID3Valid = m_pID3Manage->GetID3InfoFromLibrary(m_pFileListMng->GetFocItemPath(kind), tags);
        m_ID3Text = {tags.artist, tags.album, tags.genre, tags.year};
        return m_bID3Valid;
    }
    case LIST_LEVEL_FOLDER:
        GetFolderInfo(m_pFileListMng->GetFocItemPath(kind));
        // False is no sign of failure here: the two counts are filled, and Lines shows them by
        // level without asking for this result.
        return false;
    case LIST_LEVEL_PLAYLIST_NAMES:
    case LIST_LEVEL_TAG_NAMES:
        // The library's types count from the play lists, so BROWSE_ALBUMS, 3, becomes type 2. The
        // row's text is turned back into the library's own name, the key that GetNameInfo looks
        // up.
        return GetNameInfo(static_cast<int>(kind) - BROWSE_PLAYLISTS,
                           m_pFileListMng->HasFocItem() ? CMusicLibList::OwnName(m_pFileListMng->GetFocItemText())
                                                        : std::u16string());
    default:
        return false;
    }
}

bool CFileInfoShow::GetNameInfo(int type, std::u16string_view name)
{
    // Cleared before the search, so that a name the library does not hold shows 0 songs and not
    // the count of the last one.
    m_uSongNum = 0;
    m_strName = name;
    const auto& names = m_pID3Manage->GetClassifyList(static_cast<MUSIC_MNG_TYPE>(type));
    const auto found = names.find(name);
    if (found == names.end())
        return false;
    m_uSongNum = static_cast<DWORD>(found->second.size());
    return true;
}

void CFileInfoShow::GetFolderInfo(std::u16string_view folder)
{
    m_uFolderNum = 0;
    m_uFileNum = 0;
    // The pattern is joined on directly, so the folder has to end in a separator, as
    // GetFocItemPath gives it for a folder entry.
    const std::vector<qv::FileInfo> entries = qv::FindFiles(std::u16string(folder) + u"*.*");
    // Read at once, before another call can replace it. ERROR_NO_MORE_FILES is the normal end of a
    // search; with no entries and another error, both counts stay 0.
    const DWORD error = GetLastError();
    if (!qv::Succeeded(!entries.empty() || error == ERROR_NO_MORE_FILES,
                       "CFileInfoShow::GetFolderInfo:Error: FindFirstFile Failed!\r\n")) {
        return;
    }
    for (const qv::FileInfo& entry : entries)
        ++(entry.IsFolder() ? m_uFolderNum : m_uFileNum);
    if (error != ERROR_NO_MORE_FILES)
        qv::Log("CFileInfoShow::GetFolderInfo:FindNextFile error. Error is %u\r\n", error);
}

std::vector<std::u16string> CFileInfoShow::Lines() const
{
    // Beside an empty list the box says nothing, rather than counting what is not there.
    if (!m_pFileListMng->HasFocItem())
        return {};
    switch (m_pFileListMng->m_uListLevel) {
    case LIST_LEVEL_FILES:
    case LIST_LEVEL_PLAYLIST_FILES:
    case LIST_LEVEL_TAG_FILES: {
        if (!m_bID3Valid)
            return {};
        // Each value has its caption, so that a row of "Unknown" still tells which tags are missing.
        std::vector<std::u16string> lines;
        // One index picks both the caption and the value, so kTagCaptionKeys has to keep the order
        // of m_ID3Text.
        for (std::size_t i = 0; i < m_ID3Text.size(); ++i)
            lines.push_back(CQV_FileManage::GetCaptionedText(g_AdoPlyLangIni.ReadText("ADOPLY", kTagCaptionKeys[i]),
                                                             CMusicLibList::ShownName(m_ID3Text[i])));
        return lines;
    }
    case LIST_LEVEL_FOLDER:
        return {Counted(Core_GetPubText("FILE", "FOLDER"), m_uFolderNum),
                Counted(Core_GetPubText("FILE", "FILE"), m_uFileNum)};
    case LIST_LEVEL_PLAYLIST_NAMES:
    case LIST_LEVEL_TAG_NAMES:
        return {CMusicLibList::ShownName(m_strName),
                Counted(g_AdoPlyLangIni.ReadText("ADOPLY", "SONG_NUM"), m_uSongNum)};
    default:
        return {};
    }
}

void CFileInfoShow::Draw(HDC dc, HDC background) const
{
    if (m_rcBox.Width() <= 0)
        return;
    // The text is drawn transparent, so without this copy the last entry's rows would show through
    // the new ones.
    BitBlt(dc, m_rcBox.left, m_rcBox.top, m_rcBox.Width(), m_rcBox.Height(), background, m_rcBox.left, m_rcBox.top);

    const auto& layout = g_AdoPlyUI.ADOLST;
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(g_pCoreUI->FONT.DEF_FONT_SIZE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, CQV_Pub::GetSysColor(layout.FILEINFO_CL));
    // The rectangle of one row, moved down after each line. With the box's top at 100, a margin of
    // 5 and rows of 20, the first row takes 105 to 125 and the second 125 to 145.
    RECT line{m_rcBox.left + layout.FILEINFO_MARGIN.cx, m_rcBox.top + layout.FILEINFO_MARGIN.cy,
              m_rcBox.right - layout.FILEINFO_MARGIN.cx,
              m_rcBox.top + layout.FILEINFO_MARGIN.cy + layout.FILEINFO_ITEM_CY};
    for (const std::u16string& text : Lines()) {
        // A tag longer than the box ends in an ellipsis rather than in half a letter.
        DrawText(dc, text, line, DT_VCENTER | DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
        line = line.Offset(0, layout.FILEINFO_ITEM_CY);
    }
}
