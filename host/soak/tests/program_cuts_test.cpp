// The power goes while the programs themselves save: while the recorder or the radio records, while the
// camera records a video or takes pictures. The flash loses what was not flushed, as the storage's power
// loss chooses. After each cut the program comes up again, and what it was saving plays up to the cut, or
// is gone; it never breaks the program's list. A setting, a note, an alarm, where a video was left, a best
// score, a play list, a place in a book and its handwriting, or the list of the reader's cache is old or
// new whole, driven through the programs' own screens, also when the cut falls between the files of one
// save. A package being installed leaves each file old or new, or missing where there was none; a skin
// counts as imported only once it is whole, and a firmware image only once all of it is written.
//
// Each test makes a few cuts by default; more with QV_SOAK_PROGRAM_CUTS, from the seed QV_SOAK_SEED. Those that
// cut just after each write make the first and the last of their cuts by default, every one with
// QV_SOAK_WRITE_CUTS=100000.
#include "apppub/pub/inbuilt_apps.h"
#include "desktop/filemng/messages.h"
#include "desktop/messages.h"
#include "host/simulator/fixture/ini_values.h"
#include "host/simulator/fixture/media.h"
#include "host/simulator/home.h"
#include "host/soak/tests/program_saves.h"
#include "host/soak/tests/soak.h"
#include "platform/storage/power_loss.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <regex>
#include <thread>

namespace qv::soak {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view kRecorder = "\\HideNand\\Sys\\App\\QV_AudioRec.exe";
constexpr std::string_view kRecorderTitle = "CQV_AudioRecDlg";
constexpr std::string_view kRecordings = "NandFlash/Recordings/";
constexpr POINT kRecordButton{356, 424};
constexpr std::string_view kRadio = "\\HideNand\\Sys\\App\\QV_FMPlayer.exe";
constexpr POINT kRadioRecordButton{368, 432};
constexpr std::string_view kCamera = "\\HideNand\\Sys\\App\\QV_Camera.exe";
constexpr std::string_view kCameraReady = "NTCAM_NOTIFY_DISPLAY_READY";
constexpr std::string_view kVideos = "NandFlash/Videos/Camera/";
constexpr std::string_view kPictures = "NandFlash/Pictures/Camera/";
/// The longest that a cut waits after the save began.
constexpr int kLongestWaitMs = 3000;
/// Longer than a sample package takes to install.
constexpr int kLongestInstallMs = 600;
constexpr std::size_t kFirmwareBytes = 32 << 20;
/// Two whole blocks of the writer's and a part of one.
constexpr std::size_t kSmallFirmwareBytes = (128 << 10) * 5 / 2;
constexpr std::size_t kSectorBytes = 512;
/// How often a test looks at a file that the device is writing.
constexpr int kPollMs = 20;
constexpr std::string_view kFileManager = "CQV_FileMngDlg";
/// The first folder of the flash disk, where the file manager starts.
constexpr std::string_view kPackageFolder = "NandFlash/A/";

long Cuts()
{
    return FromEnvironment("QV_SOAK_PROGRAM_CUTS", 2);
}

void Count(std::optional<FirmwareHeld> state, int& old, int& withoutIndex, int& whole)
{
    if (state)
        ++(*state == FirmwareHeld::Old ? old : *state == FirmwareHeld::Whole ? whole : withoutIndex);
}

/// The program's file name in a path of the device ("QV_Camera.exe").
std::string ProgramOf(std::string_view path)
{
    return std::string(path.substr(path.rfind('\\') + 1));
}

/// The files of a folder of the device that it sees, drafts left out.
std::vector<std::string> SeenIn(const DeviceFixture& device, std::string_view folder)
{
    auto files = FilesIn(device, folder);
    std::erase_if(files, [](const std::string& path) { return IsDraft(path); });
    return files;
}

/// Switches on a device that starts with the camera, and waits until its preview shows.
void SwitchOnTheCamera(Device& device)
{
    device.Start();
    ASSERT_TRUE(device.WaitLog(kCameraReady));
    ASSERT_TRUE(device.WaitIdle());
}

class ProgramPowerCuts : public testing::Test {
protected:
    /// Kills every process after a random wait of up to `longestMs`, and lets the flash lose what was not
    /// flushed. Every stop is a cut: the journals must not outlive the device.
    void CutPower(Device& device, int longestMs = 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, longestMs)(random)));
        // The log stays on the disks: the power goes first, so that the wait decides where the cut falls.
        device.Stop();
        ASSERT_EQ(Trouble(device.Log()), "");
        lastCut = platform::CutPower(device.Home(), random());
        std::printf("cut %ld: %d files kept, %d lost, %d kept in part\n", cut, lastCut.kept, lastCut.lost,
                    lastCut.partly);
        unflushed.Add(lastCut);
    }

    /// Tells how many of the test's cuts, those at rest included, found files written since their last flush.
    void TearDown() override { unflushed.Print("all the cuts of this test"); }

    /// Cuts at a point of a job that takes `jobMs` when it is not cut: the cuts of a run spread over it, the
    /// first at its start and the last once `done` says it has ended, each of the others somewhere in its own
    /// stretch, so that every run of two cuts or more cuts both before and after the job.
    void CutPowerDuring(Device& device, std::chrono::milliseconds jobMs, const std::function<bool()>& done)
    {
        const long last = Cuts() - 1;
        if (cut >= last && cut > 0) {
            EXPECT_TRUE(done()) << "the job did not end before cut " << cut;
        } else if (cut > 0) {
            const double stretch = static_cast<double>(jobMs.count()) / static_cast<double>(last);
            const double at =
                stretch * (static_cast<double>(cut) - 1 + std::uniform_real_distribution(0.5, 1.5)(random));
            std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(at)));
        }
        CutPower(device);
    }

    /// Cuts the power just after the job's `write`th write under `filter`: the storage fault holds the program at
    /// its next operation there, unless `ended` says that the job ended first, as its last write may have nothing
    /// after it to hold at, and a write one past the count never comes. `jobEnded` tells which.
    void CutJustAfterWrite(Device& device, int write, const std::string& filter, const std::function<void()>& job,
                           const std::function<bool()>& ended)
    {
        Trying(Format("the cut after write %d", write));
        device.Set("storage-fault", Format("write %d hold %s", write, filter));
        job();
        const auto held = [&] { return StorageCount(device, "failed") > 0; };
        ASSERT_TRUE(device.WaitUntil([&] { return held() || ended(); })) << "never came to write " << write;
        jobEnded = !held();
        cutsHeld += jobEnded ? 0 : 1;
        cutsAfterTheJob += jobEnded ? 1 : 0;
        CutPower(device);
        justAfterAWrite.Add(lastCut);
    }

    /// A file that a job made before its cuts, which none of them may touch.
    struct MadeBefore {
        int writes = 0;
        std::string path, content;
    };

    /// Empties `folder`, switches on with `open`, and counts the writes under `filter` of `make`, which makes the
    /// folder's one file: the one made before.
    void CountWhileMaking(Device& device, std::string_view folder, const std::string& filter,
                          const std::function<void()>& open, const std::function<void()>& make, MadeBefore& made)
    {
        device.Remove(std::string(folder));
        ASSERT_NO_FATAL_FAILURE(open());
        device.Set("storage-fault", "count " + filter);
        ASSERT_NO_FATAL_FAILURE(make());
        made.writes = StorageCount(device, "write");
        device.Set("storage-fault", "none");
        const auto files = SeenIn(device, folder);
        ASSERT_EQ(files.size(), 1u) << "made without a cut";
        made.path = files.front();
        made.content = device.Read(made.path);
        CutPower(device);
        std::printf("%s writes %d times %s\n", made.path.c_str(), made.writes, filter.c_str());
        ASSERT_GT(made.writes, 0);
    }

    /// Each file that the job made plays up to the cut, unless the cut came just after its first write, before
    /// anything of it was flushed, when the flash may keep a part of that write that nothing plays; after the cut
    /// once the job had ended there is one, holding more than `seconds`. The one made before is as it was.
    void CheckPlaysUpToTheCut(Device& device, std::string_view folder, const MadeBefore& before, int write,
                              double seconds)
    {
        auto made = SeenIn(device, folder);
        std::erase(made, before.path);
        for (const std::string& path : made) {
            const auto held = SecondsOfSound(device, path);
            EXPECT_TRUE(held || write == 1) << path << " does not play after the cut after write " << write << ", with "
                                            << fs::file_size(device.HostPath(path)) << " bytes";
            playing += held.value_or(0) > 0 ? 1 : 0;
            unplayable += held ? 0 : 1;
            if (jobEnded) {
                EXPECT_GT(held.value_or(0), seconds) << path << ", finished before the cut";
            }
        }
        if (jobEnded) {
            EXPECT_EQ(made.size(), 1u) << "finished before the cut";
        }
        EXPECT_EQ(device.Read(before.path), before.content)
            << "the one made before, after the cut after write " << write;
    }

    /// Switches off, and leaves the folder with the file made before alone, for the next cut.
    void ClearUp(Device& device, std::string_view folder, const MadeBefore& made)
    {
        CutPower(device);
        for (const std::string& path : FilesIn(device, folder))
            if (path != made.path)
                device.Remove(path);
        ++cut;
    }

    /// Tells how the cuts just after a write of a job went.
    void PrintCutsJustAfter(std::string_view job, std::size_t cuts, int writes) const
    {
        std::printf("%zu cuts of %s after one of its %d writes or once it had ended, %d held before its next "
                    "operation, %d once it had ended\n",
                    cuts, std::string(job).c_str(), writes, cutsHeld, cutsAfterTheJob);
        justAfterAWrite.Print(Format("of %s just after a write", job));
    }

    /// Has the settings' menu hold the upgrade alone.
    static void UpgradeAlone(Device& device)
    {
        const IniValue menu[] = {{"MAIN_MENU_NUM", "1"}, {"MAIN_MENU_LIST", "211"}};
        SetIniValues(device, "HideNand/Sys/UI/Dark/MainUI.ini", menu);
    }

    /// Puts an image with a payload of its own on the flash, and has the settings ask whether to write it; gives
    /// its payload, so that an old image is told from a new one, and the settings as they were when the question
    /// came.
    std::pair<std::string, std::string> OfferFirmware(Device& device, std::string_view version, std::size_t bytes)
    {
        std::string payload(bytes, '\0');
        std::ranges::generate(payload, [&] { return static_cast<char>(random()); });
        device.Start();
        EXPECT_TRUE(AtHome(device));
        OfferFirmwareImage(device, version, payload);
        return std::pair{std::move(payload), device.Read("HideNand/Sys/Set/PublicSet.ini")};
    }

    std::mt19937 random = SeededRandom();
    long cut = 0;
    /// What the last cut did to the files written since their last flush.
    platform::PowerCutOutcome lastCut;
    Unflushed unflushed;
    /// The cuts just after a write, and how many of them held the program before its next operation.
    Unflushed justAfterAWrite;
    int cutsHeld = 0;
    int cutsAfterTheJob = 0;
    bool jobEnded = false;
    /// Of the recordings and videos that the cuts left: those that play for a while, and those that do not play.
    int playing = 0, unplayable = 0;
};

