/*
 * Arms one storage fault at a time, makes ordinary file calls and checks what they report and what
 * they leave stored. A fault picks an operation by kind and number, and may be narrowed to a
 * program or a path. Setting it starts the counts afresh, and it applies to the calls of other
 * threads too. Outcomes are read from two sides: the call's result with its last error, and the
 * stored bytes as the device fixture reads them. Where a call is held, a second thread makes it
 * while the test thread waits for the failed count to rise, changes something, clears the fault
 * and only then joins.
 */
#include "host/simulator/fixture/device.h"
#include "platform/kernel/process.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/reserved_area.h"
#include "platform/storage/storage_faults.h"
#include "platform/storage/volume.h"
#include "platform/text/unicode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using namespace qv::platform;
using qv::File;

constexpr std::u16string_view kNote = u"\\NandFlash\\Note.txt";
constexpr std::u16string_view kCardNote = u"\\Storage Card\\Note.txt";

// The last error is looked at only after a failure, so an error left over from an earlier call
// cannot spoil a success. The call is the argument and has run by the time the body reads its
// error.
DWORD ErrorOf(bool succeeded)
{
    return succeeded ? ERROR_SUCCESS : GetLastError();
}

// Without a third argument the failure is the operation's own: the table in the first test expects
// a read fault for open, read and search, and a write fault for the other kinds.
StorageFault FailNth(StorageOperation operation, std::uint32_t nth, StorageFailure failure = StorageFailure::Natural)
{
    return {.operation = operation, .nth = nth, .failure = failure};
}

class StorageFaults : public testing::Test {
protected:
    // The three bytes "old" are what a failed save must leave behind, so the tests compare against
    // them.
    StorageFaults() { device.Put("NandFlash/Note.txt", "old"); }
    // The fault is not part of the fixture and would reach into the next test. Clearing it here
    // also covers a test that an ASSERT ended early, and it happens before the device member is
    // destroyed.
    ~StorageFaults() override { ClearStorageFault(); }

    qv::LocalDevice device;
};

TEST_F(StorageFaults, EachKindFailsAtItsNthOperationWithItsOwnErrorAndOnlyThere)
{
    // A call may make several operations, but exactly one of the kind in its row. That is what
    // lets a fault on the 2nd operation hit the second call and leave the first and third alone.
    struct Case {
        StorageOperation operation;
        std::function<bool()> call;
        DWORD error;
    };
    const Case cases[] = {
        {StorageOperation::Open, [] { return File(kNote).IsOpen(); }, ERROR_READ_FAULT},
        {StorageOperation::Read,
         [] {
             BYTE byte = 0;
             return File(kNote).ReadAt(0, {&byte, 1}) == 1;
         },
         ERROR_READ_FAULT},
        {StorageOperation::Write, [] { return File(kNote, File::Mode::Update).Write("new"); }, ERROR_WRITE_FAULT},
        {StorageOperation::Flush, [] { return File(kNote, File::Mode::Update).Flush(); }, ERROR_WRITE_FAULT},
        {StorageOperation::Rename,
         [] {
             // One rename a call: there and back by turns.
             static bool moved = false;
             // A file can be renamed to the same new name only once, so the direction depends on
             // where the last successful call left it.
             const bool renamed =
                 moved ? ::MoveFile(u"\\NandFlash\\Moved.txt", kNote) : ::MoveFile(kNote, u"\\NandFlash\\Moved.txt");
             // Flips only when the rename worked. Over the three calls it goes false to true,
             // stays true through the failure, and returns to false, so the note is back under its
             // own name for the rows that follow.
             moved = moved != renamed;
             return renamed;
         },
         ERROR_WRITE_FAULT},
        {StorageOperation::Delete,
         [] { return qv::ReplaceFile(u"\\NandFlash\\Gone.txt", "x") && ::DeleteFile(u"\\NandFlash\\Gone.txt"); },
         ERROR_WRITE_FAULT},
        {StorageOperation::FreeSpace, [] { return GetDiskFreeSpaceEx(u"\\NandFlash").has_value(); }, ERROR_WRITE_FAULT},
        {StorageOperation::Search,
         [] {
             // The list alone cannot tell a failed search from a short one; a search that ran to
             // its end leaves ERROR_NO_MORE_FILES.
             qv::FindFiles(u"\\NandFlash\\*.*");
             return GetLastError() == ERROR_NO_MORE_FILES;
         },
         ERROR_READ_FAULT},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.operation));
        // Counting starts again at each row, which is why the failed count below is 1 for every
        // row and does not add up over the table.
        SetStorageFault(FailNth(row.operation, 2));
        EXPECT_TRUE(row.call()) << "the first";
        EXPECT_EQ(ErrorOf(row.call()), row.error) << "the second";
        EXPECT_TRUE(row.call()) << "the third";
        EXPECT_EQ(GetStorageCounts().failed, 1U);
    }
}

