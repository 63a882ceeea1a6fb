/*
 * Fills one list control with the view of the library or disk that is asked for, and turns the
 * focused row back into a file, a position or a path. FillList is the centre: OpenFocItem and
 * GoBack work out the next name or folder and hand it over, and it resets the rows, title and
 * focus. Rows hold shown text, which may be sorted or translated, so parallel arrays keep library
 * indexes and positions, and m_entryNames keeps the real folder entries. Create has to come first,
 * then FillList, before the focus getters are of use. The owner window hears of changes through
 * posted messages.
 */
#include "audio/player/browser/music_lib_list.h"

#include "apppub/pub/app_config.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/pub_ui.h"
#include "audio/lib/id3_manage.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/player_messages.h"
#include "audio/player/player_state.h"
#include "core/state/core_param.h"
#include "core/util/file_name.h"
#include "platform/text/case.h"
#include "platform/window/message.h"

namespace {

constexpr DWORD kListMode = LISTCTRL_ICON_LEFT | LISTCTRL_CALLBACK_OFF | LISTCTRL_SCRBAR_ALWAYS;

// The library's types follow the browse kinds from the play lists on: BROWSE_PLAYLISTS, 1, gives 0
// and BROWSE_YEARS, 5, gives 4. Callers check IsNameKind first, since BROWSE_ALL_FILES, 0, would
// wrap round below zero.
MUSIC_MNG_TYPE TagType(UINT kind)
{
    return static_cast<MUSIC_MNG_TYPE>(kind - BROWSE_PLAYLISTS);
}

bool IsNameKind(UINT kind)
{
    return kind >= BROWSE_PLAYLISTS && kind <= BROWSE_YEARS;
}

std::u16string FileName(std::u16string_view path)
{
    return CQV_FileName::GetFileNameFromPath(path);
}

} // namespace

std::u16string CMusicLibList::ShownName(std::u16string_view name)
{
    return name == kUnknownName ? Core_GetPubText("PUBLIC", "UNKNOWN") : std::u16string(name);
}

// The way back from ShownName. A row's text has to pass through here before it is looked up in the
// library, whose key for unknown stays the same in every language.
std::u16string CMusicLibList::OwnName(std::u16string_view shown)
{
    return shown == ShownName(kUnknownName) ? std::u16string(kUnknownName) : std::u16string(shown);
}

// Read afresh on each call, while the index arrays are filled only when it was true. After the
// setting changes, the list has to be filled again before the focus getters index those arrays.
bool CMusicLibList::IsSorted() const
{
    return g_AppConfig.ADOPLY.SORT_ID3_LIST != 0;
}

RECT CMusicLibList::ListRect()
{
    const auto& layout = g_AdoPlyUI.ADOLST;
    RECT rect = layout.FILELIST_RECT.ToRect();
    // Only the left edge moves, so the list grows wider and keeps its right side: a list from 120
    // to 400 beside a column at 0 becomes 0 to 400.
    if (g_PubUI.COM.MULTI_MENU_LEVEL != 0 && layout.CLASSIFY_RECT.cx > 0 && layout.CLASSIFY_RECT.x < rect.left)
        rect.left = layout.CLASSIFY_RECT.x;
    return rect;
}

bool CMusicLibList::Create(HWND window, HDC background, CQV_ID3Manage* library, std::u16string_view startDir,
                           std::u16string_view topDir)
{
    m_hWnd = window;
    m_pID3Manage = library;
    m_uFolderCount = 0;
    m_strCurDir = startDir;
    // GoBack compares this with m_strCurDir exactly, so it needs the same spelling, final
    // separator included.
    m_strTopDir = topDir;
    if (!CQV_ListCtrl::Create(window, {.hBkgndDC = background, .Mode = kListMode, .Rect = ListRect()}))
        return false;
    AttachMessage(WM_ADOLST_LIST_NOTIFY);
    if (g_PubUI.COM.MULTI_MENU_LEVEL)
        DisableTurnPage();
    if (g_PubUI.COM.LONGPRESS_POPMENU)
        SetLongpressMsgID(WM_PUB_POP_MENU);
    return true;
}

