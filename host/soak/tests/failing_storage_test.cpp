// Storage that fails while a save runs: each save is made once to count its storage operations, then again
// with one of them failing, each time another (a read or write error, a write that stores only half). Every
// file that the save writes must then hold its old content or its new content whole, nothing saved before
// may be lost, no process may crash, and once the fault is gone the same save succeeds, in the same boot and
// after a restart.
//
// Each save tries a few of its operations by default; QV_SOAK_FAULTS sets how many (a number at least as
// large as the save's operations tries every one of them, with the seed QV_SOAK_SEED choosing otherwise). The
// saver is also cut just after each of its writes: the first and the last of those cuts by default, every one
// with QV_SOAK_WRITE_CUTS=100000.
#include "ebook/lib/ebook_mark.h"
#include "host/soak/saver/saver.h"
#include "host/soak/tests/program_saves.h"
#include "host/soak/tests/soak.h"
#include "platform/storage/power_loss.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace qv::soak {
namespace {

namespace fs = std::filesystem;

// The shared saver: a setting, a bookmark, a note and an annotation, each saved once, as the programs save
// them.

constexpr std::string_view kSaver = "SoakSaver.exe";
constexpr std::string_view kKinds[] = {"settings", "bookmark", "note", "annotation"};
constexpr std::string_view kOtherBook = "<other.txt>\r\n0=1,2,3,4,5,6,0,8\r\n";

class FailingStorage : public testing::Test {
protected:
    void SetUp() override
    {
        // The bookmarks of another book, which no save may lose.
        for (const std::u16string_view folder : {kFolder, kScratchFolder})
            device.Put(ToUtf8(folder) + ToUtf8(CQV_EBookMark::kFileName), kOtherBook);
        device.Put(ToUtf8(kFolder) + ToUtf8(kBookName), "A book to draw on.");
        device.Install(std::string(kSaver), "Windows");
        device.Start();
        ASSERT_TRUE(AtHome(device));
    }

    /// Saves each kind once as the given generation, and gives what the saver said of each: saved or not.
    std::map<std::string, bool> SaveOnce(long generation)
    {
        const int before = device.LogCount(kSavedOnce);
        const std::size_t logged = device.Log().size();
        device.Launch("Windows/" + std::string(kSaver), Format("once %ld", generation));
        EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount(kSavedOnce) > before; }));
        const std::string said = device.Log().substr(logged);
        std::map<std::string, bool> saved;
        for (const std::string_view kind : kKinds)
            saved[std::string(kind)] = said.find(Format("soak saved %s %ld", kind, generation)) != said.npos;
        return saved;
    }

    /// The generation that each kind holds whole, -1 for none and -2 for content of no generation.
    std::map<std::string, long> Held()
    {
        const int before = device.LogCount("soak checked");
        const std::size_t logged = device.Log().size();
        device.Launch("Windows/" + std::string(kSaver), "check");
        EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount("soak checked") > before; }));
        const std::string report = device.Log().substr(logged);
        std::map<std::string, long> held;
        for (const std::string_view kind : kKinds) {
            std::smatch match;
            const std::regex line(Format("soak %s (-?[0-9]+|torn)", kind));
            held[std::string(kind)] =
                std::regex_search(report, match, line) ? (match.str(1) == "torn" ? -2 : std::stol(match.str(1))) : -3;
        }
        std::smatch pages;
        pageGenerations = std::regex_search(report, pages, std::regex("soak pages (-?[0-9]+) (-?[0-9]+)"))
                              ? std::set{std::stol(pages.str(1)), std::stol(pages.str(2))}
                              : std::set<long>{};
        return held;
    }

    Device device{{.start = false}};
    /// What the two pages of the annotation held at the last check.
    std::set<long> pageGenerations;
};

