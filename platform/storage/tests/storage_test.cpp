/*
 * Drives files, searches, copies, volumes and the registry by device paths, while changing the
 * same folders directly on the host, and checks that both sides agree. Calls through the storage
 * layer may answer from what it remembers of a folder; device.Put, device.Remove and
 * std::filesystem change the folder behind its back. Several tests run a table of steps whose
 * order matters, since each step starts from the files and the memory that the earlier ones left.
 * Errors are read from the last error right after a failed call. Device settings such as the card,
 * the clock and the capacities are switched through the fixture.
 */
#include "host/simulator/fixture/device.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/host_path.h"
#include "platform/storage/mounts.h"
#include "platform/storage/registry.h"
#include "platform/storage/storage_faults.h"
#include "platform/storage/volume.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::literals;
using qv::File;
using testing::ElementsAre;
using testing::IsEmpty;

// The fixture makes this file for each test; the one on the card exists only where a test puts it
// there, and can be reached only while the card is in.
constexpr std::u16string_view kBook = u"\\NandFlash\\Book.txt";
constexpr std::u16string_view kCardBook = u"\\Storage Card\\Book.txt";

/// ERROR_SUCCESS for a call that succeeded.
DWORD ErrorOf(const auto& result)
{
    // Works for a bool, an optional or a File. A File made in the argument lives until the whole
    // expression ends, so closing it cannot disturb the error read here.
    return result ? ERROR_SUCCESS : GetLastError();
}

std::vector<std::string> Names(std::u16string_view pattern)
{
    std::vector<std::string> names;
    // Names stay in the order of the search. Callers look at the last error that the search left
    // after this function returns, so nothing here may set it.
    for (const qv::FileInfo& entry : qv::FindFiles(pattern))
        names.push_back(qv::ToUtf8(entry.name));
    return names;
}

class Storage : public testing::Test {
protected:
    // Three bytes long, and the sizes expected further down build on that: 5 free of 8, 3 used,
    // 1003 used.
    Storage() { device.Put("NandFlash/Book.txt", "old"); }

    auto HostEntries(std::string_view folder) const
    {
        // The empty braces make the end iterator. It counts what really lies directly in the
        // host's folder, including drafts and links that the device's own searches leave out.
        return std::distance(fs::directory_iterator(device.HostPath(folder)), {});
    }

    qv::LocalDevice device;
};

TEST_F(Storage, EachModeOpensAsItSays)
{
    // A file opened without a mode is for reading only.
    EXPECT_FALSE(File(kBook).Write("x"));
    EXPECT_EQ(ErrorOf(File(kBook, File::Mode::CreateNew)), ERROR_FILE_EXISTS);
    EXPECT_EQ(ErrorOf(File(u"\\NandFlash\\none", File::Mode::Update)), ERROR_FILE_NOT_FOUND);

    File update(kBook, File::Mode::Update);
    File append(kBook, File::Mode::Append);
    // Writing at 2 turns "old" into "olDER", and the append lands after that, giving "olDER!". The
    // appending file goes to the end as it is at the write, not as it was when opened.
    EXPECT_TRUE(update.Seek(2) && update.Write("DER") && append.Write("!"));
    std::array<BYTE, 8> buffer{};
    // Eight bytes are asked for, but only "lDER!" follows offset 1. ReadAt leaves the position
    // alone, so it is still the 5 where the write ended.
    EXPECT_EQ(update.ReadAt(1, buffer), 5u);
    EXPECT_EQ(update.Position(), 5u);
    EXPECT_TRUE(update.Resize(7));
    // Growing to 7 fills up with a zero byte. The s suffix keeps that byte in the expected string,
    // which would otherwise end before it.
    EXPECT_EQ(device.Read("NandFlash/Book.txt"), "olDER!\0"s);
    // The limit of 6 is one less than the size, and the file is refused, not cut.
    EXPECT_EQ(ErrorOf(qv::ReadWholeFile(kBook, 6)), ERROR_NOT_ENOUGH_MEMORY);

    // Whoever has the old file open or running keeps it.
    EXPECT_TRUE(File(u"/nandflash/BOOK.TXT", File::Mode::Create).Write("new"));
    EXPECT_EQ(device.Read("NandFlash/Book.txt"), "new");
    // The earlier handle still sees its 7 bytes, while the path now leads to a file of 3.
    EXPECT_EQ(update.Size(), 7u);
}

