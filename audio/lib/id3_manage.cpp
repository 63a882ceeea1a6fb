// Loading, scanning and looking up.
#include "audio/lib/id3_manage.h"

#include "audio/lib/library_file.h"
#include "core/util/log.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace {

constexpr std::pair<std::u16string MUSIC_ID3_INFO::*, MUSIC_CLASSIFY_LIST MusicCatalogue::*> kTagLists[] = {
    {&MUSIC_ID3_INFO::artist, &MusicCatalogue::m_ArtistList},
    {&MUSIC_ID3_INFO::album, &MusicCatalogue::m_AlbumList},
    {&MUSIC_ID3_INFO::genre, &MusicCatalogue::m_GenreList},
    {&MUSIC_ID3_INFO::year, &MusicCatalogue::m_YearList},
};

/// The indexes of a list's paths by the path, in one flat table: a scan looks up every song it meets and adds every
/// new one, which a table of nodes pays for with an allocation each.
class PathTable {
public:
    explicit PathTable(const std::vector<std::u16string>& paths) : m_paths(paths) {}

    /// Makes room for as many paths without growing.
    void Reserve(std::size_t count) { Grow(std::bit_ceil(std::max<std::size_t>(16, 2 * count))); }

    std::optional<std::size_t> Find(std::u16string_view path) const
    {
        const std::size_t at = Probe(path, Hash(path));
        return m_slots[at].index != 0 ? std::optional(m_slots[at].index - 1) : std::nullopt;
    }

    /// Adds the path at the index unless the path is there already.
    void Add(std::size_t index)
    {
        if (2 * (m_count + 1) > m_slots.size())
            Grow(2 * m_slots.size());
        const std::u16string_view path = m_paths[index];
        const std::uint32_t hash = Hash(path);
        Slot& slot = m_slots[Probe(path, hash)];
        if (slot.index != 0)
            return;
        slot = {.index = static_cast<std::uint32_t>(index + 1), .hash = hash};
        ++m_count;
    }

private:
    struct Slot {
        /// One past the path's index; none for an empty slot.
        std::uint32_t index = 0;
        std::uint32_t hash = 0;
    };

    static std::uint32_t Hash(std::u16string_view path)
    {
        return static_cast<std::uint32_t>(std::hash<std::u16string_view>{}(path));
    }

    /// The slot that holds the path, or the empty one where it would go.
    std::size_t Probe(std::u16string_view path, std::uint32_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.index == 0 || (slot.hash == hash && m_paths[slot.index - 1] == path))
                return at;
        }
    }

    void Grow(std::size_t size)
    {
        if (size <= m_slots.size())
            return;
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size));
        const std::size_t mask = size - 1;
        for (const Slot& slot : old) {
            if (slot.index == 0)
                continue;
            std::size_t at = slot.hash & mask;
            while (m_slots[at].index != 0)
                at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }

    const std::vector<std::u16string>& m_paths;
    std::vector<Slot> m_slots = std::vector<Slot>(16);
    std::size_t m_count = 0;
};

} // namespace

struct CQV_ID3Manage::Scan {
    /// The library's own paths, found by their index in its list.
    PathTable indexOfPath;
    /// For each file of the library.
    std::vector<bool> found;
    /// The songs met since the present root began.
    std::size_t m_uRansackCount = 0;
    /// Each tag list's entry that the latest song went to: songs side by side mostly share them.
    std::array<MUSIC_CLASSIFY_LIST::iterator, std::size(kTagLists)> latest;
    bool anyLatest = false;
};

bool CQV_ID3Manage::InitMusciLibrary(const MUSIC_DIR_LIST& folders, MusicTest isMusicFile)
{
    m_DirList = folders;
    m_pfnIsMusicFile = std::move(isMusicFile);

    const auto file = qv::ReadWholeFile(m_DirList.strLibFile);
    if (!file) {
        qv::Log("CQV_ID3Manage::InitMusciLibrary: Can't open %s!\r\n", m_DirList.strLibFile);
        return false;
    }
    auto catalogue = DeserializeTags(*file);
    if (catalogue)
        m_catalogue = std::move(*catalogue);
    return catalogue.has_value();
}

bool CQV_ID3Manage::SaveMusicLibaray() const
{
    if (qv::ReplaceFile(m_DirList.strLibFile, SerializeTags(m_catalogue)))
        return true;
    qv::Log("CQV_ID3Manage::SaveMusicLibaray: Can't create %s!\r\n", m_DirList.strLibFile);
    return false;
}