void CMusicLibList::Notify(UINT message) const
{
    // Posted and not sent, so the window handles it after the running call has finished with the
    // list.
    PostMessage(m_hWnd, message);
}

// While sorted, row, file index and position go in at the same place. If rows A and C have file
// indexes 4 and 1, adding B with index 7 lands at 1 and makes the array 4, 7, 1. A negative place
// means no row was added, and the arrays stay as they were.
int CMusicLibList::AddEntry(std::u16string_view text, DWORD icon, DWORD fileIndex, DWORD position)
{
    // Unsorted rows get no array entries: the focus getters use the row number itself.
    if (!IsSorted()) {
        AddItem(text, icon);
        return GetTotalNumber() - 1;
    }
    const int at = AddItemAndSort(text, icon, /*keepFocus=*/false, /*ascending=*/true);
    if (at < 0)
        return at;
    m_FileIndexArray.insert(m_FileIndexArray.begin() + at, fileIndex);
    m_ItemPosArray.insert(m_ItemPosArray.begin() + at, position);
    return at;
}

// Gives the first row that matches, or -1. The rows hold shown text, so a library name has to go
// through ShownName before it is searched for.
int CMusicLibList::FindText(std::u16string_view text, bool ignoreCase) const
{
    if (text.empty())
        return -1;
    const auto& texts = GetTextList();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (ignoreCase ? qv::EqualsNoCase(texts[i], text) : texts[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

bool CMusicLibList::FillList(UINT kind, bool redraw, std::u16string_view name, std::u16string_view focusName)
{
    // The rows and the arrays that run parallel to them are emptied together, or a row would point
    // to the last view's file.
    RemoveAllItems();
    m_FileIndexArray.clear();
    m_ItemPosArray.clear();
    m_entryNames.clear();
    m_uFolderCount = 0;
    int focus = -1;

    if (kind == BROWSE_ALL_FILES) {
        for (DWORD i = 0; i < m_pID3Manage->GetCount(); ++i) {
            const std::u16string text = FileName(m_pID3Manage->GetFileNameByID(i));
            if (!text.empty())
                AddEntry(text, kMusicIcon, i, i);
        }
        focus = FindText(focusName, true);
        m_strCurName.clear();
        m_uListLevel = LIST_LEVEL_FILES;
        m_title = m_kindLabels[kind];
    } else if (kind == BROWSE_FOLDERS) {
        if (!name.empty())
            m_strCurDir = name;
        // FillFolderList overwrites m_strCurDir while it holds its argument as a view, so it is
        // given a copy.
        if (FillFolderList(std::u16string(m_strCurDir), focusName))
            focus = GetFocItemID();
        m_title = CQV_FileManage::GetIconBarString(m_strCurDir, g_InbuiltAppTitleList[APP_ID_ADOPLY].view());
        m_strCurName.clear();
    } else if (IsNameKind(kind) && !name.empty()) {
        const auto& names = m_pID3Manage->GetClassifyList(TagType(kind));
        if (const auto found = names.find(name); found != names.end()) {
            const auto& files = found->second;
            for (DWORD position = 0; position < files.size(); ++position) {
                const DWORD file = files[position];
                // Indexes past the end of the library are skipped, but the position still counts
                // them, so that a stored position is the one in the library's vector. With 10
                // files in the library and a name holding 3, 99 and 5, the sorted rows store
                // positions 0 and 2.
                if (file >= m_pID3Manage->GetCount())
                    continue;
                const std::u16string text = FileName(m_pID3Manage->GetFileNameByID(file));
                if (!text.empty())
                    AddEntry(text, kMusicIcon, file, position);
            }
        }
        focus = FindText(focusName, true);
        m_strCurName = name;
        m_uListLevel = kind == BROWSE_PLAYLISTS ? LIST_LEVEL_PLAYLIST_FILES : LIST_LEVEL_TAG_FILES;
        m_title = ShownName(m_strCurName);
    } else if (IsNameKind(kind)) {
        // A name stands for no single file, so both values are 0; name rows are looked up by their
        // text.
        for (const auto& [entry, files] : m_pID3Manage->GetClassifyList(TagType(kind)))
            AddEntry(ShownName(entry), kNameIcon, 0, 0);
        // m_strCurName still holds the name whose files were shown, so going back lands on that
        // name. It has to be read before it is cleared below.
        focus = m_strCurName.empty() ? -1 : FindText(ShownName(m_strCurName), false);
        m_strCurName.clear();
        m_uListLevel = kind == BROWSE_PLAYLISTS ? LIST_LEVEL_PLAYLIST_NAMES : LIST_LEVEL_TAG_NAMES;
        m_title = m_kindLabels[kind];
    }

    SayWhatAnEmptyListLacks();
    // Without a match the first row takes the focus, while the result still tells that nothing was
    // found.
    SetFocItem(std::max(focus, 0));
    if (redraw)
        Update();
    Notify(WM_ADOLST_UPDATE_INFO);
    return focus >= 0;
}

void CMusicLibList::SayWhatAnEmptyListLacks()
{
    // The key also gives the second text: PLAY_LIST reads PLAY_LIST and PLAY_LIST_HOW. Levels
    // other than the two of the play lists share SONGS.
    const std::string_view key = m_uListLevel == LIST_LEVEL_PLAYLIST_NAMES   ? "PLAY_LISTS"
                                 : m_uListLevel == LIST_LEVEL_PLAYLIST_FILES ? "PLAY_LIST"
                                                                             : "SONGS";
    const auto text = [](std::string_view name) { return g_AdoPlyLangIni.ReadText("EMPTY_LIST", name); };
    SetEmptyText(text(key), text(std::string(key) + "_HOW"));
}

// Rows keep the order in which the entries were loaded, whatever IsSorted says, and row i belongs
// to m_entryNames[i]. The focus is searched among the entries' own names, since the root may show
// others.
bool CMusicLibList::FillFolderList(std::u16string_view dir, std::u16string_view focusName)
{
    m_strCurDir = CQV_FileManage::GetLegalDir(dir, focusName.empty());
    RemoveAllItems();
    CQV_FileManage entries;
    entries.Load(m_strCurDir + u"*.*", FILE_TYPE_AUDIO, m_uSortType);
    const bool atRoot = CQV_FileManage::IsRootDir(m_strCurDir);
    int focus = -1;
    m_entryNames.clear();
    for (int i = 0; i < entries.GetCount(); ++i) {
        const std::u16string name = entries.GetFileNameByID(i);
        if (focus < 0 && !focusName.empty() && qv::EqualsNoCase(name, focusName))
            focus = i;
        AddItem(atRoot ? CQV_FileManage::ReplaceUserDriverName(name) : name, entries.GetFileTypeIconByID(i));
        m_entryNames.push_back(name);
    }
    SetFocItem(std::max(focus, 0));
    m_uFolderCount = static_cast<UINT>(entries.GetFolderCount());
    return focus >= 0;
}

int CMusicLibList::GetFocFileIndex() const
{
    if (!HasFocItem())
        return -1;
    const int focus = GetFocItemID();
    // Taking the row as the index fits the view of all files. For the files of one name callers go
    // by GetFocItemPos instead.
    return IsSorted() ? static_cast<int>(m_FileIndexArray[focus]) : focus;
}

int CMusicLibList::GetFocItemPos() const
{
    if (!HasFocItem())
        return -1;
    const int focus = GetFocItemID();
    return IsSorted() ? static_cast<int>(m_ItemPosArray[focus]) : focus;
}

std::u16string CMusicLibList::GetFocItemPath(UINT kind) const
{
    if (kind == BROWSE_ALL_FILES) {
        const int file = GetFocFileIndex();
        return file < 0 ? std::u16string() : m_pID3Manage->GetFileNameFromTotalFileList(file);
    }
    if (kind == BROWSE_FOLDERS) {
        std::u16string path = GetFocEntryPath();
        // The separator marks a folder, and lets a caller join a search pattern or a file name
        // directly.
        if (!path.empty() && m_uListLevel == LIST_LEVEL_FOLDER)
            path += CQV_FileName::kSeparator;
        return path;
    }
    if (IsNameKind(kind)) {
        const int position = GetFocItemPos();
        return position < 0 ? std::u16string()
                            : m_pID3Manage->GetFileFullNameWithClassifyIndex(TagType(kind), m_strCurName, position);
    }
    return {};
}

std::u16string CMusicLibList::GetFocEntryPath() const
{
    if (!HasFocItem())
        return {};
    const std::u16string text = GetFocItemText();
    // At the root a row may show the user's name for a storage, which is no path, so the two
    // storages are matched by that name and replaced by their real folders.
    if (CQV_FileManage::IsRootDir(m_strCurDir)) {
        for (const auto& [name, dir] : {std::pair{g_AppConfig.NAND_NAME.view(), NAND_FLASH_DIR},
                                        std::pair{g_AppConfig.SD_NAME.view(), SD_CARD_DIR}}) {
            if (text == name) {
                std::u16string root = CQV_Pub::GetAppDir(dir);
                // OpenFocItem, GetFocItemPath and AddFocused add the separator themselves, so it
                // is taken off here to avoid doubling it.
                if (root.ends_with(CQV_FileName::kSeparator))
                    root.pop_back();
                return root;
            }
        }
    }
    const auto focus = static_cast<std::size_t>(GetFocItemID());
    return m_strCurDir + (focus < m_entryNames.size() ? m_entryNames[focus] : text);
}

bool CMusicLibList::OpenFocItem(UINT kind)
{
    const std::u16string text = HasFocItem() ? GetFocItemText() : std::u16string();
    switch (m_uListLevel) {
    case LIST_LEVEL_FOLDER:
        if (text.empty())
            return false;
        m_strCurDir = GetFocEntryPath() + CQV_FileName::kSeparator;
        FillList(kind, true, m_strCurDir);
        break;
    case LIST_LEVEL_PLAYLIST_NAMES:
    case LIST_LEVEL_TAG_NAMES:
        if (text.empty())
            return false;
        // Rows show the translated word for unknown; OwnName gives the key under which FillList
        // finds the files.
        FillList(kind, true, OwnName(text));
        break;
    default:
        // A focused file has nothing to open in the list, so the window is asked to play it.
        Notify(WM_ADOLST_PLAY_FOCUSED);
        break;
    }
    Notify(WM_ADOLST_UPDATE_TITLE);
    return false;
}

bool CMusicLibList::GoBack(UINT kind)
{
    switch (m_uListLevel) {
    case LIST_LEVEL_FILES:
    case LIST_LEVEL_FOLDER: {
        if (kind == BROWSE_ALL_FILES)
            return false;
        if (kind != BROWSE_FOLDERS) {
            FillList(kind, true);
            return true;
        }
        // With a top folder set, the way up ends there; otherwise it ends at the root.
        const bool atTop = m_strTopDir.empty() ? CQV_FileManage::IsRootDir(m_strCurDir) : m_strCurDir == m_strTopDir;
        if (atTop)
            return false;
        const std::u16string dir = m_strCurDir.substr(0, m_strCurDir.size() - 1);
        const std::size_t cut = dir.rfind(CQV_FileName::kSeparator);
        const std::u16string parent = dir.substr(0, cut + 1);
        // When no separator is left, cut + 1 wraps to 0 and the parent is empty, so the root is
        // shown instead.
        FillList(BROWSE_FOLDERS, true, parent.empty() ? std::u16string(1, CQV_FileName::kSeparator) : parent,
                 dir.substr(cut + 1));
        return true;
    }
    case LIST_LEVEL_PLAYLIST_FILES:
    case LIST_LEVEL_TAG_FILES:
        FillList(kind, true);
        return true;
    default:
        return false;
    }
}

void CMusicLibList::RemoveNameEntry(int index)
{
    if (IsSorted() && index >= 0 && static_cast<std::size_t>(index) < m_ItemPosArray.size()) {
        const DWORD removed = m_ItemPosArray[index];
        m_ItemPosArray.erase(m_ItemPosArray.begin() + index);
        m_FileIndexArray.erase(m_FileIndexArray.begin() + index);
        // Closes the gap that the library closed in its own vector. With positions 2, 0, 1,
        // removing row 1 takes out position 0 and leaves 1, 0. File indexes stay, as the file is
        // still in the library.
        for (DWORD& position : m_ItemPosArray) {
            if (position > removed)
                --position;
        }
    }
    RemoveItem(index);
}
