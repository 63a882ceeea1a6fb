/*
 * Cuts the power at chosen moments of a save and checks what the file holds afterwards. Each saver
 * in a table returns the files it still has open, and the fixture runs it for many seeds, cutting
 * while those files are open and gathering the outcomes. Further tests cover the memory card,
 * changes of size, names without content, and turning the mode on and off between opens.
 */
#include "host/simulator/fixture/device.h"
#include "platform/drivers/control_codes.h"
#include "platform/drivers/driver.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/power_loss.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

namespace {

using qv::File;
using testing::ElementsAre;
using testing::Not;

constexpr std::u16string_view kSaved = u"\\NandFlash\\Saved.dat";
constexpr std::u16string_view kDraft = u"\\NandFlash\\Saved.new";
constexpr std::u16string_view kCardSaved = u"\\Storage Card\\Saved.dat";
/// Enough seeds that each fate falls to every file several times.
constexpr std::uint32_t kSeeds = 40;
/// Several sectors, and not a whole number of them.
constexpr std::size_t kLength = 9 * qv::platform::kPowerLossSector + 100;

const std::string kOld(kLength, 'o');
// Differs from kOld in its letter and its length, 5408 bytes against 4708, so it also reaches one
// sector beyond the old ones. A mixture of the two equals neither.
const std::string kNew(kLength + 700, 'n');

/// A way to save kNew over kOld, which is still under way when the power goes: it may hold files open.
using Saver = std::function<std::vector<File>(std::u16string_view path)>;

struct SaverCase {
    const char* name;
    Saver save;
    /// What the file may hold after a cut: "old", "new" or "torn".
    std::set<std::string> outcomes;
};

std::vector<File> InPlace(std::u16string_view path, bool flush)
{
    // The caller gets the open file, because closing it here would count as a flush.
    std::vector<File> open;
    File& file = open.emplace_back(path, File::Mode::Update);
    file.Write(kNew);
    if (flush)
        file.Flush();
    return open;
}

bool FlushInternalDisk()
{
    return OpenStore(qv::kInternalDiskStore).DeviceIoControl(IOCTL_DISK_SAVE_FAT_TABLE);
}

const SaverCase kSavers[] = {
    {"writing in place without a flush", [](auto path) { return InPlace(path, false); }, {"old", "new", "torn"}},
    {"emptying and writing without a flush",
     [](auto path) {
         // Opening with Create gives up the old content at once, so "old" is not among the
         // outcomes.
         std::vector<File> open;
         open.emplace_back(path, File::Mode::Create).Write(kNew);
         return open;
     },
     {"new", "torn"}},
    {"moving a draft over the file before closing it",
     [](auto path) {
         std::vector<File> open;
         // The draft is still open and unflushed when it takes the name. The move survives the
         // cut, but the bytes written to the draft may not.
         open.emplace_back(kDraft, File::Mode::Create).Write(kNew);
         MoveFile(kDraft, path, true);
         return open;
     },
     {"new", "torn"}},
    {"writing in place with a flush", [](auto path) { return InPlace(path, true); }, {"new"}},
    {"closing the file", [](auto path) { return (void)InPlace(path, false), std::vector<File>{}; }, {"new"}},
    {"closing a draft before moving it over the file",
     [](auto path) {
         // The temporary closes at the end of this statement, so the content is flushed before the
         // move.
         File(kDraft, File::Mode::Create).Write(kNew);
         MoveFile(kDraft, path, true);
         return std::vector<File>{};
     },
     {"new"}},
    {"a replacement", [](auto path) { return qv::ReplaceFile(path, kNew), std::vector<File>{}; }, {"new"}},
    {"flushing the internal disk",
     [](auto path) {
         // Held open across the flush of the disk; otherwise the closing would flush the file and
         // the case would prove nothing about the disk's own flush.
         auto open = InPlace(path, false);
         FlushInternalDisk();
         return open;
     },
     {"new"}},
};

std::string Outcome(std::u16string_view path)
{
    // A file that cannot be read gives no text, which equals neither content and so counts as
    // "torn".
    const auto content = qv::ReadWholeText(path);
    return content == kOld ? "old" : content == kNew ? "new" : "torn";
}

class PowerLoss : public testing::Test {
protected:
    // On before a test opens its first file, because a file learns when it is opened whether it is
    // journalled.
    PowerLoss() { qv::platform::TurnOnPowerLoss(device.Home()); }
    ~PowerLoss() override { qv::platform::TurnOffPowerLoss(device.Home()); }