TEST_F(StorageFaults, AReplacementThatFailsAtAnyOfItsStepsKeepsTheOldContentAndSaysSo)
{
    // Once to count what a save does, then each of its operations failing in turn, in each way.
    SetStorageFault({});
    // An empty fault fails nothing but still counts, so this save yields the number of operations
    // of each kind.
    ASSERT_TRUE(qv::ReplaceFile(kNote, "counted"));
    const StorageCounts counts = GetStorageCounts();
    // Puts back the content that the loop compares with. The counts were copied before it, so this
    // second save does not enlarge them.
    ASSERT_TRUE(qv::ReplaceFile(kNote, "old"));
    int failures = 0;
    for (std::size_t kind = 0; kind < kStorageOperationCount; ++kind) {
        // Kinds that a save does not use have a count of 0 and are skipped. Going beyond the count
        // would arm a fault that never fires, and the save would succeed.
        for (std::uint32_t nth = 1; nth <= counts.made[kind]; ++nth) {
            for (const StorageFailure failure : {StorageFailure::Natural, StorageFailure::NoSpace,
                                                 StorageFailure::ShortWrite, StorageFailure::NoVolume}) {
                SCOPED_TRACE(testing::Message()
                             << "operation " << kind << ", the " << nth << "th, failure " << static_cast<int>(failure));
                SetStorageFault(FailNth(static_cast<StorageOperation>(kind), nth, failure));
                // The new content is longer than "old" and differs from its first letter, so even
                // a partly written file would show in the comparison.
                EXPECT_FALSE(qv::ReplaceFile(kNote, "a longer new content"));
                // Read straight after the save, before another call can replace the error.
                EXPECT_NE(GetLastError(), ERROR_SUCCESS);
                ClearStorageFault();
                EXPECT_EQ(device.Read("NandFlash/Note.txt"), "old");
                ++failures;
            }
        }
    }
    // Four kinds, each used at least once, times four ways to fail make 16. The check keeps the
    // test from passing with a loop that did nothing.
    EXPECT_GE(failures, 4 * 4) << "a save opens, writes, flushes and renames";
    // Once the fault is gone, the same save goes through.
    EXPECT_TRUE(qv::ReplaceFile(kNote, "new"));
    EXPECT_EQ(device.Read("NandFlash/Note.txt"), "new");
}

TEST_F(StorageFaults, AShortWriteStoresTheFirstHalfAndSaysTheVolumeIsFull)
{
    // Six bytes are asked for and half of them, "abc", are stored. The call still fails as a
    // whole, so a caller must not take a failed write for one that changed nothing.
    SetStorageFault(FailNth(StorageOperation::Write, 1, StorageFailure::ShortWrite));
    File note(kNote, File::Mode::Create);
    EXPECT_EQ(ErrorOf(note.Write("abcdef")), ERROR_DISK_FULL);
    note.Close();
    EXPECT_EQ(device.Read("NandFlash/Note.txt"), "abc");
}