TEST_F(FailingStorage, TheSharedSaverKeepsEachKindOldOrNewAndSaysWhenItCouldNotSave)
{
    std::mt19937 random = SeededRandom();
    const std::string filter = Format("in %s under %s", kSaver, ToUtf8(kFolder));
    long generation = 1;
    // The annotation of the first generation goes on one page, of the second on the other.
    SaveOnce(generation);
    device.Set("storage-fault", "count " + filter);
    const auto saved = SaveOnce(++generation);
    const Counts counts(device.Get("storage-operations"));
    device.Set("storage-fault", "none");
    for (const auto& [kind, ok] : saved)
        ASSERT_TRUE(ok) << kind << " was not saved without a fault";
    std::map<std::string, long> last = Held();
    for (const auto& [kind, held] : last)
        ASSERT_EQ(held, generation) << kind;
    ASSERT_EQ(pageGenerations, (std::set{generation - 1, generation}));
    std::printf("the saver made %d storage operations: %s\n", counts.Total(), device.Get("storage-operations").c_str());

    const auto faults = FaultsToTry(counts, FaultsPerSave(), random);
    int failedSaves = 0;
    for (const std::string& fault : faults) {
        Trying(fault);
        device.Set("storage-fault", Format("%s %s", fault, filter));
        const auto said = SaveOnce(++generation);
        const Counts failed(device.Get("storage-operations"));
        device.Set("storage-fault", "none");
        EXPECT_GT(failed.failed, 0) << fault << " never came";
        const auto held = Held();
        // The saver draws on the page that does not hold the newest annotation, which must stay.
        EXPECT_TRUE(pageGenerations.contains(last["annotation"]))
            << "the annotation of generation " << last["annotation"] << " is lost after " << fault;
        for (const auto& [kind, generationHeld] : held) {
            EXPECT_TRUE(generationHeld == generation || generationHeld == last[kind])
                << kind << " holds generation " << generationHeld << " after " << fault << ", which saved "
                << generation << " over " << last[kind];
            // Told that it was saved, the kind must hold it.
            if (said.at(kind)) {
                EXPECT_EQ(generationHeld, generation) << kind << " was said to be saved with " << fault;
            }
            failedSaves += said.at(kind) ? 0 : 1;
        }
        // With the fault gone, every kind saves again.
        const auto again = SaveOnce(++generation);
        last = Held();
        for (const auto& [kind, generationHeld] : last) {
            EXPECT_TRUE(again.at(kind)) << kind << " after " << fault;
            EXPECT_EQ(generationHeld, generation) << kind << " after " << fault;
        }
        ASSERT_FALSE(HasFailure()) << "with " << fault;
    }
    EXPECT_EQ(Trouble(device.Log()), "");
    std::printf("%zu faults tried; %d saves of a kind told that they failed\n", faults.size(), failedSaves);
}