TEST_F(Storage, PathsIgnoreSlashAndCaseButStayInTheirVolume)
{
    // Names outside ASCII, so that ignoring case is tried on accented and Cyrillic letters too.
    device.Put("NandFlash/Été/Дом.txt", "x");
    device.Put("HideNand/secret", "x");
    // Both links lead into another volume. A path through them has to be refused just as one that
    // climbs out with two dots.
    fs::create_symlink(device.HostPath("HideNand/secret"), device.HostPath("NandFlash/link"));
    fs::create_directory_symlink(device.HostPath("HideNand"), device.HostPath("NandFlash/folder"));

    // Two dots are fine as long as they stay below the volume's root, as in the second row. The
    // row with a zero character needs its s suffix, or the literal would end there. The last row
    // exceeds MAX_PATH by its folder alone, as the name already has MAX_PATH characters.
    const std::pair<std::u16string, DWORD> cases[] = {
        {u"/NANDFLASH\\\\éTÉ/./дОМ.TXT", ERROR_SUCCESS},
        {u"NandFlash\\Été\\..\\book.txt", ERROR_SUCCESS},
        {u"\\NandFlash\\..\\HideNand\\secret", ERROR_ACCESS_DENIED},
        {u"\\..\\debug.log", ERROR_ACCESS_DENIED},
        {u"\\debug.log", ERROR_PATH_NOT_FOUND},
        {u"\\NandFlash\\link", ERROR_ACCESS_DENIED},
        {u"\\NandFlash\\LINK", ERROR_ACCESS_DENIED},
        {u"\\NandFlash\\folder\\secret", ERROR_ACCESS_DENIED},
        {u"\\NandFlash\\..\0\\x"s, ERROR_INVALID_NAME},
        {u"\\NandFlash\\Book.txt\\x", ERROR_PATH_NOT_FOUND},
        {u"\\NandFlash\\none\\x", ERROR_PATH_NOT_FOUND},
        {u"\\Storage Card\\x", ERROR_PATH_NOT_FOUND},
        {u"\\NandFlash\\" + std::u16string(MAX_PATH, u'x'), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const auto& [path, error] : cases) {
        // Opening a file and translating its path must refuse for the same reason, so both are
        // checked against one expected error.
        EXPECT_EQ(ErrorOf(File(path, File::Mode::Append)), error) << qv::ToUtf8(path);
        EXPECT_EQ(ErrorOf(qv::platform::HostPath(path)), error) << qv::ToUtf8(path);
    }
    // The links are not listed, and none of the attempts above has left a new file.
    EXPECT_THAT(Names(u"\\NandFlash\\*"), ElementsAre("Book.txt", "Été"));
}

TEST_F(Storage, FilesWithOddHostNamesOpenByTheNamesThatASearchGives)
{
    // Names that the host allows but a device path cannot spell: bytes that are not UTF-8, a
    // backslash, a colon and a question mark. With U+FFFD for each, the 200 bad bytes would take
    // 600 bytes in UTF-8, more than the usual 255 for a host name, so the name given by a search
    // cannot simply be converted back.
    for (const std::string& name :
         {"\xBA\xBA.txt"s, "a\\b.txt"s, "Why: a title?.txt"s, std::string(200, '\xFF') + ".txt"})
        fs::copy_file(device.HostPath("NandFlash/Book.txt"), device.HostPath("HideNand/") + name);
    const auto found = qv::FindFiles(u"\\HideNand\\*.txt");
    // Two names shown alike would still have to come out as separate entries, each of which opens
    // below.
    ASSERT_EQ(found.size(), 4u);
    for (const qv::FileInfo& entry : found)
        EXPECT_EQ(qv::ReadWholeText(u"\\HideNand\\" + entry.name), "old") << qv::ToUtf8(entry.name);
}

TEST_F(Storage, ALargeFolderFollowsChangesFromInsideAndOutside)
{
    // Enough names to make looking through the folder for each spelling costly, all added through
    // the device itself.
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(qv::ReplaceFile(qv::Format(u"\\HideNand\\File%d", i), "x"));
    // The move is asked for in another case than the file was made in. Afterwards the old name
    // must be gone and the new one present, again in any case.
    EXPECT_TRUE(MoveFile(u"\\HideNand\\FILE299", u"\\HideNand\\Moved"));
    EXPECT_FALSE(qv::PathExists(u"\\HideNand\\file299"));
    EXPECT_TRUE(qv::PathExists(u"\\HideNand\\moved"));

    // The host's clock is coarse: give the change a time stamp of its own.
    device.Put("HideNand/Late", "x");
    // An hour ahead is sure to differ from the stamp that the files above left, even if all of it
    // fell within one tick of the clock.
    fs::last_write_time(device.HostPath("HideNand"), fs::file_time_type::clock::now() + 1h);
    EXPECT_TRUE(qv::PathExists(u"\\HideNand\\LATE"));
}

TEST_F(Storage, ARememberedFolderSeesWhatTheHostChangesBehindItsBack)
{
    device.Put("NandFlash/Music/Old.mp3", "old");
    device.Put("NandFlash/Music/Keep.mp3", "keep");
    device.Put("NandFlash/A/B/x.txt", "first");
    device.Put("HideNand/secret", "secret");
    const auto host = [this](std::string_view path) { return fs::path(device.HostPath(path)); };
    // For steps that only read: they either bring a folder into memory or check what the change
    // before has left there.
    const std::function<void()> nothing = [] {};

    // Each step reads by a path in the wrong case, which finds the folders in memory from the step before.
    const struct {
        // Runs just before the read of its row, on the host side, so that the storage layer is not
        // told.
        std::function<void()> change;
        std::u16string_view path;
        std::string content; ///< Empty when the path must fail with the error.
        DWORD error = ERROR_SUCCESS;
    } steps[] = {
        {nothing, u"\\nandflash\\MUSIC\\keep.MP3", "keep"},
        {nothing, u"\\nandflash\\a\\b\\X.TXT", "first"},
        {[&] { device.Put("NandFlash/Music/New.mp3", "new"); }, u"\\NandFlash\\music\\NEW.mp3", "new"},
        {[&] { fs::rename(host("NandFlash/Music/Old.mp3"), host("NandFlash/Music/Renamed.mp3")); },
         u"\\NandFlash\\music\\old.mp3", "", ERROR_FILE_NOT_FOUND},
        {nothing, u"\\NandFlash\\music\\RENAMED.mp3", "old"},
        {[&] { device.Remove("NandFlash/Music/Keep.mp3"); }, u"\\nandflash\\MUSIC\\keep.MP3", "", ERROR_FILE_NOT_FOUND},
        {[&] { fs::create_symlink(host("HideNand/secret"), host("NandFlash/Music/Keep.mp3")); },
         u"\\nandflash\\MUSIC\\keep.MP3", "", ERROR_ACCESS_DENIED},
        {[&] { device.Put("NandFlash/Music/Folder.mp3/"); }, u"\\nandflash\\MUSIC\\folder.MP3", "",
         ERROR_ACCESS_DENIED},
        // A folder further up moves away, and another takes its name.
        {[&] {
             // The remembered way a\b now leads to a different folder of the same name. The read
             // must give "second", and the next rows must find "first" under c.
             fs::rename(host("NandFlash/A"), host("NandFlash/C"));
             device.Put("NandFlash/A/B/x.txt", "second");
         },
         u"\\nandflash\\a\\b\\X.TXT", "second"},
        {nothing, u"\\nandflash\\c\\b\\X.TXT", "first"},
        {nothing, u"\\nandflash\\c\\b\\X.TXT", "first"},
        // The folder of the reads before, by the same way, once it has moved and another has taken its name.
        {[&] {
             // The same again one level lower, and with the folder that the last reads used: b is
             // now "third", and the old content is reached by d.
             fs::rename(host("NandFlash/C/B"), host("NandFlash/C/D"));
             device.Put("NandFlash/C/B/x.txt", "third");
         },
         u"\\nandflash\\c\\b\\X.TXT", "third"},
        {nothing, u"\\nandflash\\c\\d\\X.TXT", "first"},
        {[&] {
             // Renamed.mp3 went away with its folder, so it must be missing under the old name,
             // present under the new one, and the new folder must show its own file.
             fs::rename(host("NandFlash/Music"), host("NandFlash/Moved"));
             device.Put("NandFlash/Music/Other.mp3", "other");
         },
         u"\\nandflash\\MUSIC\\renamed.MP3", "", ERROR_FILE_NOT_FOUND},
        {nothing, u"\\nandflash\\MOVED\\renamed.MP3", "old"},
        {nothing, u"\\nandflash\\MUSIC\\other.MP3", "other"},
        // A folder beside the one that the way took, in the spelling of the way.
        {[&] { device.Put("NandFlash/MUSIC/other.mp3", "upper"); }, u"\\nandflash\\MUSIC\\other.MP3", "upper"},
    };
    // The rows cannot be reordered or run alone, as each builds on the files and the remembered
    // folders of those above.
    for (const auto& [change, path, content, error] : steps) {
        change();
        const auto read = qv::ReadWholeText(path);
        // A failed read counts as empty content here; the error compared next tells it from an
        // empty file.
        EXPECT_EQ(read.value_or(""), content) << qv::ToUtf8(path);
        EXPECT_EQ(ErrorOf(read), error) << qv::ToUtf8(path);
    }

    // A search for names only agrees with a full one, links and all.
    fs::create_symlink(host("HideNand/secret"), host("NandFlash/Moved/Link.mp3"));
    device.Put("NandFlash/Moved/Sub/");
    std::vector<std::pair<std::string, bool>> names, full;
    for (const qv::FoundName& entry : qv::FindNames(u"\\NandFlash\\Moved\\*"))
        names.emplace_back(qv::ToUtf8(entry.name), entry.isFolder);
    for (const qv::FileInfo& entry : qv::FindFiles(u"\\NandFlash\\Moved\\*"))
        full.emplace_back(qv::ToUtf8(entry.name), entry.IsFolder());
    // Folders are sorted in among the files, and Folder.mp3 is marked as a folder in spite of its
    // ending.
    EXPECT_THAT(names, ElementsAre(std::pair("Folder.mp3", true), std::pair("New.mp3", false),
                                   std::pair("Renamed.mp3", false), std::pair("Sub", true)));
    EXPECT_EQ(names, full);
}

TEST_F(Storage, ANameIsFreeInAKnownFolderOnlyWhileNoSpellingOfItIsThere)
{
    const auto host = [this](std::string_view path) { return fs::path(device.HostPath(path)); };
    // Made by the device, so that the folder is known and a new name in it is found free in memory.
    const std::function<void()> nothing = [] {};
    // Creating the folder and a first file through the device is what makes it known before the
    // host begins to add names.
    ASSERT_TRUE(CreateDirectory(u"\\NandFlash\\Made"));
    ASSERT_TRUE(File(u"\\NandFlash\\Made\\first", File::Mode::Create).Write("first"));

    const struct {
        std::function<void()> change;
        std::u16string_view path;
        /// What the name reads as; empty where it is free.
        std::string_view holds;
    } steps[] = {
        {[&] { device.Put("NandFlash/Made/Taken.TXT", "host"); }, u"\\NandFlash\\Made\\taken.txt", "host"},
        {[&] { device.Put("NandFlash/Made/TAKEN.txt", "upper"); }, u"\\NandFlash\\Made\\tAkEn.TxT", "upper"},
        // Two spellings of one name, and one of them goes.
        {[&] { device.Remove("NandFlash/Made/Taken.TXT"); }, u"\\NandFlash\\Made\\taken.txt", "upper"},
        {[&] { device.Remove("NandFlash/Made/TAKEN.txt"); }, u"\\NandFlash\\Made\\taken.txt", ""},
        {[&] { device.Put("NandFlash/Made/Été.txt", "host"); }, u"\\NandFlash\\Made\\ÉTÉ.TXT", "host"},
        {[&] { std::ofstream(host("NandFlash/Made") / "a\\b") << "host"; }, u"\\NandFlash\\Made\\A\uFFFDB", "host"},
        // The folder moves away, and another takes its name.
        {[&] {
             // The new folder holds only Other, so the accented name is free in it, though it was
             // taken in the folder remembered under this path.
             fs::rename(host("NandFlash/Made"), host("NandFlash/Gone"));
             device.Put("NandFlash/Made/Other", "host");
         },
         u"\\NandFlash\\Made\\ÉTÉ.TXT", ""},
        {nothing, u"\\NandFlash\\Made\\OTHER", "host"},
        {nothing, u"\\NandFlash\\Gone\\été.TXT", "host"},
        // The device empties the folder and removes it, and makes it again; the host puts a name in it.
        {[&] {
             // These are all the names left in the folder: Other came from the host, and the
             // second was created by the loop when that name was found free. RemoveDirectory
             // refuses a folder that is not empty, so both have to go first.
             for (const char16_t* name : {u"Other", u"ÉTÉ.TXT"})
                 ASSERT_TRUE(DeleteFile(u"\\NandFlash\\Made\\"s + name));
             ASSERT_TRUE(RemoveDirectory(u"\\NandFlash\\Made"));
             ASSERT_TRUE(CreateDirectory(u"\\NandFlash\\Made"));
             // Put after the folder was made anew, so an answer from memory that it is still empty
             // would be wrong.
             device.Put("NandFlash/Made/Back.TXT", "host");
         },
         u"\\NandFlash\\Made\\back.txt", "host"},
        {nothing, u"\\NandFlash\\Made\\Other", ""},
    };
    for (const auto& [change, path, holds] : steps) {
        change();
        const bool free = holds.empty();
        if (!free) {
            // The words in brackets stand for a read that failed, which an empty string could not
            // be told from.
            EXPECT_EQ(qv::ReadWholeText(path).value_or("(unread)"), holds) << qv::ToUtf8(path);
        }
        // Counted after the change and before the creation, so the difference is due to the
        // creation alone.
        const std::size_t before = HostEntries("NandFlash/Made");
        // CreateNew must refuse when the name is there in any spelling. If it missed one, the host
        // would take the new spelling as a second file.
        File made(path, File::Mode::CreateNew);
        EXPECT_EQ(ErrorOf(made), free ? ERROR_SUCCESS : ERROR_FILE_EXISTS) << qv::ToUtf8(path);
        // One more entry for a free name, and none for a refusal, which shows that no stray file
        // or second spelling was made.
        EXPECT_EQ(HostEntries("NandFlash/Made"), before + (free ? 1 : 0)) << qv::ToUtf8(path);
    }
}

TEST_F(Storage, AFileOpensByItsOwnSpellingBesideOthersAsTheHostAddsAndRemovesNamesInAKnownFolder)
{
    // Each name in two spellings, the upper one what a look for any spelling would give.
    constexpr int kNames = 200;
    // The expected state of the folder, from exact host name to content. The pairs need a host
    // whose file system tells upper case from lower.
    std::map<std::string, std::string> held;
    const auto toggle = [&](const std::string& name, const std::string& content) {
        // A name that is there is taken away on both sides, and one that is missing is put back
        // with new content, so the map and the folder stay in step.
        if (held.erase(name) != 0) {
            device.Remove("NandFlash/Pairs/" + name);
        } else {
            device.Put("NandFlash/Pairs/" + name, content);
            held[name] = content;
        }
    };
    for (int i = 0; i < kNames; ++i) {
        toggle(qv::Format("BOOK%03d.txt", i), "upper");
        toggle(qv::Format("book%03d.txt", i), "lower");
    }
    // Listing all 400 names makes the folder known before the host starts to change it.
    ASSERT_EQ(qv::FindNames(u"\\NandFlash\\Pairs\\*").size(), held.size());
    // The host takes names away and puts them back in runs and apart, so that the folder is looked up after every
    // kind of gap.
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < kNames; ++i) {
            // Takes one name in three, while the other spelling follows a rhythm of four, so all
            // combinations turn up. In round 0, number 0 loses both spellings, 3 only the upper, 4
            // only the lower, and 1 neither.
            if ((i + round) % 3 == 0)
                toggle(qv::Format("BOOK%03d.txt", i), qv::Format("upper %d", round));
            if ((i * 7 + round) % 4 == 0)
                toggle(qv::Format("book%03d.txt", i), qv::Format("lower %d", round));
        }
        for (int i = 0; i < kNames; ++i) {
            const std::string upper = qv::Format("BOOK%03d.txt", i);
            const std::string lower = qv::Format("book%03d.txt", i);
            for (const auto& [name, other] : {std::pair(upper, lower), std::pair(lower, upper)}) {
                const auto own = held.find(name);
                const auto instead = held.find(other);
                // The exact spelling wins; without it the other one is opened; with neither the
                // read fails.
                const std::string expected = own != held.end()       ? own->second
                                             : instead != held.end() ? instead->second
                                                                     : "(unread)";
                EXPECT_EQ(qv::ReadWholeText(qv::FromUtf8("\\NandFlash\\Pairs\\" + name)).value_or("(unread)"), expected)
                    << name << " in round " << round;
            }
        }
    }
}

