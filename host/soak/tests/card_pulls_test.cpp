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
#include "host/simulator/fixture/ini_values.h"
#include "host/simulator/home.h"
#include "host/soak/tests/program_saves.h"
#include "host/soak/tests/soak.h"
#include "platform/text/format.h"

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace qv::soak {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFiles = "CQV_FileMngDlg";
constexpr std::string_view kCamera = "\\HideNand\\Sys\\App\\QV_Camera.exe";
constexpr std::string_view kCameraReady = "NTCAM_NOTIFY_DISPLAY_READY";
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

/// Each operation counted, as a fault of the storage that ends in `failure` ("hold", or empty for the operation's
/// own error, when each write also stores only half).
std::vector<std::string> EachOperation(const std::map<std::string, int>& counts, std::string_view failure)
{
    std::vector<std::string> faults;
    for (const auto& [kind, count] : counts)
        for (int nth = 1; nth <= count; ++nth) {
            faults.push_back(failure.empty() ? Format("%s %d", kind, nth) : Format("%s %d %s", kind, nth, failure));
            if (failure.empty() && kind == "write")
                faults.push_back(Format("%s %d short-write", kind, nth));
        }
    return faults;
}

/// For a free-space query failing alone whose run made more of them than the count did, as the system asks once
/// more after a failed one: that one failing too. Empty for any other.
std::string Again(const std::string& fault, const std::map<std::string, int>& counted,
                  const std::map<std::string, int>& made)
{
    static const std::regex alone("free-space ([0-9]+)");
    if (!std::regex_match(fault, alone))
        return {};
    const auto before = counted.find("free-space");
    const auto after = made.find("free-space");
    if (before == counted.end() || after == made.end() || after->second <= before->second)
        return {};
    return fault + "+";
}

/// Of the long run's stretch, all of them when there are no more than the long run asks for, else as many as the
/// seed picks.
std::vector<std::string> Sample(const std::vector<std::string>& each, const char* longRun, std::mt19937& random)
{
    auto all = Stretch(each);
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

    /// Once the home screen has seen it, so that its watch over the card does not meet the job.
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
    void Leave() { ASSERT_TRUE(GoHome(device)); }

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
    const auto steps = Sample(EachOperation(counts, "hold"), "QV_SOAK_PULLS", random);

    int finished = 0, held = 0;
    for (const std::string& step : steps) {
        Trying(step);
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
    const auto faults = Sample(EachOperation(counts, {}), "QV_SOAK_FAULTS", random);

    int finished = 0;
    for (const std::string& fault : faults) {
        Trying(fault);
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

/// A sample package of the build, installed by the file manager from the card: what it asks first, and what it
/// says once the package is in.
struct CardPackage {
    std::string_view id;
    std::string_view name;
    UINT command;
    /// Empty for a package that asks nothing.
    std::string_view question;
    std::string_view installed;
    /// A skin's configuration, which the import makes anew once every other file of the skin is whole: until then
    /// it may hold the package's own, which names no package.
    std::string_view madeLast = {};
    /// What it says when it is there already, for one that is not installed again.
    std::string_view there = {};
};

void PrintTo(const CardPackage& package, std::ostream* out)
{
    *out << package.id;
}

constexpr CardPackage kCardPackages[] = {
    {"Program", "Calc.app", WM_FILMNG_INSTALL_APP, "Install the pocket calculator?", "The app has been installed"},
    // The patch says so in its own words, and then that the programs restart.
    {"Patch", "Dusk.pch", WM_FILMNG_INSTALL_PATCH, "Put the evening hills in place of the dark skin's plain wallpaper?",
     "Done. The plain wallpaper shows the hills"},
    // The first free place for a skin of the user's.
    {"Skin",
     "Dusk.skn",
     WM_FILMNG_IMPORT_SKIN,
     {},
     "The skin has been imported",
     "HideNand/Sys/UI/User00/Config.ini",
     "This skin is installed already."},
};

/// Of a skin's configuration: the check code of the package that it came from, 0 while it is not yet whole.
long SkinCheckCode(const std::string& config)
{
    static const std::regex flag("\nUSER_UI_FLAG=(-?[0-9]+)");
    std::smatch match;
    return std::regex_search(config, match, flag) ? std::stol(match.str(1)) : 0;
}

/// What the file manager says when an install could not be made (its number follows).
constexpr std::string_view kInstallFailures[] = {
    "could not be installed",         "package is damaged",    "The card holding the file was removed.",
    "There is not enough free space", "The operation failed.", "The file does not exist.",
    "could not be imported"};

/// The card pulled after each step of an install from it: the package on the card is never harmed, each file
/// that the install writes is old or new whole (missing only where there was none), an install that says it
/// is done has written every file, the user is told, and once the card is back the same install goes through.
class CardPullsInAnInstall : public testing::TestWithParam<CardPackage> {
protected:
    void SetUp() override
    {
        const std::string samples = simulator::BuildFolder() + "/samples/";
        package = Content(samples + std::string(GetParam().name));
        ASSERT_FALSE(package.empty());
        pristine = Files(device);
    }

    std::string PackagePath() const { return "Storage Card/A/" + std::string(GetParam().name); }

    /// The system as it was before any install, the package alone on the card, switched on.
    void Prepare()
    {
        if (device.IsOn())
            device.Stop();
        PutBack(device, Changed(pristine, Files(device)));
        // A program's folder names it as installed, and a skin goes to the first free place: what an install cut
        // short left of either goes too.
        device.Remove("HideNand/Sys/UserApp/Calc");
        device.Remove("HideNand/Sys/UI/User00");
        device.Remove("Storage Card/A");
        device.Put(PackagePath(), package);
        device.Start();
        ASSERT_TRUE(AtHome(device));
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kCardSeen) > 0; }));
    }

    void Keys(std::initializer_list<std::string_view> keys)
    {
        for (const std::string_view key : keys) {
            device.Key(key);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    /// Texts drawn since the last ForgetTexts that hold any of `parts`.
    bool Drawn(std::span<const std::string_view> parts)
    {
        for (const std::string& text : device.Texts())
            drawn.insert(text);
        return std::ranges::any_of(drawn, [&](const std::string& text) {
            return std::ranges::any_of(parts, [&](std::string_view part) { return text.find(part) != text.npos; });
        });
    }

    bool Installed()
    {
        const CardPackage& job = GetParam();
        const std::string_view done[] = {job.installed, job.there.empty() ? job.installed : job.there};
        return Drawn(done);
    }
    bool Failed() { return Drawn(kInstallFailures); }

    /// Where the file manager is, from what it drew since the last look.
    bool OnCard()
    {
        const auto texts = device.Texts();
        const auto has = [&](std::string_view text) { return std::ranges::find(texts, text) != texts.end(); };
        return !has("Animations") && !has("Device");
    }

    /// Opens the file manager on the package in the card's folder and asks for its install, up to its first
    /// question.
    void AskToInstall()
    {
        device.ForgetTexts();
        device.Post(std::string(kHome), WM_DSKTP_RUN_APP, APP_ID_FILMNG);
        ASSERT_TRUE(device.WaitWindow(kFiles));
        ASSERT_TRUE(device.WaitIdle());
        // It opens in the storages' list (the card second) or in the root of either volume.
        if (!OnCard()) {
            device.ForgetTexts();
            Keys({"exit", "down", "ok"});
        }
        ASSERT_FALSE(HasFatalFailure());
        // The card's one folder holds the package alone.
        Keys({"ok"});
        ASSERT_FALSE(HasFatalFailure());
        device.ForgetTexts();
        drawn.clear();
        if (!GetParam().question.empty()) {
            device.Post(std::string(kFiles), GetParam().command);
            ASSERT_TRUE(device.WaitText(GetParam().question));
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    /// Answers the install's first question, and its second if the program is there already.
    void Consent()
    {
        if (GetParam().question.empty()) {
            device.Post(std::string(kFiles), GetParam().command);
            return;
        }
        device.Key("ok");
        constexpr std::string_view kReplace[] = {"Replace it?"};
        if (GetParam().command == WM_FILMNG_INSTALL_APP
            // A fault held before the question comes holds it back.
            && device.WaitUntil(
                [&] { return Drawn(kReplace) || Installed() || Failed() || StorageCount(device, "failed") > 0; })
            && Drawn(kReplace)) {
            ASSERT_TRUE(device.WaitIdle());
            device.Key("ok");
        }
    }

    /// Every file that the whole install changes, as it was before and after.
    Changes Count()
    {
        Prepare();
        if (HasFatalFailure())
            return {};
        AskToInstall();
        if (HasFatalFailure())
            return {};
        device.Set("storage-fault", "count in QV_Main.exe");
        Consent();
        EXPECT_TRUE(device.WaitUntil([&] { return Installed(); })) << GetParam().id << " was not installed";
        EXPECT_TRUE(device.WaitIdle());
        counts = Counted(device);
        std::printf("%s: %s\n", std::string(GetParam().id).c_str(), device.Get("storage-operations").c_str());
        device.Set("storage-fault", "none");
        device.Stop();
        Changes changes = Changed(pristine, Files(device));
        // The device's own records (its clock, the settings that each boot writes) are not the install's.
        std::erase_if(changes, [](const auto& change) { return !change.first.starts_with("HideNand/Sys/U"); });
        return changes;
    }

    /// Each file that the install writes holds its old content or its new one whole, and all of them the new one
    /// when the user was told that the install is done or, for a skin, once its configuration names its package.
    void CheckFiles(const Changes& install, bool done, const std::string& after)
    {
        const std::string_view last = GetParam().madeLast;
        if (!last.empty() && device.Exists(last) && SkinCheckCode(device.Read(last)) != 0)
            done = true;
        for (const auto& [path, contents] : install) {
            const std::string held = device.Exists(path) ? device.Read(path) : "";
            const bool madeLater = path == last && SkinCheckCode(held) == 0;
            EXPECT_TRUE(held == contents.first || held == contents.second || madeLater)
                << path << " is torn after " << after;
            if (done) {
                EXPECT_EQ(held, contents.second)
                    << path << " is not installed though the user was told it is, after " << after;
            }
        }
    }

    /// After the install met its trouble: the user is told, nothing crashed, the package is whole, and no file is
    /// torn. Whether the install was made all the same.
    bool CheckAfter(const Changes& install, const std::string& trouble)
    {
        EXPECT_TRUE(device.WaitUntil([&] { return Installed() || Failed(); }))
            << "the user was not told of " << trouble;
        EXPECT_TRUE(device.WaitIdle());
        EXPECT_EQ(Trouble(device.Log()), "");
        const bool installed = Installed() && !Failed();
        // A program, a patch or a skin that could not be installed tells what happened, not a number alone; and the
        // storage that failed, or the card that went, is no damaged package.
        static const std::regex bareNumber(
            R"(^The (app|patch) could not be installed \([0-9]+\)|^The skin could not be imported \([0-9]+\))"
            R"(|^The (app|patch|skin)'s package is damaged)");
        for (const std::string& text : drawn)
            EXPECT_FALSE(std::regex_search(text, bareNumber)) << "\"" << text << "\" after " << trouble;
        EXPECT_EQ(Content(device.HostPath(PackagePath())), package) << "the package changed";
        CheckFiles(install, installed, trouble);
        return installed;
    }

    /// The user answers, goes home, and the same install from the start goes through.
    void SucceedsAgain(const Changes& install, const std::string& after)
    {
        Keys({"ok"});
        ASSERT_TRUE(GoHome(device));
        AskToInstall();
        ASSERT_FALSE(HasFatalFailure());
        Consent();
        EXPECT_TRUE(device.WaitUntil([&] { return Installed() || Failed(); }));
        EXPECT_FALSE(Failed()) << "the install failed again once " << after;
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_EQ(Trouble(device.Log()), "");
        device.Stop();
        CheckFiles(install, true, after);
    }

    Device device{{.hardware = {{"card", "in"}}, .start = false}};
    std::string package;
    std::map<std::string, std::string> pristine;
    std::set<std::string> drawn;
    std::map<std::string, int> counts;
};

TEST_P(CardPullsInAnInstall, ThePackageStaysNoFileIsTornAndTheInstallSucceedsOnceTheCardIsBack)
{
    std::mt19937 random = SeededRandom();
    const Changes install = Count();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(install.empty());
    const auto steps = Sample(EachOperation(counts, "hold"), "QV_SOAK_PULLS", random);

    int done = 0, held = 0;
    for (const std::string& step : steps) {
        Trying(step);
        SCOPED_TRACE("the card pulled just after " + step);
        Prepare();
        ASSERT_FALSE(HasFatalFailure());
        AskToInstall();
        ASSERT_FALSE(HasFatalFailure());
        device.Set("storage-fault", step + " in QV_Main.exe");
        Consent();
        EXPECT_TRUE(device.WaitUntil([&] { return StorageCount(device, "failed") > 0 || Installed() || Failed(); }))
            << step << " never came";
        held += StorageCount(device, "failed") > 0 ? 1 : 0;
        device.Set("card", "out");
        device.Set("storage-fault", "none");
        done += CheckAfter(install, step) ? 1 : 0;
        ASSERT_FALSE(HasFatalFailure());

        // The card comes back: the device is usable, and the install goes through.
        const int seen = device.LogCount(kCardSeen);
        device.Set("card", "in");
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kCardSeen) > seen; }));
        SucceedsAgain(install, "the card came back after " + step);
        ASSERT_FALSE(HasFailure()) << "with the card pulled after " << step;
    }
    std::printf("%zu pulls tried in %s; %d held, %d installed before the card went\n", steps.size(),
                std::string(GetParam().id).c_str(), held, done);
}