bool CQV_ID3Manage::CreateLibrary(bool save)
{
    if (!qv::File(m_DirList.strLibFile, qv::File::Mode::Create)) {
        qv::Log("CQV_ID3Manage::CreateLibrary: Can't create %s!\r\n", m_DirList.strLibFile);
        return false;
    }
    ClearLibrary();
    Update("CreateLibrary", save);
    return true;
}

bool CQV_ID3Manage::ManualUpdateLibrary(bool save)
{
    ClearLibrary();
    Update("ManualUpdateLibrary", save);
    return true;
}

bool CQV_ID3Manage::AutoUpdateLibrary(bool save)
{
    Update("AutoUpdateLibrary", save);
    return true;
}

void CQV_ID3Manage::Update(std::string_view operation, bool save)
{
    qv::Log("CQV_ID3Manage::%s: Begin at Tick = %d\r\n", operation, GetTickCount());
    Scan scan{.indexOfPath = PathTable(m_catalogue.m_TotalFileList), .found = std::vector<bool>(GetCount())};
    const std::array<const std::u16string*, 2> roots = {&m_DirList.strMusicDir1, &m_DirList.strMusicDir2};
    // Each root adds at most its share, so the list's paths never move while the scan adds.
    m_catalogue.m_TotalFileList.reserve(GetCount() + roots.size() * MusicCatalogue::kMostFilesEach);
    scan.indexOfPath.Reserve(GetCount());
    for (std::size_t index = 0; index < GetCount(); ++index)
        scan.indexOfPath.Add(index);

    for (const std::u16string* each : roots) {
        const std::u16string& root = *each;
        scan.m_uRansackCount = 0;
        if (!root.empty())
            RansackFileList(root, scan);
    }
    if (std::count(scan.found.begin(), scan.found.end(), false) != 0)
        UpdateMusicLBWithFileDel(scan.found);
    m_catalogue.m_TotalFileList.shrink_to_fit();
    qv::Log("CQV_ID3Manage::%s: End at Tick = %d\r\n", operation, GetTickCount());

    if (save)
        SaveMusicLibaray();
}

/// A song that the library does not hold yet.
struct CQV_ID3Manage::NewSong {
    std::u16string path;
    TAG_TYPE type = TAG_TYPE_ALL;
    /// Only names with a character that stands for bad bytes can be given twice in a folder.
    bool mayRepeat = false;
    /// Reading its tags opens it.
    bool opens = false;
};

void CQV_ID3Manage::RansackFileList(const std::u16string& folder, Scan& scan)
{
    if (folder == m_DirList.strSkipDir)
        return;
    const auto entries = qv::FindNames(folder + u'*');
    if (!entries.empty() && GetLastError() != ERROR_NO_MORE_FILES)
        qv::Log("CQV_ID3Manage::RansackFileList: FindNextFile() return error: %u\r\n", GetLastError());

    std::vector<NewSong> songs;
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (entry->isFolder) {
            RansackFileList(folder + entry->name + u'\\', scan);
            ++entry;
            continue;
        }
        // The files up to the next folder: the new songs among them are read together.
        bool full = false;
        songs.clear();
        for (; entry != entries.end() && !entry->isFolder; ++entry) {
            if (!m_pfnIsMusicFile || !m_pfnIsMusicFile(entry->name))
                continue;
            if ((full = ++scan.m_uRansackCount > MusicCatalogue::kMostFilesEach))
                break;
            std::u16string path = folder + entry->name;
            if (const auto known = scan.indexOfPath.Find(path)) {
                scan.found[*known] = true;
                continue;
            }
            const bool mayRepeat = entry->name.find(qv::kReplacementCharacter) != std::u16string::npos;
            const TAG_TYPE type = TypeOfSong(path);
            songs.push_back({std::move(path), type, mayRepeat, HasTagsToRead(type)});
        }
        AddSongs(songs, scan);
        if (full)
            return;
    }
}

