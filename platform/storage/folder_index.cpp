#include "platform/storage/folder_index.h"

#include "platform/immortal.h"
#include "platform/kernel/device.h"
#include "platform/text/case.h"
#include "platform/text/unicode.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace qv::platform {

/// A remembered folder, held open for finding names in it. A child made by fork leaves its parent's alone.
class FolderHandle {
public:
    explicit FolderHandle(const std::string& path)
        : m_descriptor(open(path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)), m_owner(getpid())
    {
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle()
    {
        if (m_descriptor >= 0 && m_owner == getpid())
            close(m_descriptor);
    }

    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
    pid_t m_owner;
};

namespace {

/// Without word from the host, smaller folders are read at every miss. That is cheap, and unlike the
/// folder's time stamp it also shows a change within the same tick of the host's clock.
constexpr std::size_t kLargeFolder = 128;
constexpr std::size_t kMostRemembered = 64;
/// How long after its last change a file's metadata is remembered. The host stamps a change with a
/// clock that may lag a tick behind, and a file system may keep coarser times still, so that a
/// second change could keep the first one's time. A time with a fraction of a second comes from a
/// file system whose step, and the clock's tick, are well below the shorter wait; a time in whole
/// seconds may come from one that only keeps seconds.
constexpr std::int64_t kSettledNs = kNsPerSecond;
constexpr std::int64_t kSettledFineNs = 50'000'000;

constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

using Kind = EntryKind;

/// Lets a name be looked up without making a string of it.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// Lets a lower-case name be looked up without making a string of it.
struct LowerNameHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>{}(name); }
};

/// A name in lower case, in room that this thread reuses: good until its next call.
std::u16string_view InLowerCase(std::u16string_view name)
{
    thread_local std::u16string lower;
    lower.resize(name.size());
    std::ranges::transform(name, lower.begin(), [](char16_t unit) { return ToLower(unit); });
    return lower;
}