/// The same installs with one of their storage operations failing, each in turn (each write also storing only
/// half), the card in all along.
class FailingStorageInAnInstall : public CardPullsInAnInstall {};

TEST_P(FailingStorageInAnInstall, ThePackageStaysNoFileIsTornAndTheInstallSucceedsOnceTheFaultIsGone)
{
    std::mt19937 random = SeededRandom();
    const Changes install = Count();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(install.empty());
    std::vector<std::string> faults = Sample(EachOperation(counts, {}), "QV_SOAK_FAULTS", random);

    int done = 0, retried = 0;
    for (std::size_t next = 0; next < faults.size(); ++next) {
        const std::string fault = faults[next];
        Trying(fault);
        SCOPED_TRACE("with " + fault);
        Prepare();
        ASSERT_FALSE(HasFatalFailure());
        AskToInstall();
        ASSERT_FALSE(HasFatalFailure());
        device.Set("storage-fault", fault + " in QV_Main.exe");
        Consent();
        EXPECT_TRUE(device.WaitUntil([&] { return Installed() || Failed(); })) << "the user was not told";
        EXPECT_GT(StorageCount(device, "failed"), 0) << fault << " never came";
        const std::map<std::string, int> made = Counted(device);
        device.Set("storage-fault", "none");
        const bool installed = CheckAfter(install, fault);
        done += installed ? 1 : 0;
        // An install that went through a failed free-space query by asking once more made one query more than it
        // counts: the query failing again is tried as well.
        if (const std::string again = Again(fault, counts, made);
            installed && !again.empty() && std::ranges::find(faults, again) == faults.end()) {
            faults.push_back(again);
            ++retried;
        }
        ASSERT_FALSE(HasFatalFailure());

        // With the fault gone, the same install goes through.
        SucceedsAgain(install, "the fault went after " + fault);
        ASSERT_FALSE(HasFailure()) << "with " << fault;
    }
    std::printf("%zu faults tried in %s (%d of them a free-space query failing again); %d installed all the same\n",
                faults.size(), std::string(GetParam().id).c_str(), retried, done);
}