TEST_F(Storage, FilesOpenedInTheOrderOfTheirListingAreTheOnesNamedWhateverChangesBetween)
{
    // Each file holds its own name, so a read shows at once which file was opened.
    for (const char* name : {"a", "b", "c", "d", "e"})
        device.Put(qv::Format("NandFlash/Songs/%s.mp3", name), name);
    // Listing first makes the folder known along with the order of its names, which the opens
    // below follow, skip ahead in and step back from.
    ASSERT_EQ(qv::FindNames(u"\\NandFlash\\Songs\\*").size(), 5u);
    const auto host = [this](std::string_view path) { return fs::path(device.HostPath(path)); };
    const std::function<void()> nothing = [] {};
    // After the opens in and out of order, d becomes f on the host. The old name must then fail, e
    // must not be mixed up with its neighbour, and f must read "d", the content it was made with.
    const std::pair<std::function<void()>, std::pair<std::u16string_view, std::string>> steps[] = {
        {nothing, {u"a.mp3", "a"}},
        {nothing, {u"c.mp3", "c"}},
        {nothing, {u"b.mp3", "b"}},
        {nothing, {u"c.mp3", "c"}},
        {[&] { fs::rename(host("NandFlash/Songs/d.mp3"), host("NandFlash/Songs/f.mp3")); }, {u"d.mp3", ""}},
        {nothing, {u"e.mp3", "e"}},
        {nothing, {u"f.mp3", "d"}},
    };
    for (const auto& [change, read] : steps) {
        change();
        const std::u16string path = u"\\NandFlash\\Songs\\" + std::u16string(read.first);
        EXPECT_EQ(qv::ReadWholeText(path).value_or(""), read.second) << qv::ToUtf8(path);
    }
}

