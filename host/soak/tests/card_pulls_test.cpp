// The card pulled between two steps: a job that writes to the card or reads from it is counted once, then run
// again with the card pulled just after each of its storage operations in turn (the storage fault holds the
// program at its next operation while the card goes). No process may crash or hang, the user must be told,
// the source may never be lost (a move removes it only once its copy is whole on the other volume), a file
// that was not finished may not look whole, and once the card is back the same job succeeds.
//
// The same jobs are also run with each of their operations failing in turn, the card in all along.
//
// Each job tries a few of its operations by default; QV_SOAK_PULLS (for the pulls) and QV_SOAK_FAULTS (for the
// failing operations) set how many: a number at least as large as the job's operations tries every one of
// them, with the seed QV_SOAK_SEED choosing otherwise.
#include "apppub/pub/inbuilt_apps.h"
#include "desktop/filemng/messages.h"
#include "desktop/messages.h"
#include "host/soak/tests/program_saves.h"
#include "host/soak/tests/soak.h"
#include "platform/text/format.h"

#include <map>
#include <regex>
#include <set>

namespace qv::soak {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFiles = "CQV_FileMngDlg";
constexpr std::string_view kCardSeen = "SD: 0 ==> 1";

/// The operations of each kind that the device counted since the fault was set.
std::map<std::string, int> Counted(DeviceFixture& device)
{
    std::map<std::string, int> made;
    const std::string text = device.Get("storage-operations");
    static const std::regex kind("([a-z-]+) ([0-9]+)");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), kind); match != std::sregex_iterator(); ++match)
        if (match->str(1) != "failed")
            made[match->str(1)] = std::stoi(match->str(2));
    return made;
}

/// All of them when there are no more than the long run asks for, else as many as the seed picks.
std::vector<std::string> Sample(std::vector<std::string> all, const char* longRun, std::mt19937& random)
{
    if (const long most = FromEnvironment(longRun, 2); std::ssize(all) > most) {
        std::ranges::shuffle(all, random);
        all.resize(static_cast<std::size_t>(std::max(most, 0L)));
    }
    return all;
}

/// What the file manager says when a copy or a move could not be made.
constexpr std::string_view kFailures[] = {"The operation failed.", "There is not enough free space.",
                                          "The card holding the file was removed.", "The file does not exist.",
                                          "The folder does not exist."};

/// Files of a tree on the host, by their path below it; drafts, which the device does not see, apart.
struct Tree {
    std::map<std::string, std::string> files;
    int drafts = 0;

    static Tree Of(const fs::path& root)
    {
        Tree tree;
        if (!fs::exists(root))
            return tree;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            if (IsDraft(entry.path()))
                ++tree.drafts;
            else
                tree.files[fs::relative(entry.path(), root).string()] = Content(entry.path());
        }
        return tree;
    }
};

/// A file manager's job between the flash disk and the card: a folder of two files, the first larger than
/// one step of a copy, copied or moved from the root of one volume to the root of the other.
struct CardJob {
    std::string_view id;
    bool moves;
    bool toCard;
};

void PrintTo(const CardJob& job, std::ostream* out)
{
    *out << job.id;
}

constexpr CardJob kCardJobs[] = {
    {"CopyToCard", false, true},
    {"CopyFromCard", false, false},
    {"MoveToCard", true, true},
    {"MoveFromCard", true, false},
};

class CardPulls : public testing::TestWithParam<CardJob> {
protected:
    void SetUp() override
    {
        std::mt19937 random(3);
        std::uniform_int_distribution<int> byte(0, 255);
        for (const auto& [name, size] : {std::pair("one.bin", (5 << 20) + 3), {"two.bin", 70000}}) {
            std::string content(static_cast<std::size_t>(size), '\0');
            for (char& c : content)
                c = static_cast<char>(byte(random));
            source[name] = content;
        }
        device.Start();
        ASSERT_TRUE(AtHome(device));
        PutTheCardIn();
    }