/// The time from now until `done` says yes.
std::chrono::milliseconds TimeOf(const std::function<bool()>& done)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(done());
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

/// A program that records into the recorder's folder, and how it is made to record.
struct RecordingProgram {
    std::string_view path;
    std::string_view title;
    POINT recordButton;
    /// Stops the recording as the user does.
    std::function<void(Device&)> stop;
    /// What it says once a recording is kept.
    std::string_view saved;
    /// Its first recording, which each round's is, since each round records alone.
    std::string_view name;
    /// Shown once a second or more is recorded; the first second may have been drawn with the name.
    std::string_view recorded;
};

const RecordingProgram kRecordingPrograms[] = {
    {kRecorder, kRecorderTitle, kRecordButton, [](Device& device) { device.Tap(484, 424); }, "was saved.",
     "Rec0000.mp3", "^0:00:(0[1-9]|[1-5][0-9])"},
    // The radio's PLAY key stops a recording and starts none.
    {kRadio, "CQV_FMPlayerDlg", kRadioRecordButton, [](Device& device) { device.Key("ok"); }, "in Device\\Recordings",
     "ReFM0000.mp3", "^0:00:(0[1-9]|[1-5][0-9])"},
};

/// Switches on, and starts the program with a tone at the microphone.
void SwitchOnAndOpen(Device& device, const RecordingProgram& program)
{
    device.Start();
    ASSERT_TRUE(AtHome(device));
    device.Set("microphone", "440");
    device.Launch(program.path);
    ASSERT_TRUE(device.WaitWindow(program.title));
    ASSERT_TRUE(device.WaitIdle());
}

TEST_F(ProgramPowerCuts, ARecordingCutShortPlaysUpToTheCutAndTheRecorderListsIt)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    for (; cut < Cuts() * std::ssize(kRecordingPrograms) && !HasFatalFailure(); ++cut) {
        const RecordingProgram& program = kRecordingPrograms[cut % std::size(kRecordingPrograms)];
        const std::string name(program.name);
        device.Remove(std::string(kRecordings));
        ASSERT_NO_FATAL_FAILURE(SwitchOnAndOpen(device, program));
        device.Tap(program.recordButton.x, program.recordButton.y);
        ASSERT_TRUE(device.WaitText(name));
        const std::regex recorded{std::string(program.recorded)};
        ASSERT_TRUE(device.WaitUntil([&] {
            return std::ranges::any_of(device.Texts(),
                                       [&](const std::string& text) { return std::regex_search(text, recorded); });
        }));
        CutPower(device, kLongestWaitMs);

        const std::string path = std::string(kRecordings) + name;
        const auto seconds = SecondsOfSound(device, path);
        ASSERT_TRUE(seconds) << path << " after cut " << cut;
        EXPECT_GT(*seconds, 0.5) << path << " after cut " << cut;

        // The recorder comes up with the recording in its list.
        device.Start();
        ASSERT_TRUE(AtHome(device));
        device.Launch(kRecorder);
        ASSERT_TRUE(device.WaitWindow(kRecorderTitle));
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_TRUE(device.WaitText(name)) << "after cut " << cut;
        CutPower(device);
    }
}