/// The first bytes of each file, none for one that is not open.
std::vector<std::string> StartsOf(const std::vector<File>& files)
{
    std::vector<std::string> starts;
    starts.reserve(files.size());
    for (const File& file : files) {
        // Sixteen bytes are more than any content used with this function, such as "song 99", so
        // what it returns is the whole file.
        std::string bytes(16, '\0');
        // Cuts the string to the bytes really read. A file that is not open gives 0 and so an
        // empty string, which keeps the results in step with the files.
        bytes.resize(file.ReadAt(0, {reinterpret_cast<BYTE*>(bytes.data()), bytes.size()}));
        starts.push_back(bytes);
    }
    return starts;
}

TEST_F(Storage, FilesOpenedTogetherAreTheOnesNamedEvenWhenTheirFolderMovesWhileTheyOpen)
{
    using qv::platform::StorageOperation;
    // Contents name both the folder's generation and the file, as in "old a", so the two folders
    // of the same name can be told apart.
    const auto put = [this](std::string_view folder, std::string_view content) {
        for (const char* name : {"a", "b", "c"})
            device.Put(qv::Format("NandFlash/%s/%s.mp3", folder, name), qv::Format("%s %s", content, name));
    };
    put("Songs", "old");
    ASSERT_EQ(qv::FindNames(u"\\NandFlash\\Songs\\*").size(), 3u);
    // One path is spelled in another case and one does not exist, so the batch has to cope with
    // both without losing its order.
    const std::u16string_view paths[] = {u"\\NandFlash\\Songs\\a.mp3", u"\\NandFlash\\songs\\B.mp3",
                                         u"\\NandFlash\\Songs\\none.mp3", u"\\NandFlash\\Songs\\c.mp3"};
    // The result has one entry for each path, in the same order, with a closed file where the open
    // failed.
    const std::vector<File> still = File::OpenEach(paths);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND) << "the last failure's, though a file opened after it";
    EXPECT_THAT(StartsOf(still), ElementsAre("old a", "old b", "", "old c"));
    EXPECT_FALSE(still[2]);

    // Held once the first is open, while the folder moves away and another takes its name.
    qv::platform::SetStorageFault(
        {.operation = StorageOperation::Open, .nth = 1, .failure = qv::platform::StorageFailure::Hold});
    std::vector<File> moved;
    // Only the first two paths, so that no missing file sets an error or adds another kind of step
    // to the held batch.
    std::thread opening([&] { moved = File::OpenEach(std::span(paths).first(2)); });
    while (qv::platform::GetStorageCounts().failed == 0)
        std::this_thread::yield();
    // The first file is already open in the folder that moves away here, and the second is still
    // to come.
    fs::rename(device.HostPath("NandFlash/Songs"), device.HostPath("NandFlash/Moved"));
    put("Songs", "new");
    qv::platform::ClearStorageFault();
    opening.join();
    // Both come from the new folder, even the first, which had been opened in the old one. Files
    // of one batch are not mixed from two folders.
    EXPECT_THAT(StartsOf(moved), ElementsAre("new a", "new b"));
}