/// The same as ToLower(DeviceName(hostName)), in room that this thread reuses: good until its next call. Most names
/// are ASCII, and take no decoding.
std::u16string_view LowerDeviceName(std::string_view hostName)
{
    if (!std::ranges::all_of(hostName, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return InLowerCase(DeviceName(hostName));
    thread_local std::u16string lower;
    lower.resize(hostName.size());
    std::ranges::transform(hostName, lower.begin(), [](char c) {
        return c == '\\'              ? ToLower(kReplacementCharacter)
               : c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c - 'A' + 'a')
                                      : static_cast<char16_t>(c);
    });
    return lower;
}

struct Entry {
    Kind kind = Kind::Other;
    /// Differs after every change that the host tells of.
    std::uint64_t version = 0;
    std::optional<std::optional<StoredMetadata>> metadata;
    /// The file's change time when its metadata was read.
    std::int64_t metadataChangedNs = 0;
    /// Its place among the folder's names in the order of a search, while they stay sorted.
    mutable std::size_t sortedAt = 0;
};

struct Index {
    std::uint64_t inode = 0;
    std::shared_ptr<const FolderHandle> handle;
    /// The host's word on changes; -1 where only the time stamp tells.
    int watch = -1;
    std::int64_t stamp = 0;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries;

    using Named = std::pair<const std::string, Entry>;

    /// Where the entries lie, by their names, in one flat table: a name is found by one look into the table and one
    /// into its entry, where the table of nodes takes three or four, each far from the last, in a large folder.
    class Places {
    public:
        const Named* Find(std::string_view name, std::size_t hash) const
        {
            if (m_slots.empty())
                return nullptr;
            for (std::size_t at = hash & Mask();; at = (at + 1) & Mask()) {
                const Slot& slot = m_slots[at];
                if (!slot.named || (slot.hash == hash && slot.named->first == name))
                    return slot.named;
            }
        }

        /// For a name that is not there yet.
        void Add(const Named& named, std::size_t hash)
        {
            if (2 * (m_count + 1) > m_slots.size())
                Grow();
            Put({hash, &named});
            ++m_count;
        }

        /// For a name that is there.
        void Remove(const Named& named, std::size_t hash)
        {
            std::size_t hole = hash & Mask();
            while (m_slots[hole].named != &named)
                hole = (hole + 1) & Mask();
            // Each entry after it in the same run moves back into the hole, unless its own first slot lies between:
            // so that every entry can still be reached from its first slot without an empty one on the way.
            for (std::size_t at = (hole + 1) & Mask(); m_slots[at].named; at = (at + 1) & Mask()) {
                if (((at - (m_slots[at].hash & Mask())) & Mask()) >= ((at - hole) & Mask())) {
                    m_slots[hole] = m_slots[at];
                    hole = at;
                }
            }
            m_slots[hole] = {};
            --m_count;
        }

    private:
        struct Slot {
            std::size_t hash = 0;
            const Named* named = nullptr;
        };

        std::size_t Mask() const { return m_slots.size() - 1; }

        void Put(const Slot& slot)
        {
            std::size_t at = slot.hash & Mask();
            while (m_slots[at].named)
                at = (at + 1) & Mask();
            m_slots[at] = slot;
        }

        void Grow()
        {
            std::vector<Slot> old =
                std::exchange(m_slots, std::vector<Slot>(std::max<std::size_t>(16, 2 * m_slots.size())));
            for (const Slot& slot : old) {
                if (slot.named)
                    Put(slot);
            }
        }

        std::vector<Slot> m_slots;
        std::size_t m_count = 0;
    };

    Places places;

    /// The entries by their lower-case device names: a name stays where it is in the table for as long as it is there.
    std::unordered_multimap<std::u16string, const Named*, LowerNameHash, std::equal_to<>> spellings;

    /// In the order of a search, sorted once for as long as the folder stays as it is.
    const std::vector<const Named*>& Sorted() const
    {
        if (m_sorted.size() == entries.size())
            return m_sorted;
        std::vector<std::pair<std::u16string_view, const Named*>> keyed;
        keyed.reserve(entries.size());
        for (const auto& [lower, named] : spellings)
            keyed.emplace_back(lower, named);
        std::ranges::sort(keyed, [](const auto& a, const auto& b) {
            const int order = a.first.compare(b.first);
            return order != 0 ? order < 0 : a.second->first < b.second->first;
        });
        m_sorted.clear();
        for (const auto& [lower, named] : keyed) {
            named->second.sortedAt = m_sorted.size();
            m_sorted.push_back(named);
        }
        m_next = 0;
        return m_sorted;
    }

    void Add(std::string_view hostName, Kind kind)
    {
        static std::uint64_t versions = 0;
        auto entry = entries.find(hostName);
        const bool added = entry == entries.end();
        if (added)
            entry = entries.emplace(std::string(hostName), Entry{}).first;
        entry->second = {.kind = kind, .version = ++versions};
        if (added) {
            places.Add(*entry, NameHash{}(hostName));
            spellings.emplace(LowerDeviceName(hostName), &*entry);
            m_sorted.clear();
        }
    }

    void Remove(std::string_view hostName)
    {
        const auto entry = entries.find(hostName);
        if (entry == entries.end())
            return;
        m_sorted.clear();
        const auto [first, last] = spellings.equal_range(LowerDeviceName(hostName));
        const auto spelling = std::find_if(first, last, [&](const auto& named) { return named.second == &*entry; });
        if (spelling != last)
            spellings.erase(spelling);
        places.Remove(*entry, NameHash{}(hostName));
        entries.erase(entry);
    }

    /// The exact spelling where it is there; else, of two that differ only in case, always the same one.
    const Named* Find(std::u16string_view name, std::string_view exact = {}) const
    {
        // The files of a folder are mostly opened in the order that a search gave them, and the name after the last
        // one found takes no look into the table.
        const bool sorted = m_sorted.size() == entries.size();
        if (sorted && m_next < m_sorted.size() && m_sorted[m_next]->first == exact) {
            FetchNext();
            return m_sorted[m_next - 1];
        }
        if (const Named* same = places.Find(exact, NameHash{}(exact))) {
            if (sorted) {
                m_next = same->second.sortedAt;
                FetchNext();
            }
            return same;
        }
        const auto [first, last] = spellings.equal_range(InLowerCase(name));
        if (first == last)
            return nullptr;
        return std::min_element(first, last,
                                [](const auto& a, const auto& b) { return a.second->first < b.second->first; })
            ->second;
    }

    /// Some spelling of the name, where there is one: one look where Find may take two.
    const Named* FindAnySpelling(std::u16string_view name) const
    {
        const auto spelling = spellings.find(InLowerCase(name));
        return spelling == spellings.end() ? nullptr : spelling->second;
    }

    /// Moves on to the name after the last one found, and has its entry fetched while the file of the last one opens:
    /// a folder's entries lie all over the heap, and the host's work in between takes them out of the caches.
    void FetchNext() const
    {
        if (++m_next < m_sorted.size())
            __builtin_prefetch(m_sorted[m_next]);
    }

    /// What Sorted gives; emptied by every change.
    mutable std::vector<const Named*> m_sorted;
    /// Where in it the name after the last one found stands.
    mutable std::size_t m_next = 0;
};

/// The last way through remembered folders to a file's folder, so that the next file in the same folder is found
/// by its own name alone.
struct Walk {
    /// The folders' changes when it was taken; the way holds until they differ.
    std::uint64_t changes = 0;
    std::string volumeFolder;
    /// The names of the folders below the volume's.
    std::vector<std::u16string> names;
    const Index* folder = nullptr;
    std::string folderPath;

    bool Leads(const std::string& from, std::span<const std::u16string_view> way, std::uint64_t now) const
    {
        return folder && changes == now && volumeFolder == from && std::ranges::equal(names, way);
    }
};

/// The names of the device's home that this process follows, as the host has told of them.
struct HomeNames {
    std::string path;
    int watch = -1;
    std::unordered_map<std::string, bool, NameHash, std::equal_to<>> present;
};

struct Folders {
    std::mutex mutex;
    /// The host's channel of changes, once opened; -1 when the host has none for us.
    int notifier = -1;
    bool opened = false;
    static inline std::atomic<bool> forked = false;
    std::unordered_map<std::string, Index> indexes;
    std::unordered_map<int, std::string> watched;
    /// Counts every folder forgotten and every name that the host tells of outside the last walk's folder, each of
    /// which may send a walk elsewhere.
    std::uint64_t changes = 1;
    /// Counts every change that the host has told of, and every new start of the channel.
    std::uint64_t told = 0;
    Walk lastWalk;
    HomeNames home;

    Folders()
    {
        pthread_atfork(nullptr, nullptr, [] { forked = true; });
    }

    /// Opens the channel in this process; a child made by fork opens its own.
    bool Notified()
    {
        if (forked || !opened) {
            forked = false;
            ++changes;
            ++told;
            indexes.clear();
            watched.clear();
            home = {};
            // A child's copy of the parent's channel is left alone: it may be closed already, and its
            // number reused.
            opened = true;
            notifier = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        }
        return notifier >= 0;
    }

    void Forget(std::unordered_map<std::string, Index>::iterator index)
    {
        ++changes;
        if (index->second.watch >= 0 && index->second.watch == home.watch)
            home = {};
        if (index->second.watch >= 0) {
            inotify_rm_watch(notifier, index->second.watch);
            watched.erase(index->second.watch);
        }
        indexes.erase(index);
    }

    /// The folder and every folder in it, whose paths may now lead elsewhere.
    void ForgetTree(const std::string& folder)
    {
        for (auto index = indexes.begin(); index != indexes.end();) {
            const std::string& path = index->first;
            const bool inside =
                path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
            const auto next = std::next(index);
            if (inside)
                Forget(index);
            index = next;
        }
    }

    void ForgetAll()
    {
        while (!indexes.empty())
            Forget(indexes.begin());
        ForgetHome();
    }

    void ForgetHome()
    {
        if (home.watch >= 0 && !watched.contains(home.watch))
            inotify_rm_watch(notifier, home.watch);
        home = {};
    }

    /// What the host tells of the home's own names.
    void ApplyToHome(const inotify_event& event)
    {
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT))
            return ForgetHome();
        if (event.len == 0)
            return;
        if (const auto followed = home.present.find(std::string_view(event.name)); followed != home.present.end())
            followed->second = (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0;
    }

    void Apply(const inotify_event& event)
    {
        ++told;
        if (event.mask & IN_Q_OVERFLOW)
            return ForgetAll();
        if (event.wd == home.watch)
            ApplyToHome(event);
        const auto folder = watched.find(event.wd);
        if (folder == watched.end())
            return;
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT))
            return ForgetTree(std::string(folder->second));
        if (event.len == 0)
            return;
        const std::string_view name = event.name;
        Index& index = indexes.at(folder->second);
        // The last walk's own folder is looked into afresh by every walk that takes that way.
        if (&index != lastWalk.folder)
            ++changes;
        if (event.mask & (IN_DELETE | IN_MOVED_FROM)) {
            index.Remove(name);
            if (event.mask & IN_ISDIR)
                ForgetTree(std::string(folder->second).append(1, '/').append(name));
        } else if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
            // Only a listing tells a plain file from a link or a special file.
            index.Add(name, event.mask & IN_ISDIR ? Kind::Folder : Kind::Other);
        }
    }

    /// Brings every remembered folder up to date with what the host has told since.
    void Catch()
    {
        if (!Notified())
            return;
        alignas(inotify_event) std::array<char, 16384> buffer;
        // A read that left room for the longest event has taken all there was, so an empty channel costs one call.
        constexpr std::size_t kLongestEvent = sizeof(inotify_event) + NAME_MAX + 1;
        for (ssize_t size = static_cast<ssize_t>(buffer.size());
             static_cast<std::size_t>(size) + kLongestEvent > buffer.size()
             && (size = read(notifier, buffer.data(), buffer.size())) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                Apply(*event);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    /// The remembered folder, when it is still the one with that inode.
    Index* Known(const std::string& folder, const HostStatus& status)
    {
        const auto known = indexes.find(folder);
        if (known == indexes.end())
            return nullptr;
        const Index& index = known->second;
        if (index.inode == status.inode && (index.watch >= 0 || index.stamp == status.writtenNs))
            return &known->second;
        Forget(known);
        return nullptr;
    }

    /// Reads the folder and remembers it where that is worth it. Nothing when it cannot be read.
    /// The status is the folder's, from before.
    Index* Read(const std::string& folder, const HostStatus& status, Index& unkept)
    {
        Index index{.inode = status.inode};
        if (Notified()) {
            RememberWayTo(folder);
            if (const auto known = indexes.find(folder); known != indexes.end())
                Forget(known);
            if (indexes.size() >= kMostRemembered)
                ForgetAll();
            // Watched first, so that no change between the reading and the watching goes untold.
            index.watch = inotify_add_watch(notifier, folder.c_str(), kChanges | IN_ONLYDIR | IN_DONT_FOLLOW);
        }
        if (index.watch >= 0) {
            // The same folder, remembered by a path that is out of date: the new index takes its watch.
            if (const auto other = watched.find(index.watch); other != watched.end()) {
                ++changes;
                indexes.erase(other->second);
                watched.erase(other);
            }
            index.handle = std::make_shared<const FolderHandle>(folder);
            if (!ReadEntries(folder, index)) {
                inotify_rm_watch(notifier, index.watch);
                return nullptr;
            }
            watched[index.watch] = folder;
            return &indexes.emplace(folder, std::move(index)).first->second;
        }

        index.stamp = status.writtenNs;
        if (!ReadEntries(folder, index))
            return nullptr;
        if (index.entries.size() < kLargeFolder) {
            unkept = std::move(index);
            return &unkept;
        }
        if (const auto known = indexes.find(folder); known != indexes.end())
            Forget(known);
        if (indexes.size() >= kMostRemembered)
            ForgetAll();
        return &indexes.emplace(folder, std::move(index)).first->second;
    }

    /// The folders from the volume's down to the folder's parent, from the top, so that a move of
    /// any of them is told before the folder is remembered.
    void RememberWayTo(const std::string& folder)
    {
        const std::string volumes = DeviceHome() + '/';
        if (!folder.starts_with(volumes))
            return;
        for (std::size_t end = folder.find('/', volumes.size()); end != folder.npos; end = folder.find('/', end + 1)) {
            const std::string way = folder.substr(0, end);
            if (indexes.contains(way))
                continue;
            Index unkept;
            if (const auto status = HostStatus::Of(way); status && status->isFolder)
                Read(way, *status, unkept);
        }
    }

    static std::int64_t StampOf(const std::string& folder)
    {
        const auto status = HostStatus::Of(folder + '/');
        return status ? status->writtenNs : 0;
    }

    static bool ReadEntries(const std::string& folder, Index& index)
    {
        const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(folder.c_str()), closedir);
        if (!stream)
            return false;
        while (const dirent* entry = readdir(stream.get())) {
            if (const std::string_view name = entry->d_name; name != "." && name != "..") {
                const Kind kind = entry->d_type == DT_REG   ? Kind::File
                                  : entry->d_type == DT_DIR ? Kind::Folder
                                                            : Kind::Other;
                index.Add(name, kind);
            }
        }
        return true;
    }
};