TEST_F(ProgramPowerCuts, AVideoCutShortPlaysUpToTheCutOrIsGone)
{
    Device device{{.boot = std::string(kCamera), .hardware = {{"mode-switch", "off"}}, .start = false}};
    platform::TurnOnPowerLoss(device.Home());
    std::map<std::string, double> heldAfterItsCut;
    for (; cut < Cuts() && !HasFatalFailure(); ++cut) {
        device.Start();
        ASSERT_TRUE(device.WaitLog(kCameraReady));
        const auto before = FilesIn(device, kVideos);
        device.Key("ok");
        ASSERT_TRUE(device.WaitLog("StartDVCapture: "));
        // The counter shows hours only when the time left, which follows the free space, reaches one.
        ASSERT_TRUE(device.WaitText("00:01 /"));
        CutPower(device, kLongestWaitMs);
        // A video plays up to its last fragment. One cut before its first holds no picture yet, which the
        // player takes for a file that ends at once. The videos of the cuts before stay as they were.
        for (const std::string& path : FilesIn(device, kVideos)) {
            const auto seconds = SecondsOfSound(device, path);
            ASSERT_TRUE(seconds) << path << " after cut " << cut << " holds " << fs::file_size(device.HostPath(path))
                                 << " bytes";
            if (const auto old = heldAfterItsCut.find(path); old != heldAfterItsCut.end()) {
                EXPECT_EQ(*seconds, old->second) << path << " after cut " << cut;
            }
            heldAfterItsCut.emplace(path, *seconds);
        }
        EXPECT_GE(FilesIn(device, kVideos).size(), before.size()) << "after cut " << cut;
    }
    // The camera still starts, and records.
    device.Start();
    ASSERT_TRUE(device.WaitLog(kCameraReady));
}

TEST_F(ProgramPowerCuts, APictureCutWhileItIsTakenIsWholeOrGone)
{
    Device device{{.boot = std::string(kCamera), .hardware = {{"mode-switch", "on"}}, .start = false}};
    platform::TurnOnPowerLoss(device.Home());
    for (; cut < Cuts() && !HasFatalFailure(); ++cut) {
        device.Start();
        ASSERT_TRUE(device.WaitLog(kCameraReady));
        device.Key("ok");
        CutPower(device, kLongestWaitMs);
        for (const std::string& path : FilesIn(device, kPictures))
            EXPECT_TRUE(DecodesWhole(device, path)) << path << " after cut " << cut;
    }
}

/// A sample package of the build, what the file manager asks before it installs it, and where its files go.
struct SamplePackage {
    std::string_view name;
    UINT command;
    std::string_view question;
    /// What it says once it is installed.
    std::string_view installed;
    std::string_view sources;
    std::string_view destination;
};

constexpr SamplePackage kSamplePackages[] = {
    {"Calc.app", WM_FILMNG_INSTALL_APP, "Install the pocket calculator?", "The app has been installed", "program",
     "HideNand/Sys/UserApp/Calc/"},
    {"Dusk.pch", WM_FILMNG_INSTALL_PATCH, "Put the evening hills in place of the dark skin's plain wallpaper?",
     "Done. The plain wallpaper shows the hills", "patch", "HideNand/Sys/UI/Dark/DesktopPic/"},
};

/// Switches the device on and opens the folder of the packages in the file manager, with no text drawn yet.
void OpenPackageFolder(Device& device)
{
    device.Start();
    ASSERT_TRUE(AtHome(device));
    device.Post(std::string(kHome), WM_DSKTP_RUN_APP, APP_ID_FILMNG);
    ASSERT_TRUE(device.WaitWindow(kFileManager));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
}

/// Each file that a sample package installs, as it is before the install and as the package has it.
using OldAndNew = std::map<std::string, std::pair<std::string, std::string>>;

/// Puts the package alone in the packages' folder, and gives what its install changes.
OldAndNew PutPackage(Device& device, const SamplePackage& package)
{
    const std::string samples = simulator::BuildFolder() + "/samples/";
    OldAndNew oldAndNew;
    for (const auto& entry : fs::directory_iterator(samples + "sources/" + std::string(package.sources))) {
        const std::string path = std::string(package.destination) + entry.path().filename().string();
        oldAndNew[path] = {device.Exists(path) ? device.Read(path) : "", Content(entry.path())};
    }
    device.Remove(std::string(kPackageFolder));
    device.Put(std::string(kPackageFolder));
    fs::copy_file(samples + std::string(package.name),
                  device.HostPath(std::string(kPackageFolder) + std::string(package.name)),
                  fs::copy_options::overwrite_existing);
    return oldAndNew;
}

/// Switches on, and has the file manager ask whether to install the package.
void AskToInstall(Device& device, const SamplePackage& package)
{
    OpenPackageFolder(device);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    device.Post(std::string(kFileManager), package.command);
    ASSERT_TRUE(device.WaitText(package.question));
    ASSERT_TRUE(device.WaitIdle());
}

/// Each file old or new, missing only where there was none; gives how many are new.
int CheckInstalledFiles(Device& device, const OldAndNew& oldAndNew, const std::string& after)
{
    int newFiles = 0;
    for (const auto& [path, contents] : oldAndNew) {
        const std::string held = device.Exists(path) ? device.Read(path) : "";
        EXPECT_TRUE(held == contents.first || held == contents.second || (contents.first.empty() && held.empty()))
            << path << " after " << after;
        newFiles += held == contents.second;
    }
    return newFiles;
}

/// The system as it was before the install.
void PutBackOld(Device& device, const OldAndNew& oldAndNew)
{
    for (const auto& [path, contents] : oldAndNew) {
        if (contents.first.empty())
            device.Remove(path);
        else
            device.Put(path, contents.first);
    }
}

TEST_F(ProgramPowerCuts, AProgramOrPatchCutWhileItIsInstalledLeavesEachFileOldOrNew)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    int newFiles = 0;
    for (; cut < Cuts() && !HasFatalFailure(); ++cut) {
        const SamplePackage& package = kSamplePackages[cut % std::size(kSamplePackages)];
        const OldAndNew oldAndNew = PutPackage(device, package);
        AskToInstall(device, package);
        ASSERT_FALSE(HasFatalFailure());
        device.Key("ok");
        CutPower(device, kLongestInstallMs);

        newFiles += CheckInstalledFiles(device, oldAndNew, Format("cut %ld", cut));
        device.Start();
        ASSERT_TRUE(AtHome(device));
        CutPower(device);
        // The next cut begins from the system as it was, with its package alone in the folder.
        PutBackOld(device, oldAndNew);
    }
    std::printf("%ld cuts; %d files held their new content\n", cut, newFiles);
}