TEST_F(Storage, FilesOpenedOnAThreadThatHasEndedAreClosedAnywhereAndEachOpenHasItsOwnFile)
{
    // More than a thread keeps of the files it closed, so that some are given back and some are kept.
    constexpr int kFiles = 100;
    std::vector<std::u16string> names;
    std::vector<std::string> expected;
    names.reserve(kFiles);
    expected.reserve(kFiles);
    for (int i = 0; i < kFiles; ++i) {
        // A content of its own for each file, so that one handed out for another shows up in the
        // comparison.
        expected.push_back(qv::Format("song %d", i));
        device.Put(qv::Format("NandFlash/Many/%d.mp3", i), expected.back());
        names.push_back(qv::Format(u"\\NandFlash\\Many\\%d.mp3", i));
    }
    // These are views into names, which must therefore stay unchanged for as long as paths is in
    // use.
    const std::vector<std::u16string_view> paths(names.begin(), names.end());
    std::vector<File> fromThread;
    std::thread([&] {
        // This batch closes when the thread's function returns, while the second one outlives the
        // thread.
        std::vector<File> closedThere = File::OpenEach(paths);
        fromThread = File::OpenEach(paths);
    }).join();
    EXPECT_EQ(StartsOf(fromThread), expected);
    // Opened while the thread's files are still open, so each path now has two files at once.
    std::vector<File> again = File::OpenEach(paths);
    // Closes on this thread what another, now ended, had opened. The third batch follows directly
    // and may meet files that were just given back.
    fromThread.clear();
    std::vector<File> third = File::OpenEach(paths);
    // Checked only after the closing and the third opening, to show that neither took a file away
    // from the batch already open.
    EXPECT_EQ(StartsOf(again), expected);
    EXPECT_EQ(StartsOf(third), expected);
}