/// What the reader says when a book could not be opened.
constexpr std::string_view kBookFailures[] = {"This book is damaged and cannot be opened.",
                                              "This book could not be read from the storage.",
                                              "The card holding the file was removed."};

/// The card pulled after each step of a book's first open from it, its unpacking into the reader's cache: no
/// process crashes, the user is told unless the book opened, and once the card is back the book opens whole,
/// its chapters and its first page as they read when it was opened without a pull, so that nothing half
/// unpacked is taken for whole.
class CardPullsInAnUnpacking : public testing::Test {
protected:
    static constexpr std::string_view kBook = "Storage Card/Books/Guide.epub";
    static constexpr std::string_view kList = "CQV_EPubListDlg";
    // The book on the card, and its tree in the cache.
    static constexpr std::string_view kFilter = " in QV_EBook.exe under Guide.epub";

    void SetUp() override
    {
        device.Start();
        ASSERT_TRUE(AtHome(device));
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kCardSeen) > 0; }));
        device.Put(kBook, device.Read("NandFlash/Books/User guide.epub"));
        ASSERT_TRUE(device.WaitIdle());
        for (std::string& text : device.Texts())
            home.insert(std::move(text));
    }

    /// Nothing of the book in either cache.
    void Uncached() const
    {
        device.Remove("NandFlash/__EpubTmp");
        device.Remove("Storage Card/__EpubTmp");
    }

    /// Opens the book at its list of chapters: the place where it was left, which the reader keeps beside it,
    /// goes first.
    void Open()
    {
        device.Remove("Storage Card/Books/ebkbookmark.qvf");
        device.ForgetTexts();
        drawn.clear();
        device.Launch("HideNand/Sys/App/QV_EBook.exe", "\\Storage Card\\Books\\Guide.epub");
    }

    bool Drawn(std::span<const std::string_view> texts)
    {
        for (std::string& text : device.Texts())
            drawn.insert(std::move(text));
        return std::ranges::any_of(texts, [&](std::string_view text) { return drawn.contains(std::string(text)); });
    }
    bool HasWindow(std::string_view name)
    {
        return std::ranges::any_of(device.Windows(), [&](const auto& window) { return window.title == name; });
    }

    /// The chapters, and the first chapter's first page, of the book open in its list: what was drawn, but the
    /// clock
    /// and what the page measures.
    std::set<std::string> Read()
    {
        EXPECT_TRUE(device.WaitIdle());
        std::vector<std::string> read = device.Texts();
        device.ForgetTexts();
        device.Key("ok");
        EXPECT_TRUE(device.WaitWindow("CQV_EBookDispDlg"));
        EXPECT_TRUE(device.WaitIdle());
        std::ranges::move(device.Texts(), std::back_inserter(read));
        static const std::regex clock("[0-9]{1,2}:[0-9]{2}");
        // A text of one letter is the page measuring its glyphs, which it does only once.
        const auto letters = [](const std::string& text) {
            return std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        };
        std::erase_if(read,
                      [&](const std::string& text) { return letters(text) < 2 || std::regex_match(text, clock); });
        return {read.begin(), read.end()};
    }

    void Leave() { ASSERT_TRUE(GoHome(device)); }

    Device device{{.hardware = {{"card", "in"}}, .start = false}};
    std::set<std::string> drawn;
    /// What the home screen drew as the device started: it may draw again behind the book as the book opens.
    std::set<std::string> home;
};