// The cut falls just after one of the saver's writes, each time after another, before anything else of its save
// is done with storage; the power loss keeps, loses or tears what was written since each file's last flush. One
// more cut falls once the saver has told what it saved, which must then hold. Each cut's save begins from the
// files that the counted one began from, so that its writes are the ones counted.
TEST_F(FailingStorage, TheSharedSaverCutJustAfterEachOfItsWritesKeepsEachKindOldOrNewAndSavesAgain)
{
    std::mt19937 random = SeededRandom();
    const std::string filter = Format("in %s under %s", kSaver, ToUtf8(kFolder));
    const std::string bookmarks = ToUtf8(kFolder) + ToUtf8(CQV_EBookMark::kFileName);
    constexpr long kOld = 1, kNew = 2, kAgain = 3;
    SaveOnce(kOld);
    const auto before = Files(device);
    device.Set("storage-fault", "count " + filter);
    SaveOnce(kNew);
    const int writes = StorageCount(device, "write");
    device.Set("storage-fault", "none");
    const Changes changes = Changed(before, Files(device));
    for (const auto& [kind, held] : Held())
        ASSERT_EQ(held, kNew) << kind;
    std::printf("the saver writes %d times %s\n", writes, filter.c_str());
    ASSERT_GT(writes, 0);

    platform::TurnOnPowerLoss(device.Home());
    int heldCuts = 0, newKinds = 0;
    Unflushed unflushed;
    // Every stop is a cut; those just after a write are counted.
    const auto cut = [&](bool counted) {
        device.Stop();
        ASSERT_EQ(Trouble(device.Log()), "");
        const auto outcome = platform::CutPower(device.Home(), random());
        if (counted)
            unflushed.Add(outcome);
    };
    const auto cutAfter = WritesToCutAfter(writes + 1, random);
    for (const int write : cutAfter) {
        Trying(Format("the cut after write %d", write));
        SCOPED_TRACE(Format("the cut after write %d", write));
        ASSERT_NO_FATAL_FAILURE(cut(false));
        PutBack(device, changes);
        device.Start();
        ASSERT_TRUE(AtHome(device));
        const int tried = device.LogCount(kSavedOnce);
        const std::size_t logged = device.Log().size();
        device.Set("storage-fault", Format("write %d hold %s", write, filter));
        device.Launch("Windows/" + std::string(kSaver), Format("once %ld", kNew));
        // The last write may have nothing after it to hold at: the save then ends.
        ASSERT_TRUE(device.WaitUntil(
            [&] { return StorageCount(device, "failed") > 0 || device.LogCount(kSavedOnce) > tried; }));
        heldCuts += StorageCount(device, "failed") > 0 ? 1 : 0;
        const std::string said = device.Log().substr(logged);
        ASSERT_NO_FATAL_FAILURE(cut(true));

        // Each kind holds the generation before or this one whole, the annotation's older page stays, and so do the
        // other book's marks.
        device.Start();
        ASSERT_TRUE(AtHome(device));
        for (const auto& [kind, held] : Held()) {
            EXPECT_TRUE(held == kNew || held == kOld) << kind << " holds generation " << held;
            newKinds += held == kNew ? 1 : 0;
            if (said.find(Format("soak saved %s %ld", kind, kNew)) != said.npos) {
                EXPECT_EQ(held, kNew) << kind << " was said to be saved before the cut";
            }
        }
        EXPECT_TRUE(pageGenerations.contains(kOld)) << "the annotation of generation " << kOld << " is lost";
        EXPECT_NE(device.Read(bookmarks).find(kOtherBook), std::string::npos) << "the other book's marks are lost";
        // And every kind saves again.
        const auto again = SaveOnce(kAgain);
        for (const auto& [kind, held] : Held()) {
            EXPECT_TRUE(again.at(kind)) << kind;
            EXPECT_EQ(held, kAgain) << kind;
        }
        ASSERT_FALSE(HasFailure());
    }
    std::printf("%zu cuts of the saver after one of its %d writes or once it had saved, %d held before its next "
                "operation; %d of the %zu kinds held the new generation, the others the one before\n",
                cutAfter.size(), writes, heldCuts, newKinds, cutAfter.size() * std::size(kKinds));
    unflushed.Print("just after a write");
}

// The programs' own saves, each driven through its screens.

/// What the user of a save must be told when the storage does not keep the file it names, unless that file came
/// out whole.
struct Told {
    std::string_view file;
    std::vector<std::string_view> texts;
};
const Told kVideoPlace{"vdobookmark.qvf", {"Where you left this video could not be saved."}};
const Told kVideoSettings{"VdoPlySet.ini", {"The video player's settings could not be saved."}};
const std::map<std::string_view, std::vector<Told>> kToldWhenNotSaved = {
    {"Clock", {{"PublicSet.ini", {"Your settings could not be saved."}}}},
    {"PlayList",
     {{"MusicLib.dat", {"Your play lists could not be saved."}},
      {"AdoPlySet.ini", {"The music player's settings could not be saved."}}}},
    {"Video", {kVideoPlace, kVideoSettings}},
    {"VideoPruned", {kVideoPlace, kVideoSettings}},
    {"Game", {{"GmTileMatchSet.ini", {"The score could not be saved."}}}},
    {"ColourRows", {{"GmColorRowsSet.ini", {"The score could not be saved."}}}},
    {"BlockDrop", {{"GmBlockDropSet.ini", {"The score could not be saved."}}}},
};

class FailingStorageInASave : public testing::TestWithParam<ProgramSave> {
protected:
    /// Switches on and leads the program up to its save.
    void Open()
    {
        device.Start();
        ASSERT_TRUE(AtHome(device));
        GetParam().open(device);
    }