TEST_F(Storage, AListingSeesAttributesChangedAnywhere)
{
    // The full name serves as the pattern, and at(0) throws if the search finds nothing.
    const auto attributes = [] { return qv::FindFiles(u"\\NandFlash\\Book.txt").at(0).attributes; };
    EXPECT_EQ(attributes(), FILE_ATTRIBUTE_NORMAL);
    // Done on the host: a file that its owner may not write shows up as read-only on the device.
    fs::permissions(device.HostPath("NandFlash/Book.txt"), fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(attributes(), FILE_ATTRIBUTE_READONLY);
    // Sets the attributes as a whole, so the read-only mark from the host's permissions goes away
    // with it.
    EXPECT_TRUE(SetFileAttributes(kBook, FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(attributes(), FILE_ATTRIBUTE_HIDDEN);

    // Through another name of the same file, which this folder is not told of.
    fs::create_hard_link(device.HostPath("NandFlash/Book.txt"), device.HostPath("HideNand/Book.txt"));
    // Read once more before the change, so that an answer remembered from here would show up as
    // stale two lines on.
    EXPECT_EQ(attributes(), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(SetFileAttributes(u"\\HideNand\\Book.txt", FILE_ATTRIBUTE_SYSTEM));
    EXPECT_EQ(attributes(), FILE_ATTRIBUTE_SYSTEM);
}

TEST_F(Storage, SearchesMatchWildcardsInAStableOrder)
{
    // The slash at the end makes a folder in place of a file.
    for (const auto* name : {"b.MP3", "A.mp3", "README", "a.mp3.bak", "Empty/"})
        device.Put("HideNand/"s + name);
    // The draft of a replacement that was not committed lies on the volume during the searches,
    // and neither it nor its target may be listed.
    qv::FileReplacement unfinished(u"\\HideNand\\new");

    // The pattern *.* also takes names without a dot, such as README. The order ignores case, so
    // A.mp3 comes before a.mp3.bak and b.MP3.
    EXPECT_THAT(Names(u"\\HideNand\\*.*"), ElementsAre("A.mp3", "a.mp3.bak", "b.MP3", "Empty", "README"));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    // The ending has to match to the last character, which leaves out a.mp3.bak.
    EXPECT_THAT(Names(u"/hidenand/*.mp3"), ElementsAre("A.mp3", "b.MP3"));
    // Here ? takes "a", the first star "m", and the second "3.ba" between the p and the final k.
    EXPECT_THAT(Names(u"\\HideNand\\?.*p*k"), ElementsAre("a.mp3.bak"));
    EXPECT_THAT(Names(u"\\HideNand\\readme"), ElementsAre("README"));
    EXPECT_THAT(Names(u"\\HideNand\\Empty\\*.*"), IsEmpty());
    EXPECT_THAT(Names(u"\\HideNand\\None\\*.*"), IsEmpty());
    // An empty folder and a missing one both give an empty list; only the last error tells them
    // apart.
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    // Searching the root lists the volumes, and the card is among them only while it is in.
    EXPECT_THAT(Names(u"\\*.*"), ElementsAre("HideNand", "NandFlash", "Windows"));
    device.Set("card", "in");
    EXPECT_THAT(Names(u"\\*.*"), ElementsAre("HideNand", "NandFlash", "Storage Card", "Windows"));
}

TEST_F(Storage, AttributesAndCreationTimeSurviveRewritingAndMoving)
{
    constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    constexpr std::u16string_view kPath = u"\\HideNand\\a";
    EXPECT_EQ(GetFileAttributes(kBook), FILE_ATTRIBUTE_NORMAL);
    // Kept to show at the end that a file nobody touched does not follow the device's clock.
    const FILETIME copiedIn = qv::GetFileInfo(kBook)->creationTime;
    device.Set("card", "in");
    device.Set("clock", "2011-04-26 12:00:00");
    ASSERT_TRUE(File(kPath, File::Mode::Create) && SetFileAttributes(kPath, kHiddenSystem));

    device.Set("clock", "2020-01-01 12:00:00");
    // Made anew, replaced from a draft and moved to another volume: three ways by which the
    // content ends up in a new host file, so attributes and creation time have to be carried over
    // each time.
    EXPECT_TRUE(File(kPath, File::Mode::Create) && qv::ReplaceFile(kPath, "12") && MoveFile(kPath, kCardBook));
    const qv::FileInfo info = qv::GetFileInfo(kCardBook).value();
    EXPECT_EQ(info.attributes, kHiddenSystem);
    EXPECT_EQ(info.size, 2u);
    // Created in the year of the first clock setting and last written in that of the second.
    EXPECT_EQ(FileTimeToSystemTime(info.creationTime).wYear, 2011);
    EXPECT_EQ(FileTimeToSystemTime(info.lastWriteTime).wYear, 2020);
    EXPECT_EQ(qv::GetFileInfo(kBook)->creationTime, copiedIn);
    EXPECT_FALSE(qv::PathExists(kPath));
}

TEST_F(Storage, AFileWithTheHostsStampsHasTheHostsTimesAndAnEmptiedOneKeepsItsAttributesAndCreation)
{
    constexpr std::u16string_view kMade = u"\\HideNand\\made";
    constexpr std::u16string_view kDevice = u"\\HideNand\\device";
    // Taken before the device's clock is set, from a file that the host stamped.
    const int hostYear = FileTimeToSystemTime(qv::GetFileInfo(kBook)->creationTime).wYear;
    device.Set("clock", "2011-04-26 12:00:00");
    ASSERT_TRUE(SetFileAttributes(kBook, FILE_ATTRIBUTE_HIDDEN));
    // Read after the attributes were set, so it is the creation time the device reports from then
    // on.
    const FILETIME created = qv::GetFileInfo(kBook)->creationTime;

    // One path is new and the other exists already, so the host's stamps are tried both on a fresh
    // file and on one that is emptied.
    for (const std::u16string_view path : {kMade, kBook})
        EXPECT_TRUE(File(path, File::Mode::Create, File::Stamps::Host).Write("new"));
    // Without the last argument the device's clock gives the times, which is the contrast the
    // final two checks need.
    EXPECT_TRUE(File(kDevice, File::Mode::Create).Write("new"));
    const qv::FileInfo made = qv::GetFileInfo(kMade).value();
    const qv::FileInfo emptied = qv::GetFileInfo(kBook).value();
    const qv::FileInfo stamped = qv::GetFileInfo(kDevice).value();
    EXPECT_EQ(made.attributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileTimeToSystemTime(made.creationTime).wYear, hostYear);
    EXPECT_EQ(FileTimeToSystemTime(made.lastWriteTime).wYear, hostYear);
    // Emptying a file with the host's stamps changes its last write time only; what the device had
    // recorded for it stays.
    EXPECT_EQ(emptied.attributes, FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(emptied.creationTime, created);
    EXPECT_EQ(FileTimeToSystemTime(emptied.lastWriteTime).wYear, hostYear);
    EXPECT_EQ(FileTimeToSystemTime(stamped.creationTime).wYear, 2011);
    EXPECT_EQ(FileTimeToSystemTime(stamped.lastWriteTime).wYear, 2011);
}

TEST_F(Storage, NothingChangesAReadOnlyFileOrAProtectedCard)
{
    constexpr std::u16string_view kOther = u"\\HideNand\\other";
    device.Put("HideNand/other", "other");
    // Put there before the card becomes read-only, so that there is something to protect.
    device.Put("Storage Card/Book.txt", "old");
    device.Set("card", "read-only");
    ASSERT_TRUE(SetFileAttributes(kBook, FILE_ATTRIBUTE_READONLY));

    // The same refusals with different reasons: the file's own attribute gives access denied, the
    // card's switch gives write protect.
    for (const auto& [path, error] : {std::pair(kBook, ERROR_ACCESS_DENIED), {kCardBook, ERROR_WRITE_PROTECT}}) {
        EXPECT_EQ(ErrorOf(File(path, File::Mode::Create)), error);
        EXPECT_EQ(ErrorOf(qv::ReplaceFile(path, "new")), error);
        EXPECT_EQ(ErrorOf(DeleteFile(path)), error);
        EXPECT_EQ(ErrorOf(CopyFile(kOther, path)), error);
        // Allowing the move to replace its target does not override the protection.
        EXPECT_EQ(ErrorOf(MoveFile(kOther, path, true)), error);
        EXPECT_EQ(qv::ReadWholeText(path), "old");
    }
    // Moving off the card would mean deleting from it. The move has to fail as a whole and must
    // not leave a copy behind.
    EXPECT_FALSE(MoveFile(kCardBook, u"\\HideNand\\moved") || qv::PathExists(u"\\HideNand\\moved"));
    EXPECT_FALSE(qv::FormatVolume(u"Storage Card"));
    // Clearing the attribute is itself allowed, and after that the file can be deleted.
    EXPECT_TRUE(SetFileAttributes(kBook, FILE_ATTRIBUTE_NORMAL) && DeleteFile(kBook));
}

TEST_F(Storage, AFullVolumeRefusesGrowthAndKeepsOldContent)
{
    device.Put("HideNand/big", "0123456789");
    device.Set("flash-capacity", "8");
    // The capacity of 8 less the 3 bytes of the book.
    EXPECT_EQ(GetDiskFreeSpaceEx(u"NandFlash")->free, 5u);

    // Eight bytes would fit in place of the old three, but the draft stands beside them until it
    // is complete, and 3 + 8 is more than 8.
    EXPECT_EQ(ErrorOf(qv::ReplaceFile(kBook, "too long")), ERROR_DISK_FULL);
    EXPECT_EQ(ErrorOf(MoveFile(u"\\HideNand\\big", kBook, true)), ERROR_DISK_FULL);
    EXPECT_EQ(qv::ReadWholeText(kBook), "old");
    EXPECT_TRUE(device.Exists("HideNand/big"));
    // Only the book is left; the failed save and move have cleared away their drafts.
    EXPECT_EQ(HostEntries("NandFlash"), 1);

    File file(u"\\NandFlash\\a", File::Mode::Create);
    // Brings the volume to exactly 3 + 5 = 8 bytes, so that one more has to be refused.
    EXPECT_TRUE(file.Write("12345"));
    EXPECT_EQ(ErrorOf(file.Write("6")), ERROR_DISK_FULL);
    // Writing over bytes that are there needs no room, even on a full volume.
    EXPECT_TRUE(file.Seek(0) && file.Write("abcde"));
    // Deleting the book frees 3 bytes, just enough for the three written after position 5.
    EXPECT_TRUE(DeleteFile(kBook) && file.Write("678"));
}

TEST_F(Storage, TheFreeSpaceFollowsEveryChangeAndWhatTheHostAddedWhileTheDeviceWasOff)
{
    using qv::platform::Volume;
    using qv::platform::VolumeId;
    // Works from total and free as the device reports them, so it shows the running count and not
    // a fresh measurement.
    const auto used = [](std::u16string_view volume) {
        const qv::DiskSpace space = *GetDiskFreeSpaceEx(volume);
        return space.total - space.free;
    };
    // Volumes small enough that the host's own free space never bounds theirs.
    const auto shrink = [&] {
        device.Set("flash-capacity", "1M");
        device.Set("system-capacity", "1M");
    };
    shrink();
    EXPECT_EQ(used(u"NandFlash"), 3u);

    // Stays open through the steps, even after another file has been moved over its name.
    File growing(u"\\NandFlash\\growing", File::Mode::Create);
    // Optional, so that a step can destroy it without committing it.
    std::optional<qv::FileReplacement> abandoned;
    abandoned.emplace(kBook);
    // On the flash the files come to 103 bytes after the write, 63 after the shrink, 100 once the
    // draft is gone and the book is replaced, 63 when it is emptied to 3, 123 with the copy, 66
    // when that is overwritten, 6 after the move over growing, and 3 after the move away.
    const std::pair<const char*, std::function<bool()>> steps[] = {
        {"write", [&] { return growing.Write(std::string(100, 'x')); }},
        {"shrink", [&] { return growing.Resize(60); }},
        {"write a draft", [&] { return abandoned->Content().Write(std::string(500, 'x')); }},
        {"leave the draft", [&] { return abandoned.reset(), true; }},
        {"replace", [] { return qv::ReplaceFile(kBook, std::string(40, 'x')); }},
        {"empty by making anew", [] { return File(kBook, File::Mode::Create).Write("abc"); }},
        {"copy", [] { return CopyFile(u"\\NandFlash\\growing", u"\\NandFlash\\copy"); }},
        {"copy over a file", [] { return CopyFile(kBook, u"\\NandFlash\\copy"); }},
        {"move over a file", [] { return MoveFile(u"\\NandFlash\\copy", u"\\NandFlash\\growing", true); }},
        {"move to another volume", [] { return MoveFile(u"\\NandFlash\\growing", u"\\HideNand\\moved"); }},
        {"delete", [] { return DeleteFile(u"\\HideNand\\moved"); }},
        {"fail to copy", [] { return !CopyFile(kBook, u"\\NandFlash\\none\\copy"); }},
    };
    for (const auto& [name, step] : steps) {
        // Later steps use the files of earlier ones, so there is no point in going on after a
        // failure.
        ASSERT_TRUE(step()) << name;
        for (const VolumeId volume : {VolumeId::Flash, VolumeId::System}) {
            const std::uint64_t counted = used(qv::FromUtf8(Volume::Get(volume).Name()));
            // The count kept along the way must equal one taken by measuring. Both volumes are
            // checked each time, as a move between them changes two counts.
            EXPECT_EQ(counted, Volume::Get(volume).MeasureUsed()) << name << " on " << Volume::Get(volume).Name();
        }
    }
    EXPECT_EQ(used(u"NandFlash"), 3u);

    // Switching on counts what the host has copied in meanwhile.
    device.Put("NandFlash/Books/from the host.txt", std::string(1000, 'x'));
    // Stands for switching the device off and on. The small capacities are set again after it,
    // before the space is read.
    Volume::ResetAll();
    shrink();
    // The book's 3 bytes and the 1000 that the host added without telling the device.
    EXPECT_EQ(used(u"NandFlash"), 1003u);
}

TEST_F(Storage, APulledCardEndsItsOpenFilesForGood)
{
    device.Put("Storage Card/Book.txt", "old");
    device.Set("card", "in");
    // Both the file and the draft are opened before the card goes, so both belong to the first
    // insertion.
    File file(kCardBook, File::Mode::Update);
    qv::FileReplacement replacement(kCardBook);
    ASSERT_TRUE(replacement.Content().Write("new"));

    device.Set("card", "out");
    EXPECT_FALSE(GetDiskFreeSpaceEx(kCardBook));
    // The card comes back with the same files, yet what was opened before has to stay dead.
    device.Set("card", "in");
    std::array<BYTE, 1> byte{};
    EXPECT_EQ(ErrorOf(file.ReadExactly(byte)), ERROR_NOT_READY);
    EXPECT_EQ(ErrorOf(file.Write("x")), ERROR_NOT_READY);
    EXPECT_EQ(ErrorOf(replacement.Commit()), ERROR_NOT_READY);
    // The draft had been written in full, but as its commit fails the old content remains.
    EXPECT_EQ(qv::ReadWholeText(kCardBook), "old");
}

TEST_F(Storage, CopyingAndMovingNeverLoseAFile)
{
    device.Put("NandFlash/Folder/inner", "inner");
    // The target is the source itself in another spelling. Opening it for writing would empty the
    // file about to be copied, so the copy has to be refused.
    EXPECT_FALSE(CopyFile(kBook, u"/nandflash/folder/../BOOK.txt"));
    // With true as the last argument a copy refuses an existing target; for a move it is the other
    // way round, and true allows replacing a file.
    EXPECT_EQ(ErrorOf(CopyFile(kBook, u"\\NandFlash\\Folder\\inner", true)), ERROR_FILE_EXISTS);
    EXPECT_EQ(ErrorOf(MoveFile(kBook, u"\\NandFlash\\Folder\\INNER")), ERROR_ALREADY_EXISTS);
    // Replacing is for files only: a folder in the way still stops the move.
    EXPECT_EQ(ErrorOf(MoveFile(kBook, u"\\NandFlash\\Folder", true)), ERROR_ALREADY_EXISTS);
    // A folder cannot go inside itself, as it would then be cut off from the volume's root.
    EXPECT_FALSE(MoveFile(u"\\NandFlash\\Folder", u"\\NandFlash\\Folder\\Deeper"));
    EXPECT_EQ(ErrorOf(RemoveDirectory(u"\\NandFlash\\Folder")), ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(RemoveDirectory(u"\\HideNand"));
    EXPECT_FALSE(qv::CreateDirectories(u"\\NandFlash\\Book.txt\\a"));

    // Only the case changes, so the name found at the target is the file itself and must not count
    // as taken.
    EXPECT_TRUE(MoveFile(kBook, u"\\NandFlash\\BOOK.txt"));
    // Trailing slashes are accepted, and the parents of the target are found in another case than
    // they were made in.
    EXPECT_TRUE(qv::CreateDirectories(u"\\NandFlash\\a\\b\\")
                && MoveFile(u"\\NandFlash\\Folder\\", u"\\NandFlash\\A\\B\\c"));
    EXPECT_TRUE(CopyFile(kBook, u"\\NandFlash\\a\\b\\c\\inner"));
    EXPECT_EQ(device.Read("NandFlash/a/b/c/inner"), "old");
    // The listing shows the new spelling of the book, and Folder is gone because it now lies under
    // a.
    EXPECT_THAT(Names(u"\\NandFlash\\*"), ElementsAre("a", "BOOK.txt"));
}

TEST_F(Storage, FormattingEmptiesOnlyItsOwnVolume)
{
    device.Put("HideNand/Sys/App/a", "x");
    // A link from the volume to be formatted into another one. Formatting must remove the link and
    // not what it leads to.
    fs::create_directory_symlink(device.HostPath("NandFlash"), device.HostPath("HideNand/link"));
    ASSERT_EQ(qv::ListStores().size(), 1u);
    // A folder below a volume, the system's own volume and an unknown name are all refused.
    EXPECT_FALSE(qv::FormatVolume(u"\\HideNand\\Sys") || qv::FormatVolume(u"Windows") || qv::FormatVolume(u"USB Disk"));

    EXPECT_TRUE(qv::FormatVolume(qv::ListStores()[0].partitions[0].szVolumeName));
    EXPECT_EQ(HostEntries("HideNand"), 0);
    EXPECT_EQ(qv::ReadWholeText(kBook), "old");
    // The volume can be used again straight after formatting, without any further step.
    EXPECT_TRUE(qv::ReplaceFile(u"\\HideNand\\a", "x"));
}

TEST_F(Storage, TheRegistryKeepsWhatIsWrittenOverItsFactoryValues)
{
    // Nothing has been written yet, so this is a factory value, and it is found by a name in other
    // case.
    EXPECT_EQ(qv::ReadRegistry(qv::kMemoryCardProfileKey, u"FOLDER"), u"Storage Card");
    EXPECT_FALSE(qv::ReadRegistry(u"None", u"Folder"));
    // Written twice, so that the second text must replace the first and not only the factory
    // value.
    for (const auto* text : {u"first", u"second"})
        EXPECT_TRUE(qv::WriteRegistry(qv::kMemoryCardProfileKey, u"Folder", text));
    // An empty text is a value of its own, different from a name that is not there, which reads as
    // nothing.
    EXPECT_TRUE(qv::WriteRegistry(u"Key", u"Name", u""));
    // A line break is refused, and the refusal leaves the empty text written just before in place,
    // as the last check shows.
    EXPECT_FALSE(qv::WriteRegistry(u"Key", u"Name", u"two\nlines"));
    EXPECT_EQ(qv::ReadRegistry(qv::kMemoryCardProfileKey, u"Folder"), u"second");
    EXPECT_EQ(qv::ReadRegistry(u"key", u"name"), u"");
}

} // namespace