TEST_F(CardPullsInAnUnpacking, TheUserIsToldAndOnceTheCardIsBackTheBookOpensWhole)
{
    std::mt19937 random = SeededRandom();
    Uncached();
    device.Set("storage-fault", "count" + std::string(kFilter));
    Open();
    ASSERT_TRUE(device.WaitWindow(kList));
    ASSERT_TRUE(device.WaitIdle());
    const auto counts = Counted(device);
    std::printf("Unpacking: %s\n", device.Get("storage-operations").c_str());
    device.Set("storage-fault", "none");
    const std::set<std::string> first = Read();
    Leave();
    ASSERT_FALSE(HasFatalFailure());
    // What the book shows is what two opens both drew, less what the home screen draws behind it as it goes.
    Open();
    ASSERT_TRUE(device.WaitWindow(kList));
    const std::set<std::string> again = Read();
    std::set<std::string> whole;
    std::ranges::set_intersection(first, again, std::inserter(whole, whole.end()));
    std::erase_if(whole, [&](const std::string& text) { return home.contains(text); });
    ASSERT_FALSE(whole.empty());
    Leave();
    ASSERT_FALSE(HasFatalFailure());
    const auto steps = Sample(EachOperation(counts, "hold"), "QV_SOAK_PULLS", random);

    int opened = 0, held = 0;
    for (const std::string& step : steps) {
        Trying(step);
        SCOPED_TRACE("the card pulled just after " + step);
        Uncached();
        device.Set("storage-fault", step + std::string(kFilter));
        Open();
        EXPECT_TRUE(device.WaitUntil([&] { return StorageCount(device, "failed") > 0 || HasWindow(kList); }))
            << step << " never came";
        held += StorageCount(device, "failed") > 0 ? 1 : 0;
        device.Set("card", "out");
        device.Set("storage-fault", "none");
        EXPECT_TRUE(device.WaitIdle());
        // Opened: its list stands without a box that says why it could not be.
        const bool listed = !Drawn(kBookFailures) && HasWindow(kList);
        opened += listed ? 1 : 0;
        if (!listed) {
            EXPECT_TRUE(device.WaitUntil([&] { return Drawn(kBookFailures); })) << "the user was not told of " << step;
        }
        EXPECT_EQ(Trouble(device.Log()), "");
        device.Key("ok");
        Leave();
        ASSERT_FALSE(HasFatalFailure());

        // The card comes back: the book opens whole from what the cache holds.
        const int seen = device.LogCount(kCardSeen);
        device.Set("card", "in");
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kCardSeen) > seen; }));
        ASSERT_TRUE(device.WaitIdle());
        Open();
        ASSERT_TRUE(device.WaitWindow(kList));
        // All that it showed before, and no failure (what the home screen draws as it goes may come in too).
        const std::set<std::string> read = Read();
        std::vector<std::string> lost;
        std::ranges::set_difference(whole, read, std::back_inserter(lost));
        EXPECT_TRUE(lost.empty()) << "after the card came back, the book lost " << testing::PrintToString(lost);
        for (const std::string_view failure : kBookFailures)
            EXPECT_FALSE(read.contains(std::string(failure))) << "after the card came back: " << failure;
        EXPECT_EQ(Trouble(device.Log()), "");
        Leave();
        ASSERT_FALSE(HasFailure()) << "with the card pulled after " << step;
    }
    std::printf("%zu pulls tried in the unpacking; %d held, %d opened before the card went\n", steps.size(), held,
                opened);
}