    /// What the file holds after a cut that falls while the saver is under way, for each seed.
    std::set<std::string> Outcomes(std::u16string_view path, const Saver& save)
    {
        std::set<std::string> outcomes;
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            // A replacement is committed, so each seed starts from a flushed kOld, whatever the
            // cut before it left behind.
            EXPECT_TRUE(qv::ReplaceFile(path, kOld)) << seed;
            {
                // Must live until the cut is done, since closing the files earlier would flush
                // them. The block then closes them before the content is read.
                const auto open = save(path);
                qv::platform::CutPower(device.Home(), seed);
            }
            outcomes.insert(Outcome(path));
        }
        return outcomes;
    }

    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so both can use its home.
    qv::LocalDevice device;
};

TEST_F(PowerLoss, KeepsWhatASaverFlushedAndMayLoseOrTearTheRest)
{
    // The sets must be equal: no other outcome may occur, and each one listed must turn up for at
    // least one of the 40 seeds.
    for (const auto& [name, save, outcomes] : kSavers)
        EXPECT_EQ(Outcomes(kSaved, save), outcomes) << name;
}

TEST_F(PowerLoss, AFlushOfTheInternalDiskLeavesTheCardAsItWas)
{
    device.Set("card", "in");
    const auto outcomes = Outcomes(kCardSaved, [](auto path) {
        auto open = InPlace(path, false);
        FlushInternalDisk();
        return open;
    });
    EXPECT_EQ(outcomes, (std::set<std::string>{"old", "new", "torn"}));
}

TEST_F(PowerLoss, ALostFileThatHadGrownOrShrunkGoesBackToItsSizeAtTheFlush)
{
    // Emptied, cut inside the first sector, and grown from 4708 to 14124 bytes.
    for (const std::uint64_t size : {std::uint64_t{0}, std::uint64_t{100}, kLength * 3}) {
        int lost = 0;
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            qv::ReplaceFile(kSaved, kOld);
            qv::platform::PowerCutOutcome outcome;
            {
                File file(kSaved, File::Mode::Update);
                file.Resize(size);
                outcome = qv::platform::CutPower(device.Home(), seed);
            }
            ASSERT_EQ(outcome.Files(), 1);
            // Only a file that was lost whole has a known content, so the other fates are not
            // compared.
            if (outcome.lost == 1) {
                EXPECT_EQ(Outcome(kSaved), "old") << size;
                ++lost;
            }
        }
        // Without a lost file among the seeds, the comparison above would never have run.
        EXPECT_GT(lost, 0) << size;
    }
}

TEST_F(PowerLoss, NamesMadeOrMovedAreKeptAndNothingIsJournalledWhileTheModeIsOff)
{
    EXPECT_TRUE(CreateDirectory(u"\\NandFlash\\Made"));
    // Still open at the cut but never written to, so it counts as no file while its name stays.
    File made(u"\\NandFlash\\Made\\empty", File::Mode::Create);
    EXPECT_EQ(qv::platform::CutPower(device.Home(), 1).Files(), 0);
    EXPECT_TRUE(qv::PathExists(u"\\NandFlash\\Made\\empty"));

    qv::ReplaceFile(kSaved, kOld);

    qv::platform::TurnOffPowerLoss(device.Home());
    {
        // Opened while the mode is off, so turning it on afterwards does not start a journal for
        // this file.
        const auto open = InPlace(kSaved, false);
        qv::platform::TurnOnPowerLoss(device.Home());
        EXPECT_EQ(qv::platform::CutPower(device.Home(), 1).Files(), 0);
    }
    EXPECT_EQ(Outcome(kSaved), "new");
}

TEST_F(PowerLoss, AFileMadeWhereItsFolderIsKnownIsJournalledFromTheMomentTheModeIsOnUntilItIsOff)
{
    EXPECT_TRUE(CreateDirectory(u"\\NandFlash\\Made"));
    // Makes the folder known to the storage layer before the mode starts to change.
    File(u"\\NandFlash\\Made\\first", File::Mode::Create).Write(kOld);
    int made = 0;
    // Goes through each change in both directions, and also through the mode being turned on twice
    // running.
    for (const bool on : {false, true, false, true, true, false}) {
        SCOPED_TRACE(made);
        if (on)
            qv::platform::TurnOnPowerLoss(device.Home());
        else
            qv::platform::TurnOffPowerLoss(device.Home());
        File file(qv::Format(u"\\NandFlash\\Made\\%d", ++made), File::Mode::CreateNew);
        EXPECT_TRUE(file.Write(kNew));
        // The file is still open and unflushed here, so it is the one file counted when the mode
        // is on.
        EXPECT_EQ(qv::platform::CutPower(device.Home(), 1).Files(), on ? 1 : 0);
    }
}

} // namespace