/// The lines of a log that tell of a file's new content about to be flushed, or about to take the file's
/// name, each once, in their order. A program held at one has replaced the files before it and none after it.
std::vector<std::string> Replacements(const std::string& log)
{
    static const std::regex replacing("Flushing the draft of [^\r\n]*|Replacing [^\r\n]* with its draft");
    std::vector<std::string> steps;
    for (auto line = std::sregex_iterator(log.begin(), log.end(), replacing); line != std::sregex_iterator(); ++line)
        if (std::ranges::find(steps, line->str()) == steps.end())
            steps.push_back(line->str());
    return steps;
}

/// The file that such a line names, by its path in the device's home.
std::string FileOfStep(const std::string& step)
{
    static const std::regex named("(?:Flushing the draft of |Replacing )\\\\(.*?)(?: with its draft)?");
    std::smatch match;
    std::string path = std::regex_match(step, match, named) ? match.str(1) : "";
    std::ranges::replace(path, '\\', '/');
    return path;
}

class ProgramSavePowerCuts : public ProgramPowerCuts, public testing::WithParamInterface<ProgramSave> {
protected:
    /// After a cut of the save: each file it changes holds what it held before (`now`) or its new content
    /// whole, and the file that it was held at (if any) its old content; once the file that the save writes
    /// last has changed, every other holds its new content. With `draftsUntilLast`, the others are the
    /// program's own work until the last names them, and may hold anything before.
    void CheckFiles(Device& device, const Changes& changes, const std::map<std::string, std::string>& now,
                    const std::string& heldAt = {}, bool draftsUntilLast = false)
    {
        const ProgramSave& program = GetParam();
        const bool lastChanged = std::ranges::any_of(changes, [&](const auto& change) {
            const std::string& path = change.first;
            return !program.last.empty() && path.ends_with(program.last)
                   && (device.Exists(path) ? device.Read(path) : "") != (now.contains(path) ? now.at(path) : "");
        });
        std::vector<std::string> unsaved;
        for (const auto& [path, contents] : changes) {
            const std::string old = now.contains(path) ? now.at(path) : "";
            const std::string saved = Saved(old, contents.first, contents.second);
            const std::string held = device.Exists(path) ? device.Read(path) : "";
            const bool isLast = !program.last.empty() && path.ends_with(program.last);
            if (draftsUntilLast && !program.last.empty() && !isLast && !lastChanged)
                continue;
            if (draftsUntilLast && AppendedBeyondItsIndex(device, path, old, held, now))
                continue;
            EXPECT_TRUE(held == old
                        || (path != heldAt && (held == saved || (program.whole && program.whole(path, held)))))
                << path << " after cut " << cut << " of " << program.name
                << (path == heldAt ? ", held before it took its new content," : "") << " holds:\n"
                << held << "\n---- old:\n"
                << old << "\n---- new:\n"
                << saved;
            oldFiles += held == old ? 1 : 0;
            newFiles += held != old && held == saved ? 1 : 0;
            otherNewFiles += held != old && held != saved && program.whole && program.whole(path, held) ? 1 : 0;
            if (!isLast && held != saved)
                unsaved.push_back(path);
        }
        if (lastChanged) {
            EXPECT_TRUE(unsaved.empty()) << "after cut " << cut << " of " << program.name << ", with " << program.last
                                         << " saved, " << unsaved.front() << " is not";
        }
    }

    static bool AppendedBeyondItsIndex(Device& device, const std::string& path, const std::string& old,
                                       const std::string& held, const std::map<std::string, std::string>& now)
    {
        const std::string index = HandwritingIndexOf(path);
        if (index.empty())
            return false;
        const std::string indexHeld = device.Exists(index) ? device.Read(index) : "";
        return BlocksKeptBehindAnOldIndex(old, held, indexHeld == (now.contains(index) ? now.at(index) : ""));
    }

    /// Switches on and leads the program up to its save.
    void SwitchOnAndOpen(Device& device)
    {
        device.Start();
        ASSERT_TRUE(AtHome(device));
        GetParam().open(device);
    }

    /// What each file that the save changes holds now.
    static std::map<std::string, std::string> Now(Device& device, const Changes& changes)
    {
        std::map<std::string, std::string> now;
        for (const auto& [path, contents] : changes)
            if (device.Exists(path))
                now[path] = device.Read(path);
        return now;
    }

    int oldFiles = 0, newFiles = 0, otherNewFiles = 0;
    const DealtAsTheSaveHasIt dealt{GetParam()};
};

TEST_P(ProgramSavePowerCuts, EachFileItSavesIsOldOrNewWholeAfterACutAndTheDeviceComesUp)
{
    const ProgramSave& program = GetParam();
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    if (program.prepare)
        program.prepare(device);
    // Once without a cut, to learn what the save changes.
    ASSERT_NO_FATAL_FAILURE(SwitchOnAndOpen(device));
    const auto before = Files(device);
    const std::size_t logged = device.Log().size();
    program.save(device);
    ASSERT_TRUE(device.WaitUntil([&] { return Files(device) != before; })) << program.name << " saved nothing";
    ASSERT_TRUE(device.WaitIdle());
    const Changes changes = Changed(before, Files(device));
    if (!program.writes.empty()) {
        ASSERT_TRUE(
            std::ranges::any_of(changes, [&](const auto& change) { return change.first.ends_with(program.writes); }))
            << program.name << " saved no " << program.writes;
    }
    const std::vector<std::string> steps = Replacements(device.Log().substr(logged));
    CutPower(device);
    for (const auto& [path, contents] : changes)
        std::printf("%s changes %s\n", std::string(program.name).c_str(), path.c_str());
    for (const std::string& step : steps)
        std::printf("%s: %s\n", std::string(program.name).c_str(), step.c_str());

    int heldCuts = 0;
    for (; cut < Cuts() && !HasFatalFailure(); ++cut) {
        PutBack(device, changes);
        ASSERT_NO_FATAL_FAILURE(SwitchOnAndOpen(device));
        const auto now = Now(device, changes);
        // Every other cut stops the program inside its save, each time at another of its replacements, with
        // those before it done and those after it not begun. The file it was held at has not taken its new
        // content yet.
        std::string heldAt;
        if (cut % 2 == 1 && !steps.empty()) {
            const std::string& step = steps[cut / 2 % steps.size()];
            heldAt = FileOfStep(step);
            const int before = device.LogCount(step);
            device.Set("hold-at-log", step);
            program.save(device);
            ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(step) > before; }))
                << program.name << " never came to: " << step;
            std::printf("cut %ld held at: %s\n", cut, step.c_str());
            CutPower(device);
            ++heldCuts;
        } else {
            program.save(device);
            CutPower(device, program.longestMs);
        }
        CheckFiles(device, changes, now, heldAt);
        device.Start();
        ASSERT_TRUE(AtHome(device));
        CutPower(device);
    }
    std::printf("%ld cuts of %s, %d inside a replacement; %d files held their old content, %d their new, %d a new "
                "one of this round whole\n",
                cut, std::string(program.name).c_str(), heldCuts, oldFiles, newFiles, otherNewFiles);
}