/// The same as ToUtf8, into a string whose room is reused.
void AssignUtf8(std::string& utf8, std::u16string_view text)
{
    utf8.resize(text.size());
    std::size_t ascii = 0;
    for (; ascii < text.size() && text[ascii] < 0x80; ++ascii)
        utf8[ascii] = static_cast<char>(text[ascii]);
    utf8.resize(ascii);
    for (text.remove_prefix(ascii); !text.empty();)
        AppendCharacter(utf8, TakeCharacter(text));
}

Folders& TheFolders()
{
    return Immortal<Folders>();
}

} // namespace

std::u16string DeviceName(std::string_view hostName)
{
    std::u16string name = FromUtf8(hostName);
    std::ranges::replace(name, u'\\', kReplacementCharacter);
    return name;
}

std::optional<std::string> FindInFolder(const std::string& folder, std::u16string_view name)
{
    const auto status = HostStatus::Of(folder + '/');
    if (!status)
        return std::nullopt;
    Folders& folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    folders.Catch();
    Index unkept;
    const Index* index = folders.Known(folder, *status);
    if (!index)
        index = folders.Read(folder, *status, unkept);
    const Index::Named* found = index ? index->Find(name) : nullptr;
    return found ? std::optional(found->first) : std::nullopt;
}

std::optional<bool> HeardInHome(const std::string& name)
{
    Folders& folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    if (!folders.Notified())
        return std::nullopt;
    HomeNames& home = folders.home;
    if (home.watch < 0 || home.path != DeviceHome()) {
        folders.ForgetHome();
        home.path = DeviceHome();
        // Watched first, so that no change between the look and the watching goes untold.
        home.watch = inotify_add_watch(folders.notifier, home.path.c_str(), kChanges | IN_ONLYDIR | IN_DONT_FOLLOW);
        if (home.watch < 0)
            return std::nullopt;
    }
    const auto [followed, fresh] = home.present.try_emplace(name);
    if (fresh)
        followed->second = access((home.path + '/' + name).c_str(), F_OK) == 0;
    return followed->second;
}