    /// Once the home screen has seen it, since the file manager lists only the storages that it has seen.
    void PutTheCardIn()
    {
        const int seen = device.LogCount(kCardSeen);
        device.Set("card", "in");
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kCardSeen) > seen; }));
        ASSERT_TRUE(device.WaitIdle());
    }

    std::string From() const { return GetParam().toCard ? "NandFlash" : "Storage Card"; }
    std::string To() const { return GetParam().toCard ? "Storage Card" : "NandFlash"; }
    fs::path SourceFolder() const { return device.HostPath(From() + "/Album"); }
    fs::path CopyFolder() const { return device.HostPath(To() + "/Album"); }

    /// The source as it was, and nothing on the other volume.
    void Prepare() const
    {
        fs::remove_all(SourceFolder());
        fs::remove_all(CopyFolder());
        for (const auto& [name, content] : source)
            device.Put(From() + "/Album/" + name, content);
    }

    void Keys(std::initializer_list<std::string_view> keys)
    {
        device.ForgetTexts();
        for (const std::string_view key : keys) {
            device.Key(key);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    /// Opens the file manager, takes the folder, and goes to the other volume's root, where it is pasted.
    void TakeTheFolder()
    {
        device.ForgetTexts();
        device.Post(std::string(kHome), WM_DSKTP_RUN_APP, APP_ID_FILMNG);
        ASSERT_TRUE(device.WaitWindow(kFiles));
        ASSERT_TRUE(device.WaitIdle());
        // It opens where it was left: in the storages' list, or in the root of either volume.
        bool onCard = false;
        if (const auto at = Where(); at == Place::Storages) {
            Keys({"ok"});
            onCard = Where() == Place::Card;
        } else {
            onCard = at == Place::Card;
        }
        ASSERT_FALSE(HasFatalFailure());
        // Leaving a volume for the storages' list puts the focus on its row; there are two rows.
        if (onCard == GetParam().toCard)
            Keys({"exit", "down", "ok"});
        ASSERT_FALSE(HasFatalFailure());
        device.Post(std::string(kFiles), GetParam().moves ? WM_FILMNG_CUT : WM_FILMNG_COPY);
        ASSERT_TRUE(device.WaitIdle());
        Keys({"exit", "down", "ok"});
    }

    enum class Place { Storages, Flash, Card };

    /// Where the file manager is, from what it drew since the last look.
    Place Where()
    {
        const auto drawn = device.Texts();
        const auto has = [&](std::string_view text) { return std::ranges::find(drawn, text) != drawn.end(); };
        return has("Animations") ? Place::Flash : has("Device") ? Place::Storages : Place::Card;
    }

    void Paste()
    {
        device.ForgetTexts();
        device.Post(std::string(kFiles), WM_FILMNG_PASTE);
    }

    /// Home again, the file manager closed.
    void Leave()
    {
        for (int press = 0; press < 4 && !AtHome(device, 2000); ++press)
            device.Key("home");
        ASSERT_TRUE(AtHome(device));
    }

    /// Every file is whole in the copy and, for a move, gone from the source. (The source's folder, emptied, may
    /// stay on a card that went at the end.)
    bool Done() const
    {
        return Tree::Of(CopyFolder()).files == source && (!GetParam().moves || Tree::Of(SourceFolder()).files.empty());
    }

    /// Runs the job once whole, counting the file manager's operations.
    std::map<std::string, int> Count()
    {
        Prepare();
        TakeTheFolder();
        if (HasFatalFailure())
            return {};
        device.Set("storage-fault", "count in QV_Main.exe");
        Paste();
        EXPECT_TRUE(device.WaitUntil([&] { return Done(); })) << GetParam().id << " never finished";
        EXPECT_TRUE(device.WaitIdle());
        auto counts = Counted(device);
        std::printf("%s: %s\n", std::string(GetParam().id).c_str(), device.Get("storage-operations").c_str());
        device.Set("storage-fault", "none");
        Leave();
        return counts;
    }

    /// After the job met its trouble: nothing crashed, the source is there whole unless a move has made its
    /// copy whole first, nothing that is not whole looks whole, and unless the job finished all the same the
    /// user is told. Whether it finished.
    bool CheckAfter(const std::string& trouble)
    {
        // The job goes on from where it was held, or from its failure, to its end.
        EXPECT_TRUE(device.WaitIdle());
        const bool finished = Done();
        std::set<std::string> drawn;
        const auto told = [&] {
            for (std::string& text : device.Texts())
                drawn.insert(std::move(text));
            return std::ranges::any_of(kFailures,
                                       [&](std::string_view text) { return drawn.contains(std::string(text)); });
        };
        if (!finished) {
            EXPECT_TRUE(device.WaitUntil(told)) << "the user was not told of " << trouble;
        }
        EXPECT_TRUE(device.WaitIdle());
        EXPECT_EQ(Trouble(device.Log()), "");

        const Tree from = Tree::Of(SourceFolder());
        const Tree to = Tree::Of(CopyFolder());
        for (const auto& [name, content] : source) {
            const bool inSource = from.files.contains(name) && from.files.at(name) == content;
            const bool copied = to.files.contains(name) && to.files.at(name) == content;
            EXPECT_TRUE(inSource || (GetParam().moves && copied)) << name << " was lost";
            EXPECT_TRUE(!from.files.contains(name) || inSource) << name << " changed in the source";
            EXPECT_TRUE(!to.files.contains(name) || copied) << name << " looks whole but is not";
        }
        return finished;
    }

    /// Home, and the same job from the start goes through.
    void SucceedsAgain(const std::string& after)
    {
        Leave();
        ASSERT_FALSE(HasFatalFailure());
        Prepare();
        TakeTheFolder();
        ASSERT_FALSE(HasFatalFailure());
        Paste();
        EXPECT_TRUE(device.WaitUntil([&] { return Done(); })) << "after " << after;
        ASSERT_TRUE(device.WaitIdle());
        ASSERT_EQ(Trouble(device.Log()), "");
        Leave();
    }

    Device device{{.start = false}};
    std::map<std::string, std::string> source;
};

TEST_P(CardPulls, TheSourceStaysNothingHalfMadeLooksWholeAndTheJobSucceedsOnceTheCardIsBack)
{
    std::mt19937 random = SeededRandom();
    const auto counts = Count();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> steps;
    for (const auto& [kind, count] : counts)
        for (int nth = 1; nth <= count; ++nth)
            steps.push_back(Format("%s %d hold", kind, nth));
    steps = Sample(std::move(steps), "QV_SOAK_PULLS", random);

    int finished = 0, held = 0;
    for (const std::string& step : steps) {
        SCOPED_TRACE("the card pulled just after " + step);
        Prepare();
        TakeTheFolder();
        ASSERT_FALSE(HasFatalFailure());
        device.Set("storage-fault", step + " in QV_Main.exe");
        Paste();
        // The job comes to the step, or ends before it (its counts may differ a little from the first run's).
        const bool came = device.WaitUntil([&] { return StorageCount(device, "failed") > 0 || Done(); });
        EXPECT_TRUE(came) << step << " never came";
        held += StorageCount(device, "failed") > 0 ? 1 : 0;
        device.Set("card", "out");
        device.Set("storage-fault", "none");
        finished += CheckAfter(step) ? 1 : 0;
        ASSERT_FALSE(HasFatalFailure());

        // The card comes back: the device is usable, and the job goes through.
        PutTheCardIn();
        ASSERT_FALSE(HasFatalFailure());
        SucceedsAgain(step);
        ASSERT_FALSE(HasFailure()) << "with the card pulled after " << step;
    }
    std::printf("%zu pulls tried in %s; %d held, %d finished before the card went\n", steps.size(),
                std::string(GetParam().id).c_str(), held, finished);
}

/// The same jobs with one of their storage operations failing, each in turn (each write also storing only
/// half), with the card in all along.
class FailingStorageInACopy : public CardPulls {};

TEST_P(FailingStorageInACopy, TheSourceStaysNothingHalfMadeLooksWholeAndTheJobSucceedsOnceTheFaultIsGone)
{
    std::mt19937 random = SeededRandom();
    const auto counts = Count();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> faults;
    for (const auto& [kind, count] : counts)
        for (int nth = 1; nth <= count; ++nth) {
            faults.push_back(Format("%s %d", kind, nth));
            if (kind == "write")
                faults.push_back(Format("%s %d short-write", kind, nth));
        }
    faults = Sample(std::move(faults), "QV_SOAK_FAULTS", random);

    int finished = 0;
    for (const std::string& fault : faults) {
        SCOPED_TRACE("with " + fault);
        Prepare();
        TakeTheFolder();
        ASSERT_FALSE(HasFatalFailure());
        device.Set("storage-fault", fault + " in QV_Main.exe");
        Paste();
        const bool came = device.WaitUntil([&] { return StorageCount(device, "failed") > 0 || Done(); });
        EXPECT_TRUE(came) << fault << " never came";
        ASSERT_TRUE(device.WaitIdle());
        device.Set("storage-fault", "none");
        finished += CheckAfter(fault) ? 1 : 0;
        ASSERT_FALSE(HasFatalFailure());
        SucceedsAgain(fault);
        ASSERT_FALSE(HasFailure()) << "with " << fault;
    }
    std::printf("%zu faults tried in %s; %d finished all the same\n", faults.size(), std::string(GetParam().id).c_str(),
                finished);
}

const auto kJobName = [](const auto& info) { return std::string(info.param.id); };
INSTANTIATE_TEST_SUITE_P(, CardPulls, testing::ValuesIn(kCardJobs), kJobName);
INSTANTIATE_TEST_SUITE_P(, FailingStorageInACopy, testing::ValuesIn(kCardJobs), kJobName);

} // namespace
} // namespace qv::soak