// The cut falls just after one write of the save, each time after another, before anything else of the save
// is done with storage: the storage fault holds the program at its next operation, and the flash then keeps,
// loses or keeps in part what was written since the file's last flush.
TEST_P(ProgramSavePowerCuts, EachFileItSavesIsOldOrNewWholeAfterACutJustAfterEachOfItsWrites)
{
    const ProgramSave& program = GetParam();
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    if (program.prepare)
        program.prepare(device);
    // Once to learn what the save changes, and once more to count its writes.
    ASSERT_NO_FATAL_FAILURE(SwitchOnAndOpen(device));
    const auto before = Files(device);
    program.save(device);
    ASSERT_TRUE(device.WaitUntil([&] { return Files(device) != before; })) << program.name << " saved nothing";
    ASSERT_TRUE(device.WaitIdle());
    const Changes changes = Changed(before, Files(device));
    const std::string filter = SaveFilter(program, changes);
    CutPower(device);
    // Whether every file holds what the save makes of what it held before.
    const auto saved = [&](const std::map<std::string, std::string>& now) {
        return std::ranges::all_of(changes, [&](const auto& change) {
            const auto& [path, contents] = change;
            const std::string held = device.Exists(path) ? device.Read(path) : "";
            return held == Saved(now.contains(path) ? now.at(path) : "", contents.first, contents.second)
                   || (program.whole && program.whole(path, held));
        });
    };
    PutBack(device, changes);
    ASSERT_NO_FATAL_FAILURE(SwitchOnAndOpen(device));
    const auto counted = Now(device, changes);
    device.Set("storage-fault", "count " + filter);
    program.save(device);
    ASSERT_TRUE(device.WaitUntil([&] { return saved(counted); }));
    ASSERT_TRUE(device.WaitIdle());
    const int writes = StorageCount(device, "write");
    device.Set("storage-fault", "none");
    CutPower(device);
    std::printf("%s writes %d times %s\n", std::string(program.id).c_str(), writes, filter.c_str());
    ASSERT_GT(writes, 0);

    int heldCuts = 0;
    const auto cutAfter = WritesToCutAfter(writes, random);
    for (const int write : cutAfter) {
        Trying(Format("the cut after write %d", write));
        PutBack(device, changes);
        ASSERT_NO_FATAL_FAILURE(SwitchOnAndOpen(device));
        const auto now = Now(device, changes);
        device.Set("storage-fault", Format("write %d hold %s", write, filter));
        program.save(device);
        // The last write may have nothing after it to hold at: the save then ends.
        ASSERT_TRUE(device.WaitUntil([&] { return StorageCount(device, "failed") > 0 || saved(now); }))
            << program.name << " never came to write " << write;
        heldCuts += StorageCount(device, "failed") > 0 ? 1 : 0;
        CutPower(device);
        // A book's files in the reader's cache are its own until the cache's list names the book: the
        // reader, started again, unpacks it whole.
        CheckFiles(device, changes, now, {}, true);
        device.Start();
        ASSERT_TRUE(AtHome(device));
        if (!program.last.empty()) {
            program.open(device);
            ASSERT_FALSE(HasFatalFailure());
            const auto again = Now(device, changes);
            program.save(device);
            EXPECT_TRUE(device.WaitUntil([&] { return saved(again); })) << "after the cut after write " << write;
            ASSERT_TRUE(device.WaitIdle());
        }
        CutPower(device);
        ++cut;
    }
    std::printf("%zu cuts of %s after one of its %d writes, %d held before its next operation; %d files held their "
                "old content, %d their new, %d a new one of this round whole\n",
                cutAfter.size(), std::string(program.name).c_str(), writes, heldCuts, oldFiles, newFiles,
                otherNewFiles);
}

INSTANTIATE_TEST_SUITE_P(, ProgramSavePowerCuts, testing::ValuesIn(ProgramSaves()),
                         [](const auto& info) { return std::string(info.param.id); });

/// The files below a folder of the host that the device sees, by their paths in it, with their contents.
std::map<std::string, std::string> FilesBelow(const fs::path& root)
{
    std::map<std::string, std::string> files;
    std::error_code none;
    for (const auto& entry : fs::recursive_directory_iterator(root, none))
        if (entry.is_regular_file() && !IsDraft(entry.path()))
            files[fs::relative(entry.path(), root).string()] = Content(entry.path());
    return files;
}

/// Of a skin's configuration: the check code of the package that it came from, 0 while it is not yet whole.
long SkinCheckCode(const std::string& config)
{
    static const std::regex flag("\nUSER_UI_FLAG=(-?[0-9]+)");
    std::smatch match;
    return std::regex_search(config, match, flag) ? std::stol(match.str(1)) : 0;
}

/// The first free place for a skin of the user's.
constexpr std::string_view kSkinSlot = "HideNand/Sys/UI/User00/";

/// Puts the sample skin alone in the packages' folder, with no skin of the user's yet, and opens the folder.
void ReadyToImport(Device& device)
{
    device.Remove(std::string(kSkinSlot));
    device.Remove(std::string(kPackageFolder));
    device.Put(std::string(kPackageFolder));
    fs::copy_file(simulator::BuildFolder() + "/samples/Dusk.skn",
                  device.HostPath(std::string(kPackageFolder) + "Dusk.skn"), fs::copy_options::overwrite_existing);
    OpenPackageFolder(device);
}

/// Each file of a skin cut while it was imported is missing or whole, the package's own configuration standing
/// until it is made anew, and a skin that names its package, which is taken as one, is whole. Gives whether it is
/// taken.
bool CheckImportedSkin(const std::map<std::string, std::string>& held,
                       const std::map<std::string, std::string>& imported, const std::string& after)
{
    for (const auto& [path, content] : held) {
        EXPECT_TRUE(imported.contains(path)) << path << " after " << after;
        EXPECT_TRUE(!imported.contains(path) || content == imported.at(path)
                    || (path == "Config.ini" && SkinCheckCode(content) == 0))
            << path << " after " << after << " holds " << content.size() << " bytes";
    }
    const bool taken = held.contains("Config.ini") && SkinCheckCode(held.at("Config.ini")) != 0;
    if (taken) {
        EXPECT_EQ(held.size(), imported.size()) << "a skin taken with files missing, after " << after;
    }
    return taken;
}