void NoteNewName(const std::string& folder, const std::string& hostName)
{
    Folders& folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    // A watched folder hears of it from the host.
    if (const auto known = folders.indexes.find(folder); known != folders.indexes.end() && known->second.watch < 0) {
        known->second.Add(hostName, Kind::Other);
        known->second.stamp = Folders::StampOf(folder);
    }
}

void NoteRemovedFolder(const std::string& folder)
{
    Folders& folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    folders.ForgetTree(folder);
}

namespace {

/// What a walk looks for at its end: the file, or only whether the name is taken in any spelling.
enum class Sought { File, AnySpelling };

/// Follows the names up to the last from remembered folders, watched all the way, and looks the last one up in its
/// folder: the file's folder path is then the folder's. Called under the lock.
std::optional<const Index::Named*> WalkKnownFolders(Folders& folders, const std::string& volumeFolder,
                                                    std::span<const std::u16string_view> names, KnownFile& file,
                                                    const Index*& folder, Sought sought, bool catchUp = true)
{
    const auto findLast = [&](const Index& index) {
        return sought == Sought::AnySpelling ? index.FindAnySpelling(names.back())
                                             : index.Find(names.back(), file.name);
    };
    file.folder.reset();
    if (names.empty())
        return std::nullopt;
    const std::span way = names.first(names.size() - 1);
    Walk& walk = folders.lastWalk;
    // What the host tells can only make folders forgotten.
    const bool walked = walk.Leads(volumeFolder, way, folders.changes);
    if (!walked && !folders.indexes.contains(volumeFolder))
        return std::nullopt;
    if (catchUp)
        folders.Catch();
    if (walked && walk.Leads(volumeFolder, way, folders.changes)) {
        file.folderPath = walk.folderPath;
        AssignUtf8(file.name, names.back());
        folder = walk.folder;
        return findLast(*folder);
    }
    file.folderPath = volumeFolder;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto index = folders.indexes.find(file.folderPath);
        if (index == folders.indexes.end() || index->second.watch < 0)
            return std::nullopt;
        AssignUtf8(file.name, names[i]);
        if (i + 1 == names.size()) {
            folder = &index->second;
            walk.changes = folders.changes;
            walk.volumeFolder = volumeFolder;
            walk.names.assign(way.begin(), way.end());
            walk.folder = folder;
            walk.folderPath = file.folderPath;
            return findLast(*folder);
        }
        const Index::Named* found = index->second.Find(names[i], file.name);
        if (!found || found->second.kind != Kind::Folder)
            return std::nullopt;
        file.folderPath.append(1, '/').append(found->first);
    }
    return std::nullopt;
}

} // namespace