/// A program's save beside a file on the card: `open` leads up to it from the home screen, `save` makes it, and
/// the save is over once the program has gone home, or shows `doneWindow`.
struct CardSave {
    std::string_view id;
    std::string_view program;
    /// The folder on the card that holds what the save writes.
    std::string_view folder;
    /// Puts what the save needs on the card.
    std::function<void(Device&)> prepare;
    std::function<void(Device&)> open;
    std::function<void(Device&)> save;
    std::string_view doneWindow = {};
    /// Where the new content differs from round to round: whether a file (by its path below the folder) holds a
    /// whole new one.
    std::function<bool(const std::string& path, const std::string& held)> whole = {};
    /// Whether a file may hold anything, given what the folder holds: one that nothing reads yet.
    std::function<bool(const std::string& path, const std::map<std::string, std::string>& held)> unread = {};
    /// Where the program stays in front once the save is made: what it draws then.
    std::string_view doneText = {};
    /// What the device holds before it is first switched on.
    std::function<void(Device&)> boot = {};
    /// Where the program stays in front once the save is made: what it logs then.
    std::string_view doneLog = {};
};

/// The list of the reader's cache on the card, naming the guide once it is unpacked whole.
constexpr std::string_view kCardCacheList = "__EpubTmp/EpubUnzipFile.qvf";

bool NamesTheGuide(const std::string& list)
{
    static const std::regex named(R"(\[MESSAGE\]\r\nTOTAL=1\r\n\[1\]\r\nFILE_NAME=Guide\.epub\r\n)"
                                  R"(FILE_SIZE=[0-9]+\r\nFILE_TIME=-?[0-9]+,-?[0-9]+\r\n)"
                                  R"(LAST_TIME=[0-9]+,[0-9]+,[0-9]+,[0-9]+\r\n(\r\n)?)");
    return std::regex_match(list, named);
}

void PrintTo(const CardSave& save, std::ostream* out)
{
    *out << save.id;
}

/// A picture of the camera: a JPEG from its start marker to its end marker.
bool IsWholePicture(const std::string& path, const std::string& held)
{
    return path.starts_with("DSC") && path.ends_with(".jpg") && held.starts_with("\xFF\xD8")
           && held.ends_with("\xFF\xD9");
}