TEST_F(ProgramPowerCuts, ASkinCutWhileItIsImportedIsTakenOnlyWhenItIsWhole)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    // The first free place for a skin of the user's.
    const auto import = [&] {
        ReadyToImport(device);
        ASSERT_FALSE(HasFatalFailure());
        device.Post(std::string(kFileManager), WM_FILMNG_IMPORT_SKIN);
    };
    // Once without a cut, for the skin as it is once imported (its configuration is made anew then), and for
    // how long the import takes.
    import();
    ASSERT_FALSE(HasFatalFailure());
    const auto importMs = TimeOf([&] { return device.WaitText("The skin has been imported"); });
    const auto imported = FilesBelow(device.HostPath(kSkinSlot));
    ASSERT_NE(SkinCheckCode(imported.at("Config.ini")), 0) << imported.at("Config.ini");
    CutPower(device);

    int whole = 0, partly = 0;
    for (; cut < Cuts() && !HasFatalFailure(); ++cut) {
        import();
        ASSERT_FALSE(HasFatalFailure());
        CutPowerDuring(device, importMs, [&] { return device.WaitText("The skin has been imported"); });
        const auto held = FilesBelow(device.HostPath(kSkinSlot));
        const bool taken = CheckImportedSkin(held, imported, Format("cut %ld", cut));
        (taken ? whole : partly) += held.empty() ? 0 : 1;
        device.Start();
        ASSERT_TRUE(AtHome(device));
        CutPower(device);
    }
    std::printf("%ld cuts; %d left the skin whole, %d in part\n", cut, whole, partly);
    // The last cut falls after the import: a run that never saw the skin whole has checked nothing of it.
    if (Cuts() > 1) {
        EXPECT_GT(whole, 0) << "no cut left the skin whole";
    }
}

TEST_F(ProgramPowerCuts, AFirmwareCutWhileItIsWrittenIsOldWithoutAnIndexOrWhole)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    UpgradeAlone(device);
    const std::string firmware = device.Home() + "/Firmware.bin";
    const std::string settingsCopy = "NandFlash/__PublicSet.ini";
    const auto write = [&](std::string_view version) { return OfferFirmware(device, version, kFirmwareBytes); };
    // Once without a cut, for how long the write takes: it ends as the device starts again.
    // The image's first sector, its index, is written last: once it is the new one, the write has ended.
    const auto written = [&](const std::string& payload) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Device::kTimeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream image(firmware, std::ios::binary);
            std::string index(kSectorBytes, '\0');
            if (image.read(index.data(), static_cast<std::streamsize>(index.size())) && payload.starts_with(index))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
        return false;
    };
    const std::string uncut = write("2.0").first;
    ASSERT_FALSE(HasFatalFailure());
    device.Key("ok");
    const auto writeMs = TimeOf([&] { return written(uncut); });
    CutPower(device);

    int old = 0, withoutIndex = 0, whole = 0;
    for (; cut < Cuts() && !HasFatalFailure(); ++cut) {
        const std::string before = fs::exists(firmware) ? Content(firmware) : "";
        const std::string copyBefore = device.Read(settingsCopy);
        const auto asked = write(Format("2.%ld", cut + 1));
        const std::string& payload = asked.first;
        const std::string& settings = asked.second;
        ASSERT_FALSE(HasFatalFailure());
        // The first cut falls while the question is asked, before anything is written.
        if (cut == 0) {
            CutPower(device);
        } else {
            device.Key("ok");
            CutPowerDuring(device, writeMs, [&] { return written(payload); });
        }

        // The first sector is the index that makes an image valid, and it is written last.
        const std::string held = fs::exists(firmware) ? Content(firmware) : "";
        const auto state = HeldFirmware(held, before, payload);
        EXPECT_TRUE(state) << "after cut " << cut << ": an index over " << held.size() << " bytes of the image";
        Count(state, old, withoutIndex, whole);
        const std::string copy = device.Read(settingsCopy);
        EXPECT_TRUE(copy.empty() || copy == copyBefore || copy == settings) << settingsCopy << " after cut " << cut;

        device.Start();
        ASSERT_TRUE(AtHome(device));
        CutPower(device);
    }
    std::printf("%ld cuts; the firmware was old %d times, without an index %d times, whole %d times\n", cut, old,
                withoutIndex, whole);
    // The first cut falls before the write and the last after it: a run that missed either checked nothing of it.
    if (Cuts() > 1) {
        EXPECT_GT(old, 0) << "no cut left the old firmware";
        EXPECT_GT(whole, 0) << "no cut left the new firmware whole";
    }
}

// The cut falls just after one of the upgrade's writes, each time after another: the settings' copy, the
// reserved area's blocks and its index, and the log's lines between them.
TEST_F(ProgramPowerCuts, AFirmwareCutJustAfterEachOfItsWritesIsOldWithoutAnIndexOrWhole)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    UpgradeAlone(device);
    const std::string filter = "in QV_Main.exe";
    const std::string settingsCopy = "NandFlash/__PublicSet.ini";
    const auto area = [&] { return device.Exists("Firmware.bin") ? device.Read("Firmware.bin") : ""; };
    // Yes to the question; the upgrade ends as the device starts again, which also takes the fault away.
    const auto upgrade = [&](const std::function<bool()>& held) {
        const int reboots = device.LogCount(kBooted);
        device.Key("ok");
        return device.WaitUntil([&] { return held() || device.LogCount(kBooted) > reboots; });
    };

    // Once to count its writes, up to the restart.
    OfferFirmware(device, "2.0", kSmallFirmwareBytes);
    ASSERT_FALSE(HasFatalFailure());
    device.Set("storage-fault", "count " + filter);
    ASSERT_TRUE(upgrade([] { return false; }));
    ASSERT_TRUE(device.WaitUntil([&] { return device.Get("storage-fault") == "none"; }));
    const int writes = StorageCount(device, "write");
    CutPower(device);
    std::printf("the firmware's upgrade writes %d times %s\n", writes, filter.c_str());
    ASSERT_GT(writes, 4) << "the copy, two blocks and a part, and the index";

    int old = 0, withoutIndex = 0, whole = 0, heldCuts = 0;
    const auto cutAfter = WritesToCutAfter(writes, random);
    for (const int write : cutAfter) {
        Trying(Format("the cut after write %d", write));
        const std::string before = area();
        const std::string copyBefore = device.Read(settingsCopy);
        const auto [payload, settings] = OfferFirmware(device, Format("2.%d", write), kSmallFirmwareBytes);
        ASSERT_FALSE(HasFatalFailure());
        device.Set("storage-fault", Format("write %d hold %s", write, filter));
        ASSERT_TRUE(upgrade([&] { return StorageCount(device, "failed") > 0; })) << "never came to write " << write;
        heldCuts += StorageCount(device, "failed") > 0 ? 1 : 0;
        CutPower(device);

        const std::string held = area();
        const auto state = HeldFirmware(held, before, payload);
        EXPECT_TRUE(state) << "after the cut after write " << write << ": an index over " << held.size() << " bytes";
        Count(state, old, withoutIndex, whole);
        const std::string copy = device.Read(settingsCopy);
        EXPECT_TRUE(copy.empty() || copy == copyBefore || copy == settings)
            << settingsCopy << " after the cut after write " << write;
        if (state == FirmwareHeld::Whole) {
            EXPECT_EQ(copy, settings) << "the new image without the settings for it, after write " << write;
        }
        device.Start();
        ASSERT_TRUE(AtHome(device));
        CutPower(device);
        ++cut;
    }
    std::printf("%zu cuts of the firmware's upgrade after one of its %d writes, %d held before its next operation; "
                "the image was old %d times, without an index %d times, whole %d times\n",
                cutAfter.size(), writes, heldCuts, old, withoutIndex, whole);
}