    /// Whether every file that the save changes holds its new content whole, `old` being what it held
    /// before this save.
    bool SavedWhole(const std::map<std::string, std::string>& old)
    {
        return std::ranges::all_of(changes, [&](const auto& change) {
            const auto& [path, contents] = change;
            const std::string held = device.Exists(path) ? device.Read(path) : "";
            const std::string was = old.contains(path) ? old.at(path) : "";
            return held == Saved(was, contents.first, contents.second)
                   || (GetParam().whole && GetParam().whole(path, held));
        });
    }

    const DealtAsTheSaveHasIt dealt{GetParam()};

    /// The files of `SavedWhole` that do not hold their new content whole, each with its lines that differ
    /// ("[held / new]").
    std::string NotWhole(const std::map<std::string, std::string>& old)
    {
        std::string names;
        for (const auto& [path, contents] : changes) {
            const std::string held = device.Exists(path) ? device.Read(path) : "";
            const std::string want = Saved(old.contains(path) ? old.at(path) : "", contents.first, contents.second);
            if (held == want || (GetParam().whole && GetParam().whole(path, held)))
                continue;
            names += path;
            std::istringstream heldLines(held), wantLines(want);
            for (;;) {
                std::string heldLine, wantLine;
                const bool more = static_cast<bool>(std::getline(heldLines, heldLine));
                if (!static_cast<bool>(std::getline(wantLines, wantLine)) && !more)
                    break;
                if (heldLine != wantLine)
                    names += Format(" [%s / %s]", heldLine, wantLine);
            }
            names += '\n';
        }
        return names;
    }

    Device device{{.start = false}};
    Changes changes;
};