void CQV_ID3Manage::AddSongs(std::vector<NewSong>& songs, Scan& scan)
{
    // Opened a few at a time, which asks the host less often whether their folder has moved.
    constexpr std::size_t kOpenedTogether = 32;
    std::vector<std::u16string_view> opening;
    for (std::size_t first = 0; first < songs.size(); first += kOpenedTogether) {
        const std::span batch = std::span(songs).subspan(first, std::min(kOpenedTogether, songs.size() - first));
        opening.clear();
        for (const NewSong& song : batch) {
            if (song.opens)
                opening.push_back(song.path);
        }
        std::vector<qv::File> opened = qv::File::OpenEach(opening);
        auto file = opened.begin();
        for (NewSong& song : batch) {
            qv::File own = song.opens ? std::move(*file++) : qv::File();
            if (song.mayRepeat) {
                if (const auto known = scan.indexOfPath.Find(song.path)) {
                    scan.found[*known] = true;
                    continue;
                }
            }
            // A song whose tags the storage failed to give is left for the next scan to read again, rather than
            // kept for good under names that are not its own.
            MUSIC_ID3_INFO info;
            bool unreadable = false;
            const bool tagged = ReadTags(song.path, song.type, std::move(own), info, &unreadable);
            if (unreadable)
                continue;
            const std::size_t index = GetCount();
            m_catalogue.m_TotalFileList.push_back(std::move(song.path));
            scan.indexOfPath.Add(index);
            scan.found.push_back(true);
            if (tagged)
                FileAdd2ClassifyFileList(info, scan);
        }
    }
}

void CQV_ID3Manage::FileAdd2ClassifyFileList(const MUSIC_ID3_INFO& info, Scan& scan)
{
    for (std::size_t i = 0; i < std::size(kTagLists); ++i) {
        const auto& [tag, list] = kTagLists[i];
        auto& entry = scan.latest[i];
        if (!scan.anyLatest || entry->first != info.*tag)
            entry = (m_catalogue.*list).try_emplace(info.*tag).first;
        entry->second.push_back(GetCount() - 1);
    }
    scan.anyLatest = true;
}

void CQV_ID3Manage::UpdateMusicLBWithFileDel(const std::vector<bool>& kept)
{
    std::vector<std::u16string> paths;
    std::vector<DWORD> newIndex;
    for (std::size_t index = 0; index < kept.size(); ++index) {
        newIndex.push_back(static_cast<DWORD>(paths.size()));
        if (kept[index])
            paths.push_back(std::move(m_catalogue.m_TotalFileList[index]));
    }
    m_catalogue.m_TotalFileList = std::move(paths);

    for (const auto list : MusicCatalogue::kLists) {
        for (auto& [name, indexes] : m_catalogue.*list) {
            std::erase_if(indexes, [&](DWORD index) { return !kept[index]; });
            for (DWORD& index : indexes)
                index = newIndex[index];
        }
        std::erase_if(m_catalogue.*list, [](const auto& entry) { return entry.second.empty(); });
    }
}

const MUSIC_CLASSIFY_LIST& CQV_ID3Manage::GetClassifyList(MUSIC_MNG_TYPE type) const
{
    if (type == MUSIC_MNG_PLAYLIST)
        return m_catalogue.m_PlayList;
    const bool known = type >= MUSIC_MNG_ARTIST && type <= MUSIC_MNG_YEAR;
    return m_catalogue.*kTagLists[known ? type - MUSIC_MNG_ARTIST : 0].second;
}

std::u16string CQV_ID3Manage::GetFileNameFromTotalFileList(DWORD index) const
{
    return index < GetCount() ? GetAllFileList()[index] : u"";
}

int CQV_ID3Manage::GetFileIndexInTotalFileList(std::u16string_view path) const
{
    const auto found = std::ranges::find(GetAllFileList(), path);
    return found == GetAllFileList().end() ? kNotListed : static_cast<int>(found - GetAllFileList().begin());
}

std::u16string CQV_ID3Manage::GetFileFullNameWithClassifyIndex(MUSIC_MNG_TYPE type, std::u16string_view name,
                                                               DWORD position) const
{
    const MUSIC_CLASSIFY_LIST& list = GetClassifyList(type);
    const auto entry = list.find(name);
    if (type < MUSIC_MNG_PLAYLIST || type > MUSIC_MNG_YEAR || entry == list.end() || position >= entry->second.size())
        return {};
    return GetFileNameFromTotalFileList(entry->second[position]);
}

bool CQV_ID3Manage::GetID3InfoFromLibrary(std::u16string_view path, MUSIC_ID3_INFO& info) const
{
    CleanID3Info(info);
    const int index = GetFileIndexInTotalFileList(path);
    if (index == kNotListed)
        return false;
    for (const auto& [tag, list] : kTagLists) {
        const auto holdsFile = [index](const auto& entry) {
            return std::ranges::count(entry.second, static_cast<DWORD>(index)) != 0;
        };
        if (const auto entry = std::ranges::find_if(m_catalogue.*list, holdsFile); entry != (m_catalogue.*list).end()) {
            info.*tag = entry->first;
            info.flag = true;
        }
    }
    return info.flag;
}