// The cuts below fall just after one write of a program's job, each time after another of the writes that a run
// without a cut counted: the storage fault holds the program at its next storage operation, and the flash then
// keeps, loses or keeps in part what was written since each file's last flush. One more cut falls once the job
// has told that it is done, after which what it made must be there whole.

TEST_F(ProgramPowerCuts, ARecordingCutJustAfterEachOfItsWritesPlaysUpToTheCutAndTheRecorderListsIt)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    for (const RecordingProgram& program : kRecordingPrograms) {
        cutsHeld = cutsAfterTheJob = 0;
        justAfterAWrite = {};
        const std::string filter = Format("in %s under \\NandFlash\\Recordings\\", ProgramOf(program.path));
        const auto open = [&] { SwitchOnAndOpen(device, program); };
        // Records three seconds, unless it is held before, and stops.
        const auto record = [&](Shown& shown) {
            device.Tap(program.recordButton.x, program.recordButton.y);
            EXPECT_TRUE(device.WaitUntil(
                [&] { return StorageCount(device, "failed") > 0 || !shown.Any({"0:00:03"}).empty(); }));
            if (StorageCount(device, "failed") == 0)
                program.stop(device);
        };

        MadeBefore before;
        ASSERT_NO_FATAL_FAILURE(CountWhileMaking(
            device, kRecordings, filter, open,
            [&] {
                Shown shown(device);
                record(shown);
                ASSERT_TRUE(device.WaitUntil([&] { return !shown.Any({program.saved}).empty(); })) << shown.Seen();
            },
            before));

        const auto cutAfter = WritesToCutAfter(before.writes + 1, random);
        playing = unplayable = 0;
        for (const int write : cutAfter) {
            ASSERT_NO_FATAL_FAILURE(open());
            Shown shown(device);
            ASSERT_NO_FATAL_FAILURE(CutJustAfterWrite(
                device, write, filter, [&] { record(shown); }, [&] { return !shown.Any({program.saved}).empty(); }));
            // The recording plays up to the cut; the one made before is as it was. Each write is flushed before the
            // next, so a cut just after the first finds nothing of the file flushed, and the flash may keep a part
            // of that write that nothing plays: the recorder must list it all the same.
            CheckPlaysUpToTheCut(device, kRecordings, before, write, 2.5);
            auto made = SeenIn(device, kRecordings);
            std::erase(made, before.path);

            // The recorder comes up with the recording in its list.
            device.Start();
            ASSERT_TRUE(AtHome(device));
            device.Launch(kRecorder);
            ASSERT_TRUE(device.WaitWindow(kRecorderTitle));
            ASSERT_TRUE(device.WaitIdle());
            for (const std::string& path : made) {
                EXPECT_TRUE(device.WaitText(fs::path(path).filename().string()))
                    << "after the cut after write " << write;
            }
            ClearUp(device, kRecordings, before);
            ASSERT_FALSE(HasFailure()) << "cut after write " << write;
        }
        PrintCutsJustAfter(ProgramOf(program.path), cutAfter.size(), before.writes);
        std::printf("%d of them held sound, %d nothing that plays\n", playing, unplayable);
    }
}

TEST_F(ProgramPowerCuts, AVideoCutJustAfterEachOfItsWritesPlaysUpToItsLastFragmentAndTheCameraRecordsOn)
{
    Device device{{.boot = std::string(kCamera), .hardware = {{"mode-switch", "off"}}, .start = false}};
    platform::TurnOnPowerLoss(device.Home());
    const std::string filter = Format("in %s under \\NandFlash\\Videos\\Camera\\", ProgramOf(kCamera));
    constexpr std::string_view kStopped = "StopCaptureVideo add file";
    const auto open = [&] { SwitchOnTheCamera(device); };
    // Records two seconds, unless it is held before, and stops; the counter shows hours only when the time left,
    // which follows the free space, reaches one.
    const auto record = [&] {
        Shown shown(device);
        device.Key("ok");
        EXPECT_TRUE(
            device.WaitUntil([&] { return StorageCount(device, "failed") > 0 || !shown.Any({"00:02 /"}).empty(); }));
        if (StorageCount(device, "failed") == 0)
            device.Key("ok");
    };

    MadeBefore first;
    ASSERT_NO_FATAL_FAILURE(CountWhileMaking(
        device, kVideos, filter, open,
        [&] {
            record();
            ASSERT_TRUE(device.WaitLog(kStopped));
            ASSERT_TRUE(device.WaitIdle());
        },
        first));

    const auto cutAfter = WritesToCutAfter(first.writes + 1, random);
    for (const int write : cutAfter) {
        ASSERT_NO_FATAL_FAILURE(open());
        const int stopped = device.LogCount(kStopped);
        // Two seconds may end before a further fragment: the video then ends before this write.
        ASSERT_NO_FATAL_FAILURE(
            CutJustAfterWrite(device, write, filter, record, [&] { return device.LogCount(kStopped) > stopped; }));
        // A video plays up to its last fragment; one cut before its first holds no picture yet, which the player
        // takes for a file that ends at once. A cut just after the first write finds nothing of it flushed, and
        // the flash may keep a part of that write that nothing plays.
        CheckPlaysUpToTheCut(device, kVideos, first, write, 1);
        const auto made = SeenIn(device, kVideos);

        // The camera comes up and records the next.
        ASSERT_NO_FATAL_FAILURE(open());
        const int before = device.LogCount(kStopped);
        record();
        ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount(kStopped) > before; }))
            << "after the cut after write " << write;
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_EQ(SeenIn(device, kVideos).size(), made.size() + 1) << "after the cut after write " << write;
        ClearUp(device, kVideos, first);
        ASSERT_FALSE(HasFailure()) << "cut after write " << write;
    }
    PrintCutsJustAfter("the camera's video", cutAfter.size(), first.writes);
    std::printf("%d of them left a video that plays for a while, %d one that does not play\n", playing, unplayable);
}