bool FindKnownFile(const std::string& volumeFolder, std::span<const std::u16string_view> names, KnownFile& file,
                   bool catchUp)
{
    Folders& folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    const Index* folder = nullptr;
    const auto found = WalkKnownFolders(folders, volumeFolder, names, file, folder, Sought::File, catchUp);
    if (!found || !*found || (*found)->second.kind == Kind::Folder)
        return false;
    file.folder = folder->handle;
    file.name = (*found)->first;
    file.plain = (*found)->second.kind == Kind::File;
    file.version = (*found)->second.version;
    return true;
}

std::uint64_t CatchUpWithHost()
{
    Folders& folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    folders.Catch();
    return folders.told;
}

bool FindFreeName(const std::string& volumeFolder, std::span<const std::u16string_view> names, KnownFile& file)
{
    Folders& folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    const Index* folder = nullptr;
    const auto found = WalkKnownFolders(folders, volumeFolder, names, file, folder, Sought::AnySpelling);
    if (!found || *found)
        return false;
    file.folder = folder->handle;
    file.plain = false;
    return true;
}

int OpenKnownFile(const KnownFile& file, int flags, mode_t permissions)
{
    return OpenKnownFile(file.folder.get(), file.folderPath, file.name, flags, permissions);
}

int OpenKnownFile(const FolderHandle* folder, const std::string& folderPath, const std::string& name, int flags,
                  mode_t permissions)
{
    const int descriptor = folder ? folder->Get() : -1;
    return descriptor >= 0 ? openat(descriptor, name.c_str(), flags, permissions)
                           : open((folderPath + '/' + name).c_str(), flags, permissions);
}

