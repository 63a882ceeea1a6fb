// Databases on storage that fails. A database is changed once to count its storage operations, then again
// with one of them failing, each in turn (each write also storing only half): it must then hold its old rows
// or its new rows whole, as SQLite's journal leaves them for the next to open it, the program must have been
// told which, and once the fault is gone the same change succeeds. And a reference program whose database
// fails at its first, a middle and its last read must tell the user, crash nowhere, and let the user go home
// and open it again once it reads.
//
// The change tries a few of its operations by default; QV_SOAK_FAULTS sets how many (a number at least as large
// as its operations tries every one, with the seed QV_SOAK_SEED choosing otherwise).
#include "host/soak/saver/database.h"
#include "host/soak/tests/program_saves.h"
#include "host/soak/tests/soak.h"
#include "platform/storage/power_loss.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <numeric>
#include <regex>
#include <set>

namespace qv::soak {
namespace {

constexpr std::string_view kKinds[] = {"open", "read", "write", "flush", "delete"};

class FailingDatabase : public testing::Test {
protected:
    void SetUp() override
    {
        device.Install(std::string(kDatabaseProgram), "Windows");
        device.Start();
        ASSERT_TRUE(AtHome(device));
    }

    /// Runs the program with the command, and gives what it logged until it logged `done`.
    std::string Run(const std::string& command, std::string_view done)
    {
        const int before = device.LogCount(done);
        const std::size_t logged = device.Log().size();
        device.Launch("Windows/" + std::string(kDatabaseProgram), command);
        EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount(done) > before; })) << command;
        return device.Log().substr(logged);
    }

    /// Whether the program was told that the change was saved.
    bool Change(long generation)
    {
        return Run(Format("once %ld", generation), "soak database tried")
                   .find(Format("soak database saved %ld", generation))
               != std::string::npos;
    }

    /// The generation that the database holds whole, -2 for none.
    long Held()
    {
        std::smatch match;
        const std::string said = Run("check", "soak database checked");
        return std::regex_search(said, match, std::regex("soak database (-?[0-9]+)")) ? std::stol(match.str(1)) : -2;
    }

    /// Makes the database, and changes it to generation 1 while the storage counts the change's operations.
    void MakeAndCountAChange()
    {
        ASSERT_NE(Run("make", "soak database ma").find("soak database made"), std::string::npos);
        device.Set("storage-fault", "count " + filter);
        ASSERT_TRUE(Change(1));
    }

    Device device{{.start = false}};
    const std::string filter = Format("in %s under %s", kDatabaseProgram, ToUtf8(kDatabaseFolder));
};

TEST_F(FailingDatabase, ADatabaseChangedWithEachOperationFailingHoldsItsOldOrNewRowsWhole)
{
    std::mt19937 random = SeededRandom();
    ASSERT_NO_FATAL_FAILURE(MakeAndCountAChange());
    std::vector<std::string> faults;
    for (const std::string_view kind : kKinds)
        for (int nth = 1, count = StorageCount(device, kind); nth <= count; ++nth) {
            faults.push_back(Format("%s %d", kind, nth));
            if (kind == "write")
                faults.push_back(Format("%s %d short-write", kind, nth));
        }
    const std::string counted = device.Get("storage-operations");
    const int writes = StorageCount(device, "write");
    device.Set("storage-fault", "none");
    ASSERT_EQ(Held(), 1);
    std::printf("a change of the database makes %s\n", counted.c_str());
    ASSERT_GT(writes, 0) << "the database is not written through the storage";

    if (const long most = FromEnvironment("QV_SOAK_FAULTS", 2); std::ssize(faults) > most) {
        std::ranges::shuffle(faults, random);
        faults.resize(static_cast<std::size_t>(std::max(most, 0L)));
    }
    long last = 1, generation = 1;
    int toldFailed = 0;
    for (const std::string& fault : faults) {
        device.Set("storage-fault", Format("%s %s", fault, filter));
        const bool saved = Change(++generation);
        EXPECT_GT(StorageCount(device, "failed"), 0) << fault << " never came";
        device.Set("storage-fault", "none");
        // Told that it was saved, the database must hold it, and told that it was not, the old rows.
        EXPECT_EQ(Held(), saved ? generation : last)
            << "with " << fault << ", which was said to " << (saved ? "have saved" : "have failed");
        toldFailed += saved ? 0 : 1;
        // With the fault gone, the change goes through.
        EXPECT_TRUE(Change(++generation)) << "after " << fault;
        EXPECT_EQ(Held(), generation) << "after " << fault;
        last = generation;
        ASSERT_EQ(Trouble(device.Log()), "") << "with " << fault;
        ASSERT_FALSE(HasFailure()) << "with " << fault;
    }
    std::printf("%zu faults tried; %d changes were told that they failed\n", faults.size(), toldFailed);
}