TEST_F(StorageFaults, FromTheNthOnEveryOperationFailsUntilTheFaultIsTakenAway)
{
    // With everyAfter the fault does not end at its number: the first open passes, and the 2nd,
    // 3rd and 4th all fail. Without it, only the 2nd would.
    SetStorageFault({.operation = StorageOperation::Open, .nth = 2, .everyAfter = true});
    EXPECT_TRUE(File(kNote).IsOpen());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(File(kNote).IsOpen());
    ClearStorageFault();
    EXPECT_TRUE(File(kNote).IsOpen());
}

TEST_F(StorageFaults, OnlyTheOperationsOfTheNamedProgramAndFolderCount)
{
    device.Put("NandFlash/Notes/a.txt", "a");
    // Keeps what follows the last backslash. Were there none, npos + 1 wraps round to 0 and the
    // whole name is kept.
    const std::u16string program = GetModuleFileName().substr(GetModuleFileName().find_last_of(u'\\') + 1);
    SetStorageFault({.operation = StorageOperation::Open, .nth = 1, .program = u"Other.exe"});
    EXPECT_TRUE(File(kNote).IsOpen());
    // The folder is given with other slashes and other case than the file's path, and must match
    // all the same.
    SetStorageFault({.operation = StorageOperation::Open, .nth = 1, .program = program, .path = u"/nandflash/NOTES"});
    EXPECT_TRUE(File(kNote).IsOpen());
    EXPECT_FALSE(File(u"\\NandFlash\\Notes\\a.txt").IsOpen());
    // The note lies outside the folder and is not counted. The one inside is, although it failed:
    // a failed attempt counts as made.
    EXPECT_EQ(GetStorageCounts().made[static_cast<std::size_t>(StorageOperation::Open)], 1U);
}

TEST_F(StorageFaults, AHoldMakesTheNthOperationAndStopsAtTheNextUntilTheFaultIsTakenAway)
{
    // A hold lets its own operation finish, so the write below returns true; it is the next
    // operation that waits.
    SetStorageFault(FailNth(StorageOperation::Write, 1, StorageFailure::Hold));
    File note(kNote, File::Mode::Create);
    ASSERT_TRUE(note.Write("new"));
    std::atomic<bool> flushed = false;
    // The flush blocks until the fault is cleared, so it needs a thread of its own. A held call
    // raises the failed count, which is the sign that the test thread waits for.
    std::thread flush([&] { flushed = note.Flush(); });
    // Stopped at the flush, with the write made.
    while (GetStorageCounts().failed == 0)
        std::this_thread::yield();
    EXPECT_FALSE(flushed);
    EXPECT_EQ(device.Read("NandFlash/Note.txt"), "new");
    // Must come before the join, which would otherwise wait for a flush that nobody releases.
    ClearStorageFault();
    flush.join();
    EXPECT_TRUE(flushed);
}