void NotePlainFile(const KnownFile& file)
{
    Folders& folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    if (const auto index = folders.indexes.find(file.folderPath); index != folders.indexes.end()) {
        const auto entry = index->second.entries.find(file.name);
        if (entry != index->second.entries.end() && entry->second.version == file.version)
            entry->second.kind = Kind::File;
    }
}

std::optional<std::vector<ListedName>> ListFolder(const std::string& folder, const HostStatus& status)
{
    Folders& folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    folders.Catch();
    Index unkept;
    const Index* index = folders.Known(folder, status);
    // Only the host's word keeps a listing current to the moment.
    if (!index || index->watch < 0)
        index = folders.Read(folder, status, unkept);
    if (!index)
        return std::nullopt;
    std::vector<ListedName> names;
    names.reserve(index->entries.size());
    // Only the host's word keeps what was read of a file current.
    const bool watched = index->watch >= 0;
    for (const Index::Named* named : index->Sorted()) {
        const auto& [name, entry] = *named;
        names.push_back({.name = name, .kind = entry.kind});
        if (watched && entry.metadata) {
            names.back().metadata = entry.metadata;
            names.back().metadataChangedNs = entry.metadataChangedNs;
        }
    }
    return names;
}

void RememberMetadata(const std::string& folder, const std::string& name, std::int64_t changedNs,
                      const std::optional<StoredMetadata>& stored)
{
    // The host's clock may be coarse: a change within the same tick would keep the change time.
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t settled = changedNs % kNsPerSecond != 0 ? kSettledFineNs : kSettledNs;
    if (now.tv_sec * kNsPerSecond + now.tv_nsec - changedNs < settled)
        return;
    Folders& folders = TheFolders();
    const std::lock_guard lock(folders.mutex);
    if (const auto index = folders.indexes.find(folder); index != folders.indexes.end() && index->second.watch >= 0) {
        if (const auto entry = index->second.entries.find(name); entry != index->second.entries.end()) {
            entry->second.metadata = stored;
            entry->second.metadataChangedNs = changedNs;
        }
    }
}

} // namespace qv::platform