TEST_F(FailingDatabase, ADatabaseCutJustAfterEachOfItsWritesOrItsCommitHoldsItsOldOrNewRowsWhole)
{
    std::mt19937 random = SeededRandom();
    ASSERT_NO_FATAL_FAILURE(MakeAndCountAChange());
    const int writes = StorageCount(device, "write");
    const int deletes = StorageCount(device, "delete");
    device.Set("storage-fault", "none");
    ASSERT_GT(writes, 0);
    // Each write, and the journal's deletion, which commits the change.
    std::vector<std::string> cutAfter;
    for (int write = 1; write <= writes; ++write)
        cutAfter.push_back(Format("write %d", write));
    ASSERT_EQ(deletes, 1);
    const std::string commit = "delete 1";
    if (const long most = std::max(FromEnvironment("QV_SOAK_WRITE_CUTS", 2), 1L); std::ssize(cutAfter) > most) {
        std::ranges::shuffle(cutAfter, random);
        cutAfter.resize(static_cast<std::size_t>(most));
    }
    cutAfter.push_back(commit);

    platform::TurnOnPowerLoss(device.Home());
    long last = 1, generation = 1;
    int held = 0, newRows = 0, unflushed = 0;
    for (const std::string& operation : cutAfter) {
        device.Set("storage-fault", Format("%s hold %s", operation, filter));
        const int tried = device.LogCount("soak database tried");
        device.Launch("Windows/" + std::string(kDatabaseProgram), Format("once %ld", ++generation));
        // The last operation may have nothing after it to hold at: the change then ends.
        ASSERT_TRUE(device.WaitUntil([&] {
            return StorageCount(device, "failed") > 0 || device.LogCount("soak database tried") > tried;
        })) << operation
            << " never came";
        held += StorageCount(device, "failed") > 0 ? 1 : 0;
        device.Stop();
        ASSERT_EQ(Trouble(device.Log()), "") << "cut after " << operation;
        const auto outcome = platform::CutPower(device.Home(), random());
        unflushed += outcome.Files() > 0 ? 1 : 0;
        device.Start();
        ASSERT_TRUE(AtHome(device));
        // The next to open the database finds what the journal leaves of it: the old rows until the journal is
        // gone, the new ones after.
        const long now = Held();
        EXPECT_EQ(now, operation == commit ? generation : last)
            << "after a cut just after " << operation << ", changing " << last << " to " << generation;
        newRows += now == generation ? 1 : 0;
        EXPECT_TRUE(Change(++generation)) << "after the cut after " << operation;
        EXPECT_EQ(Held(), generation) << "after the cut after " << operation;
        last = generation;
        ASSERT_FALSE(HasFailure()) << "cut after " << operation;
    }
    std::printf("%zu cuts after one of the change's %d writes or its commit, %d held before its next operation, %d "
                "with unflushed writes to lose; %d left the new rows\n",
                cutAfter.size(), writes, held, unflushed, newRows);
}

/// Two programs changing one database: while the first holds its change, the second reads what was committed
/// and may not change it; once the first commits, its change is there whole, and the second's next change goes
/// through.
class SharedDatabase : public FailingDatabase {};