TEST_F(StorageFaults, TheFlashsReservedAreaFailsAsTheDiskDoesAndKeepsWhatItHeldBefore)
{
    namespace area = reserved_area;
    const auto sectors = [](std::size_t count, char fill) { return std::string(count * area::kSectorSize, fill); };
    // Takes the number of the first sector, not a byte offset: write(1, ...) leaves sector 0 as it
    // was.
    const auto write = [](std::uint64_t first, const std::string& bytes) {
        return area::Write(first, qv::AsBytes(bytes));
    };
    ASSERT_TRUE(area::Clear());
    ASSERT_TRUE(write(0, sectors(2, 'a')));

    struct Case {
        StorageFault fault;
        std::function<bool()> call;
        DWORD error;
        // The whole content expected in the area afterwards. Each row starts from two sectors of
        // 'a'.
        std::string held;
    };
    // Clearing the area counts as a delete, and programming it as a write. The short write asks
    // for four sectors of 'c' and gets two, which cover both old ones. The last row reaches the
    // area by its name in place of a folder.
    const Case cases[] = {
        {FailNth(StorageOperation::Delete, 1), area::Clear, ERROR_WRITE_FAULT, sectors(2, 'a')},
        {FailNth(StorageOperation::Write, 1, StorageFailure::NoVolume), [&] { return write(1, sectors(1, 'b')); },
         ERROR_NOT_READY, sectors(2, 'a')},
        // Flash programs whole sectors: half of four.
        {FailNth(StorageOperation::Write, 1, StorageFailure::ShortWrite), [&] { return write(0, sectors(4, 'c')); },
         ERROR_DISK_FULL, sectors(2, 'c')},
        {{.operation = StorageOperation::Write, .nth = 1, .path = std::u16string(area::kName)},
         [&] { return write(0, sectors(1, 'd')); },
         ERROR_WRITE_FAULT,
         sectors(2, 'a')},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(qv::platform::StorageFaultText(row.fault));
        // The row before may have changed the area, so it is set up anew while no fault is armed.
        ASSERT_TRUE(area::Clear());
        ASSERT_TRUE(write(0, sectors(2, 'a')));
        SetStorageFault(row.fault);
        EXPECT_EQ(ErrorOf(row.call()), row.error);
        EXPECT_EQ(GetStorageCounts().failed, 1U);
        ClearStorageFault();
        EXPECT_EQ(device.Read("Firmware.bin"), row.held);
    }
    // A fault for the disk's files leaves the area alone, and the area takes writes again once the fault is gone.
    SetStorageFault({.operation = StorageOperation::Write, .nth = 1, .path = u"\\NandFlash"});
    EXPECT_TRUE(write(1, sectors(1, 'e')));
    // A write outside the fault's path is not even counted, so it cannot use up the number meant
    // for the disk's files.
    EXPECT_EQ(GetStorageCounts().made[static_cast<std::size_t>(StorageOperation::Write)], 0U);
    // Sector 0 still holds the 'a' of the last row's setup, whose faulty write changed nothing;
    // sector 1 has the new 'e'.
    EXPECT_EQ(device.Read("Firmware.bin"), sectors(1, 'a') + sectors(1, 'e'));
}

// The file manager finds both ends of a copy, and may be held (by the music, by the scheduler) before it
// copies: a card pulled and put back meanwhile is not the volume on which the path was found.
TEST_F(StorageFaults, ACardPulledBetweenTheStepsOfACopyOrAMoveFailsItAndKeepsTheSource)
{
    device.Put("Storage Card/song.mp3", "la la");
    device.Set("card", "in");
    for (const bool moves : {false, true}) {
        // Held once the source is open, before the copy's own file is made.
        SetStorageFault(FailNth(StorageOperation::Open, 1, StorageFailure::Hold));
        std::atomic<bool> done = false;
        // Starts as true, so the expectation below fails if the thread never stored a result.
        bool succeeded = true;
        DWORD error = ERROR_SUCCESS;
        std::thread transfer([&] {
            succeeded = moves ? MoveFile(u"\\Storage Card\\song.mp3", u"\\NandFlash\\song.mp3", false)
                              : CopyFile(u"\\Storage Card\\song.mp3", u"\\NandFlash\\song.mp3");
            // Taken on the thread that made the call, since Win32 keeps the last error for each
            // thread.
            error = GetLastError();
            done = true;
        });
        while (GetStorageCounts().failed == 0)
            std::this_thread::yield();
        // The card is back before the transfer goes on, with the same file on it. Looking whether
        // a card is present would therefore find nothing wrong; the transfer has to notice that it
        // was out in between.
        device.Set("card", "out");
        device.Set("card", "in");
        ClearStorageFault();
        transfer.join();
        EXPECT_FALSE(succeeded) << moves;
        EXPECT_EQ(error, ERROR_NOT_READY) << moves;
        EXPECT_FALSE(device.Exists("NandFlash/song.mp3")) << moves;
        EXPECT_EQ(device.Read("Storage Card/song.mp3"), "la la") << moves;
    }
    // The same move works once the card stays in, so the failures above came from the pull and not
    // from the paths.
    EXPECT_TRUE(MoveFile(u"\\Storage Card\\song.mp3", u"\\NandFlash\\song.mp3", false));
    EXPECT_EQ(device.Read("NandFlash/song.mp3"), "la la");
}