TEST_P(FailingStorageInASave, EachFileItSavesIsOldOrNewWholeAndTheSaveSucceedsOnceTheFaultIsGone)
{
    const ProgramSave& program = GetParam();
    std::mt19937 random = SeededRandom();
    if (program.prepare)
        program.prepare(device);
    // Once without a fault, to learn what the save changes and where.
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const auto before = Files(device);
    program.save(device);
    ASSERT_TRUE(device.WaitUntil([&] { return Files(device) != before; })) << program.name << " saved nothing";
    ASSERT_TRUE(device.WaitIdle());
    changes = Changed(before, Files(device));
    device.Stop();
    const std::string filter = SaveFilter(program, changes);

    // Once more, counting.
    PutBack(device, changes);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const auto beforeCounting = Files(device);
    device.Set("storage-fault", "count " + filter);
    program.save(device);
    ASSERT_TRUE(device.WaitUntil([&] { return SavedWhole(beforeCounting); })) << program.name << " did not save again";
    ASSERT_TRUE(device.WaitIdle());
    const std::string counted = device.Get("storage-operations");
    const Counts counts(counted);
    device.Set("storage-fault", "none");
    device.Stop();
    std::printf("%s, %s: %s\n", std::string(program.id).c_str(), filter.c_str(), counted.c_str());
    ASSERT_GT(counts.Total(), 0);

    const auto faults = FaultsToTry(counts, FaultsPerSave(), random);
    int leftOld = 0, told = 0, keptWhole = 0, heldUp = 0, savedInTheSameBoot = 0;
    for (const std::string& fault : faults) {
        Trying(fault);
        PutBack(device, changes);
        device.Start();
        ASSERT_TRUE(AtHome(device));
        const auto booted = Files(device);
        GetParam().open(device);
        ASSERT_FALSE(HasFatalFailure());
        const auto old = Files(device);
        Shown shown(device);
        device.Set("storage-fault", Format("%s %s", fault, filter));
        program.save(device);
        // The save comes to the operation that fails, and the device settles.
        EXPECT_TRUE(device.WaitUntil([&] { return Counts(device.Get("storage-operations")).failed > 0; }))
            << fault << " never came";
        EXPECT_TRUE(device.WaitIdle());
        device.Set("storage-fault", "none");
        ASSERT_EQ(Trouble(device.Log()), "") << "with " << fault;
        // A save that did not come out whole is told to its user.
        for (const Told& texts :
             kToldWhenNotSaved.contains(program.id) ? kToldWhenNotSaved.at(program.id) : std::vector<Told>{}) {
            const bool said =
                std::ranges::any_of(texts.texts, [&](std::string_view text) { return !shown.Any({text}).empty(); });
            const auto named =
                std::ranges::find_if(changes, [&](const auto& change) { return change.first.ends_with(texts.file); });
            ASSERT_NE(named, changes.end()) << texts.file << " is not saved";
            const auto& [path, contents] = *named;
            const std::string held = device.Exists(path) ? device.Read(path) : "";
            const bool whole = held == Saved(old.contains(path) ? old.at(path) : "", contents.first, contents.second)
                               || (program.whole && program.whole(path, held));
            // A file still old may stand behind the box that tells of another one, which holds up the rest.
            const bool behindABox = held == (old.contains(path) ? old.at(path) : "") && !shown.Seen().empty()
                                    && std::ranges::any_of(kToldWhenNotSaved.at(program.id), [&](const Told& other) {
                                           return std::ranges::any_of(other.texts, [&](std::string_view text) {
                                               return !shown.Any({text}).empty();
                                           });
                                       });
            EXPECT_TRUE(said || whole || behindABox) << program.name << ": nothing told of " << texts.file << " after "
                                                     << fault << "; shown: " << shown.Seen();
            told += said ? 1 : 0;
            keptWhole += !said && whole ? 1 : 0;
            heldUp += !said && !whole && behindABox ? 1 : 0;
        }
        const auto now = Files(device);
        for (const auto& [path, content] : old) {
            const std::string held = now.contains(path) ? now.at(path) : "";
            if (!changes.contains(path)) {
                EXPECT_EQ(held, content) << path << ", which the save does not change, after " << fault;
                continue;
            }
            const auto& [first, second] = changes.at(path);
            EXPECT_TRUE(held == content || held == Saved(content, first, second)
                        || (program.whole && program.whole(path, held)))
                << path << " after " << fault << " holds:\n"
                << held << "\n---- old:\n"
                << content;
            leftOld += held == content ? 1 : 0;
        }

        // With the fault gone the same boot goes on: the same save, made again, keeps its new content whole, so
        // that a program or a device that a failed save left broken is caught before a restart would mend it.
        // Each file that the save changes is put back as this boot had it before the program was led to the save.
        ASSERT_TRUE(GoHome(device)) << "after " << fault;
        for (const auto& [path, contents] : changes) {
            if (booted.contains(path))
                device.Put(path, booted.at(path));
            else
                device.Remove(path);
        }
        const auto sameBoot = Files(device);
        if (program.again) {
            program.again(device);
        } else {
            program.open(device);
            ASSERT_FALSE(HasFatalFailure()) << "in the boot of " << fault;
            program.save(device);
        }
        ASSERT_FALSE(HasFatalFailure()) << "in the boot of " << fault;
        EXPECT_TRUE(device.WaitUntil([&] { return SavedWhole(sameBoot); }))
            << "in the boot of " << fault << ", not whole: " << NotWhole(sameBoot);
        ASSERT_TRUE(device.WaitIdle());
        ASSERT_EQ(Trouble(device.Log()), "") << "in the boot of " << fault;
        savedInTheSameBoot += SavedWhole(sameBoot) ? 1 : 0;
        device.Stop();

        // With the fault gone the device comes up, and the same save succeeds.
        PutBack(device, changes);
        Open();
        ASSERT_FALSE(HasFatalFailure());
        const auto again = Files(device);
        program.save(device);
        EXPECT_TRUE(device.WaitUntil([&] { return SavedWhole(again); })) << "after " << fault;
        ASSERT_TRUE(device.WaitIdle());
        ASSERT_EQ(Trouble(device.Log()), "") << "after " << fault;
        device.Stop();
        ASSERT_FALSE(HasFailure()) << "with " << fault;
    }
    std::printf("%zu faults tried in %s; %d files were left as they were; %d told, %d saved whole in silence, %d held "
                "up behind a box; %d saved whole again in the same boot\n",
                faults.size(), std::string(program.id).c_str(), leftOld, told, keptWhole, heldUp, savedInTheSameBoot);
}

INSTANTIATE_TEST_SUITE_P(, FailingStorageInASave, testing::ValuesIn(ProgramSaves()),
                         [](const auto& info) { return std::string(info.param.id); });

} // namespace
} // namespace qv::soak