TEST_F(ProgramPowerCuts, APictureCutJustAfterEachOfItsWritesIsWholeOrGoneAndTheCameraTakesTheNext)
{
    Device device{{.boot = std::string(kCamera), .hardware = {{"mode-switch", "on"}}, .start = false}};
    platform::TurnOnPowerLoss(device.Home());
    const std::string filter = Format("in %s under \\NandFlash\\Pictures\\Camera\\", ProgramOf(kCamera));
    const auto open = [&] { SwitchOnTheCamera(device); };
    // Takes a picture, and waits until it is there and the pictures left are shown again.
    const auto take = [&] {
        Shown shown(device);
        const auto before = SeenIn(device, kPictures);
        device.Key("ok");
        EXPECT_TRUE(device.WaitUntil([&] {
            return SeenIn(device, kPictures).size() > before.size() && !shown.Any({"Pictures left: "}).empty();
        })) << shown.Seen();
        EXPECT_TRUE(device.WaitIdle());
    };

    MadeBefore first;
    ASSERT_NO_FATAL_FAILURE(CountWhileMaking(device, kPictures, filter, open, take, first));

    const auto cutAfter = WritesToCutAfter(first.writes + 1, random);
    int whole = 0;
    for (const int write : cutAfter) {
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(CutJustAfterWrite(
            device, write, filter, [&] { device.Key("ok"); }, [&] { return SeenIn(device, kPictures).size() > 1; }));
        for (const std::string& path : SeenIn(device, kPictures))
            if (path != first.path) {
                EXPECT_TRUE(DecodesWhole(device, path)) << path << " after the cut after write " << write;
                ++whole;
            }
        if (jobEnded) {
            EXPECT_EQ(SeenIn(device, kPictures).size(), 2u) << "a picture that was there before the cut";
        }
        EXPECT_EQ(device.Read(first.path), first.content)
            << "the picture taken before, after the cut after write " << write;
        // The camera comes up and takes the next, whole.
        ASSERT_NO_FATAL_FAILURE(open());
        const auto before = SeenIn(device, kPictures);
        take();
        for (const std::string& path : NewFiles(device, kPictures, before))
            EXPECT_TRUE(DecodesWhole(device, path)) << path << " taken after the cut after write " << write;
        ClearUp(device, kPictures, first);
        ASSERT_FALSE(HasFailure()) << "cut after write " << write;
    }
    PrintCutsJustAfter("the camera's picture", cutAfter.size(), first.writes);
    std::printf("%d of them left the picture whole, the others none\n", whole);
}

TEST_F(ProgramPowerCuts, AProgramOrPatchCutJustAfterEachOfItsWritesLeavesEachFileOldOrNew)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    const std::string filter = "in QV_Main.exe";
    for (const SamplePackage& package : kSamplePackages) {
        cutsHeld = cutsAfterTheJob = 0;
        justAfterAWrite = {};
        // Once counting.
        const OldAndNew oldAndNew = PutPackage(device, package);
        ASSERT_NO_FATAL_FAILURE(AskToInstall(device, package));
        device.Set("storage-fault", "count " + filter);
        device.Key("ok");
        ASSERT_TRUE(device.WaitText(package.installed));
        ASSERT_TRUE(device.WaitIdle());
        const int writes = StorageCount(device, "write");
        device.Set("storage-fault", "none");
        CutPower(device);
        // A package's descriptor may stay in it: every file that the install put in place is new.
        const auto present =
            std::ranges::count_if(oldAndNew, [&](const auto& file) { return device.Exists(file.first); });
        ASSERT_EQ(CheckInstalledFiles(device, oldAndNew, "the install without a cut"), present);
        std::printf("%s's install writes %d times %s\n", package.name.data(), writes, filter.c_str());
        ASSERT_GT(writes, 0);

        const auto cutAfter = WritesToCutAfter(writes + 1, random);
        int newFiles = 0;
        for (const int write : cutAfter) {
            PutBackOld(device, oldAndNew);
            PutPackage(device, package);
            ASSERT_NO_FATAL_FAILURE(AskToInstall(device, package));
            Shown shown(device);
            ASSERT_NO_FATAL_FAILURE(CutJustAfterWrite(
                device, write, filter, [&] { device.Key("ok"); },
                [&] { return !shown.Any({package.installed}).empty(); }));
            const int held = CheckInstalledFiles(device, oldAndNew, Format("the cut after write %d", write));
            newFiles += held;
            if (jobEnded) {
                EXPECT_EQ(held, present) << "files new after a cut once the user was told that it is installed";
            }
            device.Start();
            ASSERT_TRUE(AtHome(device));
            CutPower(device);
            ++cut;
            ASSERT_FALSE(HasFailure()) << "cut after write " << write;
        }
        PutBackOld(device, oldAndNew);
        PrintCutsJustAfter(Format("%s's install", package.name), cutAfter.size(), writes);
        std::printf("%d of the %zu files that they held after a cut held their new content\n", newFiles,
                    cutAfter.size() * oldAndNew.size());
    }
}

TEST_F(ProgramPowerCuts, ASkinCutJustAfterEachOfItsWritesIsTakenOnlyWhenItIsWhole)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    const std::string filter = "in QV_Main.exe";
    constexpr std::string_view kImported = "The skin has been imported";
    // Once counting, for the skin as it is once imported (its configuration is made anew then).
    ASSERT_NO_FATAL_FAILURE(ReadyToImport(device));
    device.Set("storage-fault", "count " + filter);
    device.Post(std::string(kFileManager), WM_FILMNG_IMPORT_SKIN);
    ASSERT_TRUE(device.WaitText(kImported));
    ASSERT_TRUE(device.WaitIdle());
    const int writes = StorageCount(device, "write");
    device.Set("storage-fault", "none");
    const auto imported = FilesBelow(device.HostPath(kSkinSlot));
    ASSERT_NE(SkinCheckCode(imported.at("Config.ini")), 0) << imported.at("Config.ini");
    CutPower(device);
    std::printf("the skin's import writes %d times %s\n", writes, filter.c_str());
    ASSERT_GT(writes, 0);

    const auto cutAfter = WritesToCutAfter(writes + 1, random);
    int whole = 0, partly = 0;
    for (const int write : cutAfter) {
        ASSERT_NO_FATAL_FAILURE(ReadyToImport(device));
        Shown shown(device);
        ASSERT_NO_FATAL_FAILURE(CutJustAfterWrite(
            device, write, filter, [&] { device.Post(std::string(kFileManager), WM_FILMNG_IMPORT_SKIN); },
            [&] { return !shown.Any({kImported}).empty(); }));
        const auto held = FilesBelow(device.HostPath(kSkinSlot));
        const bool taken = CheckImportedSkin(held, imported, Format("the cut after write %d", write));
        (taken ? whole : partly) += held.empty() ? 0 : 1;
        if (jobEnded) {
            EXPECT_TRUE(taken) << "a skin not taken after a cut once the user was told that it is imported";
        }
        device.Start();
        ASSERT_TRUE(AtHome(device));
        CutPower(device);
        ++cut;
        ASSERT_FALSE(HasFailure()) << "cut after write " << write;
    }
    PrintCutsJustAfter("the skin's import", cutAfter.size(), writes);
    std::printf("%d left the skin whole, %d in part\n", whole, partly);
}

} // namespace
} // namespace qv::soak