// A program held just after one step of writing a file on the card, while the card goes: every later step
// finds the card gone, and the file holds what the steps before made of it.
TEST_F(StorageFaults, ACardPulledWhileAWriteIsHeldFailsEveryLaterStepAndKeepsTheFile)
{
    struct Case {
        std::string_view name;
        StorageOperation heldAfter;
        std::function<bool()> write;
        // A replacement works on a draft until its last step, so the old content is the usual
        // outcome. Only the row that writes in place expects otherwise.
        std::string_view holds = "old";
    };
    const Case cases[] = {
        {"replacement, after its draft was made", StorageOperation::Open,
         [] { return qv::ReplaceFile(kCardNote, "new"); }},
        {"replacement, after its draft was written", StorageOperation::Write,
         [] { return qv::ReplaceFile(kCardNote, "new"); }},
        {"replacement, after its draft was flushed", StorageOperation::Flush,
         [] { return qv::ReplaceFile(kCardNote, "new"); }},
        {"file, after it was opened", StorageOperation::Open,
         [] {
             File file(kCardNote, File::Mode::Update);
             return file.Write("new") && file.Flush();
         }},
        // Written in place while the card was in, and not flushed.
        {"file, after it was written", StorageOperation::Write,
         [] {
             File file(kCardNote, File::Mode::Update);
             return file.Write("new") && file.Flush();
         },
         "new"},
    };
    for (const Case& test : cases) {
        // Each row leaves the card out and may have changed the note, so both are put right before
        // the next fault is armed.
        device.Put("Storage Card/Note.txt", "old");
        device.Set("card", "in");
        SetStorageFault({.operation = test.heldAfter, .nth = 1, .failure = StorageFailure::Hold});
        bool succeeded = true;
        DWORD error = ERROR_SUCCESS;
        std::thread writer([&] {
            succeeded = test.write();
            error = GetLastError();
        });
        while (GetStorageCounts().failed == 0)
            std::this_thread::yield();
        // The card stays out this time. The fixture can still read its files, which is how the
        // content is checked below.
        device.Set("card", "out");
        ClearStorageFault();
        writer.join();
        EXPECT_FALSE(succeeded) << test.name;
        EXPECT_EQ(error, ERROR_NOT_READY) << test.name;
        EXPECT_EQ(device.Read("Storage Card/Note.txt"), test.holds) << test.name;
    }
}

TEST(StorageFaultWords, ReadBackAsTheyWereWritten)
{
    // The text gives the operation, its number, with a plus for all later ones, then optionally
    // the failure, the program and the path. The path comes last and may hold spaces, as in My
    // Books. With count in place of an operation there is no number.
    const std::string_view texts[] = {
        "write 3",
        "rename 1+ no-space",
        "read 2 read-error in QV_Main.exe",
        "open 4 no-volume under \\Storage Card\\My Books",
        "count in QV_EBook.exe under \\NandFlash\\Notebook",
        "free-space 1 short-write",
        "write 2 hold in QV_Alarm.exe",
    };
    for (const std::string_view text : texts) {
        const auto fault = ParseStorageFault(text);
        ASSERT_TRUE(fault) << text;
        EXPECT_EQ(StorageFaultText(*fault), text);
    }
    // Refused are a missing number, 0 because counting starts at 1, a number that is none, and
    // unknown words for the operation or the failure.
    for (const std::string_view refused : {"none", "", "write", "write 0", "write x", "lose 1", "write 1 badly"})
        EXPECT_FALSE(ParseStorageFault(refused)) << refused;
}

} // namespace