/// A video of the camera that plays up to its last fragment, as a power cut leaves one.
bool IsWholeVideo(const std::string& path, const std::string& held)
{
    if (!path.starts_with("VID") || !path.ends_with(".mp4"))
        return false;
    const fs::path file = fs::temp_directory_path() / Format("card-pull-%d.mp4", getpid());
    std::ofstream(file, std::ios::binary) << held;
    const bool plays =
        std::system(Format("ffmpeg -v quiet -nostdin -i '%s' -vn -f null - 2>/dev/null", file.string()).c_str()) == 0;
    fs::remove(file);
    return plays;
}

/// Records two seconds of video, unless the recording is held before, and stops it.
void RecordAVideo(Device& device)
{
    device.Key("ok");
    // The counter shows hours only when the time left, which follows the free space, reaches one.
    const auto counted = [&] {
        return std::ranges::any_of(device.Texts(),
                                   [](const std::string& text) { return text.find("00:02 /") != text.npos; });
    };
    // The counts of the last fault stay once it is gone.
    const auto held = [&] {
        return device.Get("storage-fault").find("hold") != std::string::npos && StorageCount(device, "failed") > 0;
    };
    EXPECT_TRUE(device.WaitUntil([&] { return held() || counted(); }));
    if (!held())
        device.Key("ok");
}

void OpenTheCamera(Device& device)
{
    const int ready = device.LogCount(kCameraReady);
    device.Launch(kCamera);
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kCameraReady) > ready; }));
    ASSERT_TRUE(device.WaitIdle());
}

/// The reader, on a book of the card, turns two pages and writes on the second with the pen; leaving the book
/// keeps its place in the folder's file of places and the handwriting in the book's two files beside it.
void ReadAndWrite(Device& device)
{
    device.Launch("HideNand/Sys/App/QV_EBook.exe", "\\Storage Card\\Books\\Guide.txt");
    ASSERT_TRUE(device.WaitWindow("CQV_EBookDispDlg"));
    ASSERT_TRUE(device.WaitIdle());
    soak::Keys(device, {"right", "right", "menu", "down", "down", "down", "down", "ok", "down", "ok"});
    device.Drag({400, 300}, {700, 300});
    ASSERT_TRUE(device.WaitIdle());
}

const CardSave kCardSaves[] = {
    {"ReaderPlaceAndPen", "QV_EBook.exe", "Storage Card/Books",
     [](Device& device) {
         device.Put("Storage Card/Books/Guide.txt", device.Read("NandFlash/Books/User guide.txt"));
         device.Put("Storage Card/Books/Other.txt", "Another book, whose place is kept in the same file.");
         device.Put("Storage Card/Books/ebkbookmark.qvf", "<Other.txt>\r\n0=0,0,20,1,51,24,0,1\r\n");
     },
     ReadAndWrite, [](Device& device) { device.Key("exit"); }},
    // With little room on the flash disk, the reader unpacks a book into its cache on the card, and lists it there
    // once it is whole.
    {"EpubCacheOnCard", "QV_EBook.exe", "Storage Card",
     [](Device& device) {
         device.Put("Storage Card/Books/Guide.epub", device.Read("NandFlash/Books/User guide.epub"));
         device.Remove("NandFlash/__EpubTmp");
         device.Set("flash-free", "1000000");
     },
     [](Device&) {},
     [](Device& device) { device.Launch("HideNand/Sys/App/QV_EBook.exe", R"(\Storage Card\Books\Guide.epub)"); },
     "CQV_EPubListDlg",
     [](const std::string& path, const std::string& held) { return path == kCardCacheList && NamesTheGuide(held); },
     // The book's tree, until the list names it: the reader unpacks it again.
     [](const std::string& path, const std::map<std::string, std::string>& held) {
         const auto list = held.find(std::string(kCardCacheList));
         return path.starts_with("__EpubTmp/Guide.epub/") && (list == held.end() || !NamesTheGuide(list->second));
     }},
    // The camera, set to keep its pictures on the card, takes one beside a picture taken before.
    {"CameraPicture",
     "QV_Camera.exe",
     "Storage Card/Pictures/Camera",
     [](Device& device) {
         device.Set("mode-switch", "on");
         device.Put("Storage Card/Pictures/Camera/DSC0000.jpg", "\xFF\xD8 a picture taken before \xFF\xD9");
     },
     OpenTheCamera,
     [](Device& device) { device.Key("ok"); },
     "CQV_CameraDlg",
     IsWholePicture,
     {},
     "Pictures left: ",
     [](Device& device) { SetIniValue(device, "HideNand/Sys/DefSet/PublicSet.ini", "CAMERA_STORAGE_POS", "1"); }},
    // And records a video there, beside one recorded before.
    {"CameraVideo",
     "QV_Camera.exe",
     "Storage Card/Videos/Camera",
     [](Device& device) {
         device.Set("mode-switch", "off");
         device.Put("Storage Card/Videos/Camera/VID0000.mp4", "a video recorded before");
     },
     OpenTheCamera,
     RecordAVideo,
     "CQV_CameraDlg",
     IsWholeVideo,
     {},
     {},
     [](Device& device) { SetIniValue(device, "HideNand/Sys/DefSet/PublicSet.ini", "CAMERA_STORAGE_POS", "1"); },
     "StopCaptureVideo add file"},
};