TEST_F(SharedDatabase, TwoProgramsChangingItTakeTurnsAndItStaysWhole)
{
    ASSERT_NE(Run("make", "soak database ma").find("soak database made"), std::string::npos);
    const int tried = device.LogCount("soak database tried");
    device.Launch("Windows/" + std::string(kDatabaseProgram), "hold 1");
    ASSERT_TRUE(device.WaitLog("soak database holding 1"));
    EXPECT_EQ(Held(), 0);
    EXPECT_FALSE(Change(2)) << "a second program changed the database while the first held its change";
    device.Put("NandFlash/SoakDb/commit");
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("soak database tried") > tried + 1; }));
    EXPECT_NE(device.Log().find("soak database saved 1"), std::string::npos);
    EXPECT_EQ(Held(), 1);
    EXPECT_TRUE(Change(3));
    EXPECT_EQ(Held(), 3);
}

// A reference program reading its database.

struct DatabaseReader {
    std::string_view id;
    std::string_view program;
    std::string_view database;
};

const DatabaseReader kReaders[] = {
    {"Poems", "ToolBox/QV_Poetry.exe", "\\NandFlash\\UserApp\\Poetry\\QV_Poetry.db"},
    {"Encyclopedia", "ToolBox/QV_Cyclopaedia.exe", "\\NandFlash\\UserApp\\Cyclopaedia\\QV_Cyclopaedia.db"},
};

void PrintTo(const DatabaseReader& reader, std::ostream* out)
{
    *out << reader.id;
}

constexpr std::string_view kRead = "Read the book OK";
constexpr std::string_view kTold = "The data of this program could not be read from the storage.";

class FailingDatabaseReads : public testing::TestWithParam<DatabaseReader> {};

TEST_P(FailingDatabaseReads, ADatabaseThatFailsAtItsFirstMiddleOrLastReadIsToldAndTheProgramStaysUsable)
{
    const DatabaseReader& reader = GetParam();
    Device device{{.start = false}};
    const std::string program = "HideNand/Sys/App/" + std::string(reader.program);
    const std::string name = std::string(reader.program.substr(reader.program.find('/') + 1));
    const std::string filter = Format("in %s under %s", name, reader.database);

    // Once as it is, counting the reads of the database.
    device.Start();
    ASSERT_TRUE(AtHome(device));
    device.Set("storage-fault", "count " + filter);
    device.Launch(program);
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kRead) > 0; }));
    ASSERT_TRUE(device.WaitIdle());
    const int reads = StorageCount(device, "read");
    device.Set("storage-fault", "none");
    device.Stop();
    std::printf("%s reads %s %d times\n", name.c_str(), std::string(reader.database).c_str(), reads);
    ASSERT_GT(reads, 0) << reader.database << " is not read through the storage";

    for (const int nth : std::set{1, (reads + 1) / 2, reads}) {
        device.Start();
        ASSERT_TRUE(AtHome(device));
        device.ForgetTexts();
        device.Set("storage-fault", Format("read %d+ %s", nth, filter));
        device.Launch(program);
        EXPECT_TRUE(device.WaitUntil([&] { return StorageCount(device, "failed") > 0; }))
            << "read " << nth << " never came";
        EXPECT_TRUE(device.WaitText(kTold)) << "read " << nth;
        ASSERT_TRUE(device.WaitIdle());
        device.Set("storage-fault", "none");
        ASSERT_EQ(Trouble(device.Log()), "") << "read " << nth;

        // The user goes home, and the database opens once it reads again.
        ASSERT_TRUE(GoHome(device, 3, 5'000)) << "after read " << nth << " failed";
        const int before = device.LogCount(kRead);
        device.ForgetTexts();
        device.Launch(program);
        EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount(kRead) > before; })) << "after read " << nth;
        ASSERT_TRUE(device.WaitIdle());
        for (const std::string& text : device.Texts())
            EXPECT_EQ(text.find(kTold), std::string::npos) << "after read " << nth;
        ASSERT_EQ(Trouble(device.Log()), "") << "after read " << nth;
        device.Stop();
    }
}

INSTANTIATE_TEST_SUITE_P(, FailingDatabaseReads, testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.id); });

} // namespace
} // namespace qv::soak