/// What a program says when a save to the card could not be made.
constexpr std::string_view kSaveFailures[] = {"The card holding the file was removed.",
                                              "could not be saved",
                                              "The operation failed.",
                                              "The picture could not be taken.",
                                              "The memory card was taken out",
                                              "The recording could not be started.",
                                              "too short"};

/// The card pulled after each step of a program's save beside a file on it: no process crashes, the user is told
/// unless the save was made, each file that the save writes is old or new whole once the card is back and every
/// other file of the card as it was, the program goes on to the home screen, and with the card back the same
/// save succeeds.
class CardPullsInASave : public testing::TestWithParam<CardSave> {
protected:
    void SetUp() override
    {
        if (GetParam().boot)
            GetParam().boot(device);
        device.Start();
        ASSERT_TRUE(AtHome(device));
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kCardSeen) > 0; }));
        GetParam().prepare(device);
        before = Tree::Of(Folder()).files;
    }

    fs::path Folder() const { return device.HostPath(GetParam().folder); }

    std::string Filter() const
    {
        std::string folder = "\\" + std::string(GetParam().folder) + "\\";
        std::ranges::replace(folder, '/', '\\');
        return Format(" in %s under %s", GetParam().program, folder);
    }

    /// The card's folder as it was before the first save.
    void Restore() const
    {
        for (const auto& [name, content] : Tree::Of(Folder()).files)
            if (!before.contains(name))
                fs::remove(Folder() / name);
        for (const auto& [name, content] : before)
            device.Put(std::string(GetParam().folder) + "/" + name, content);
    }

    /// The program has gone home, or shows what it shows once the save is made.
    bool Done()
    {
        const std::string_view window = GetParam().doneWindow;
        if (window.empty())
            return AtHome(device, 100);
        if (const std::string_view log = GetParam().doneLog; !log.empty() && device.LogCount(log) <= logged)
            return false;
        if (const std::string_view text = GetParam().doneText; !text.empty()) {
            Look();
            if (!std::ranges::any_of(drawn, [&](const std::string& seen) { return seen.find(text) != seen.npos; }))
                return false;
        }
        return std::ranges::any_of(device.Windows(),
                                   [&](const auto& listed) { return listed.shown && listed.title == window; });
    }

    /// Whether a file that the save changes holds its new content whole.
    bool IsNew(const Changes& save, const std::string& name, const std::string& held) const
    {
        return held == save.at(name).second || (GetParam().whole && GetParam().whole(name, held));
    }

    /// Whether each file that the save changes holds its new content, and each that it removes is gone.
    bool Made(const Changes& save, const std::map<std::string, std::string>& holds) const
    {
        return std::ranges::all_of(save, [&](const auto& change) {
            const auto held = holds.find(change.first);
            return change.second.second.empty() ? held == holds.end()
                                                : held != holds.end() && IsNew(save, change.first, held->second);
        });
    }

    /// Keeps what was drawn since the last look.
    void Look()
    {
        for (std::string& text : device.Texts())
            drawn.insert(std::move(text));
    }

    bool Told()
    {
        Look();
        return std::ranges::any_of(drawn, [&](const std::string& text) {
            return std::ranges::any_of(kSaveFailures,
                                       [&](std::string_view part) { return text.find(part) != text.npos; });
        });
    }

    /// Home again: a box that tells of a failure is answered first, once, as a program that stays in front takes
    /// the next OK for its own.
    void Leave()
    {
        for (int press = 0; press < 4 && !AtHome(device, 2000); ++press) {
            const bool told = Told();
            device.Key(told ? "ok" : "home");
            if (told) {
                device.ForgetTexts();
                drawn.clear();
            }
        }
        ASSERT_TRUE(AtHome(device));
    }

    /// The folder as it was, and the program of the last round gone, so that what it showed is not taken for this
    /// round's.
    void Begin()
    {
        Restore();
        if (!GetParam().doneWindow.empty()) {
            EXPECT_TRUE(device.WaitUntil([&] {
                const auto windows = device.Windows();
                return std::ranges::none_of(windows,
                                            [&](const auto& listed) { return listed.title == GetParam().doneWindow; });
            })) << "the last round's program did not end";
        }
        device.ForgetTexts();
        drawn.clear();
    }

    /// What the program drew as it opened is not taken for what the save showed; a failure is kept.
    void Opened()
    {
        const bool told = Told();
        device.ForgetTexts();
        drawn.clear();
        EXPECT_FALSE(told) << "the program failed before its save";
        if (!GetParam().doneLog.empty())
            logged = device.LogCount(GetParam().doneLog);
    }

    /// Runs the save once whole, from the folder as it was: the files that it changes, old and new.
    Changes Run(bool counting)
    {
        Begin();
        GetParam().open(device);
        if (HasFatalFailure())
            return {};
        Opened();
        if (counting)
            device.Set("storage-fault", "count" + Filter());
        GetParam().save(device);
        EXPECT_TRUE(device.WaitUntil([&] { return Done(); }));
        EXPECT_TRUE(device.WaitIdle());
        EXPECT_FALSE(Told()) << "a save with nothing in its way failed";
        if (counting) {
            counts = Counted(device);
            std::printf("%s: %s\n", std::string(GetParam().id).c_str(), device.Get("storage-operations").c_str());
            device.Set("storage-fault", "none");
        }
        Changes changes = Changed(before, Tree::Of(Folder()).files);
        Leave();
        return changes;
    }

    Device device{{.hardware = {{"card", "in"}}, .start = false}};
    std::map<std::string, std::string> before;
    std::map<std::string, int> counts;
    std::set<std::string> drawn;
    /// How many times the log held `doneLog` as the save began.
    int logged = 0;
};

TEST_P(CardPullsInASave, EachFileIsOldOrNewWholeTheUserIsToldAndTheSaveSucceedsOnceTheCardIsBack)
{
    std::mt19937 random = SeededRandom();
    const Changes save = Run(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(save.empty()) << GetParam().id << " saved nothing on the card";
    const auto steps = Sample(EachOperation(counts, "hold"), "QV_SOAK_PULLS", random);

    int saved = 0, held = 0;
    for (const std::string& step : steps) {
        SCOPED_TRACE("the card pulled just after " + step);
        Begin();
        GetParam().open(device);
        ASSERT_FALSE(HasFatalFailure());
        Opened();
        device.Set("storage-fault", step + Filter());
        GetParam().save(device);
        // Held, or made to its end: a screen may stand before the save has begun.
        const auto ended = [&] {
            return Done() && std::ranges::all_of(counts, [&](const auto& counted) {
                       return StorageCount(device, counted.first) >= counted.second;
                   });
        };
        EXPECT_TRUE(device.WaitUntil([&] { return StorageCount(device, "failed") > 0 || ended(); }))
            << step << " never came";
        held += StorageCount(device, "failed") > 0 ? 1 : 0;
        device.Set("card", "out");
        device.Set("storage-fault", "none");
        EXPECT_TRUE(device.WaitIdle());

        // Made all the same, or the user is told; either way the program goes on, home.
        const bool made = Made(save, Tree::Of(Folder()).files);
        saved += made ? 1 : 0;
        if (!made) {
            EXPECT_TRUE(device.WaitUntil([&] { return Told(); })) << "the user was not told of " << step;
        }
        Leave();
        EXPECT_EQ(Trouble(device.Log()), "");
        ASSERT_FALSE(HasFatalFailure());

        // The card comes back: what the save writes is old or new whole (or what nothing reads yet), and nothing
        // else of the card changed.
        const int seen = device.LogCount(kCardSeen);
        device.Set("card", "in");
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kCardSeen) > seen; }));
        ASSERT_TRUE(device.WaitIdle());
        const auto back = Tree::Of(Folder()).files;
        for (const auto& [name, content] : back) {
            const auto change = save.find(name);
            if (change == save.end()) {
                EXPECT_EQ(before.contains(name) ? before.at(name) : "(none)", content) << name << " changed";
            } else {
                const std::string index = HandwritingIndexOf(name);
                const auto held = [&](const std::map<std::string, std::string>& files) {
                    return files.contains(index) ? files.at(index) : "";
                };
                const bool indexOld = !index.empty() && held(back) == held(before);
                EXPECT_TRUE(content == change->second.first || IsNew(save, name, content)
                            || BlocksKeptBehindAnOldIndex(change->second.first, content, indexOld)
                            || (GetParam().unread && GetParam().unread(name, back)))
                    << name << " is torn";
            }
        }
        for (const auto& [name, content] : before) {
            EXPECT_TRUE(back.contains(name) || (save.contains(name) && save.at(name).second.empty()))
                << name << " was lost";
        }

        // And the same save goes through.
        const Changes again = Run(false);
        ASSERT_FALSE(HasFatalFailure());
        std::map<std::string, std::string> madeAgain;
        for (const auto& [name, contents] : again)
            if (!contents.second.empty())
                madeAgain[name] = contents.second;
        EXPECT_TRUE(Made(save, madeAgain) && again.size() == save.size())
            << "the save did not succeed once the card was back after " << step;
        ASSERT_FALSE(HasFailure()) << "with the card pulled after " << step;
    }
    std::printf("%zu pulls tried in %s; %d held, %d saved before the card went\n", steps.size(),
                std::string(GetParam().id).c_str(), held, saved);
}

const auto kJobName = [](const auto& info) { return std::string(info.param.id); };
INSTANTIATE_TEST_SUITE_P(, CardPulls, testing::ValuesIn(kCardJobs), kJobName);
INSTANTIATE_TEST_SUITE_P(, FailingStorageInACopy, testing::ValuesIn(kCardJobs), kJobName);
INSTANTIATE_TEST_SUITE_P(, CardPullsInAnInstall, testing::ValuesIn(kCardPackages), kJobName);
INSTANTIATE_TEST_SUITE_P(, FailingStorageInAnInstall, testing::ValuesIn(kCardPackages), kJobName);
INSTANTIATE_TEST_SUITE_P(, CardPullsInASave, testing::ValuesIn(kCardSaves), kJobName);

} // namespace
} // namespace qv::soak
