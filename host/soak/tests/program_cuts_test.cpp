// The power goes while the programs themselves save: while the recorder or the radio records, while the
// camera records a video or takes pictures. The flash loses what was not flushed, as the storage's power
// loss chooses. After each cut the program comes up again, and what it was saving plays up to the cut, or
// is gone; it never breaks the program's list. A setting, a note, an alarm, where a video was left, a best
// score, a play list, a place in a book and its handwriting, or the list of the reader's cache is old or
// new whole, driven through the programs' own screens, also when the cut falls between the files of one
// save. A package being installed leaves each file old or new, or missing where there was none; a skin
// counts as imported only once it is whole, and a firmware image only once all of it is written.
//
// Each test makes a few cuts by default; more with QV_SOAK_PROGRAM_CUTS, from the seed QV_SOAK_SEED.
#include "apppub/pub/inbuilt_apps.h"
#include "desktop/filemng/messages.h"
#include "desktop/messages.h"
#include "host/simulator/fixture/ini_values.h"
#include "host/simulator/fixture/media.h"
#include "host/simulator/home.h"
#include "host/soak/tests/soak.h"
#include "package/firmware_image.h"
#include "platform/storage/power_loss.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
constexpr std::string_view kVideoPlayer = "HideNand/Sys/App/QV_VideoPlayer.exe";
constexpr std::string_view kCamera = "\\HideNand\\Sys\\App\\QV_Camera.exe";
constexpr std::string_view kCameraReady = "NTCAM_NOTIFY_DISPLAY_READY";
constexpr std::string_view kVideos = "NandFlash/Videos/Camera/";
constexpr std::string_view kPictures = "NandFlash/Pictures/Camera/";
/// The longest that a cut waits after the save began.
constexpr int kLongestWaitMs = 3000;
/// Longer than a sample package takes to install.
constexpr int kLongestInstallMs = 600;
/// Longer than a program takes to save a setting or a note.
constexpr int kLongestSaveMs = 100;
constexpr std::size_t kFirmwareBytes = 32 << 20;
constexpr std::size_t kSectorBytes = 512;
/// How often a test looks at a file that the device is writing.
constexpr int kPollMs = 20;
/// Longer than the video player takes from its exit key to where the video was left saved.
constexpr int kLongestLeaveMs = 600;
/// As many places as the video player's file holds: one more has it pruned.
constexpr int kFullResumePoints = 999;
/// Longer than a game takes from the tap that ends it to its best scores saved.
constexpr int kLongestScoreMs = 300;
constexpr std::string_view kFileManager = "CQV_FileMngDlg";
/// The first folder of the flash disk, where the file manager starts.
constexpr std::string_view kPackageFolder = "NandFlash/A/";

long Cuts()
{
    return FromEnvironment("QV_SOAK_PROGRAM_CUTS", 2);
}

/// The files of a folder of the device, by their paths in the device's home.
std::vector<std::string> FilesIn(const DeviceFixture& device, std::string_view folder)
{
    std::vector<std::string> files;
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(device.HostPath(folder), none))
        if (entry.is_regular_file())
            files.push_back(std::string(folder) + entry.path().filename().string());
    return files;
}

/// What a command of the host prints, and nothing when it fails.
std::optional<std::string> Output(const std::string& command)
{
    std::string output;
    FILE* const pipe = popen(command.c_str(), "r");
    for (int c; (c = std::getc(pipe)) != EOF;)
        output += static_cast<char>(c);
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

/// How many seconds of sound the host's decoder gets out of the file; nothing when it cannot read it.
std::optional<double> SecondsOfSound(const DeviceFixture& device, std::string_view path)
{
    constexpr int kRate = 8000;
    const auto sound =
        Output(Format("ffmpeg -v quiet -nostdin -i '%s' -vn -f s16le -ac 1 -ar %d -", device.HostPath(path), kRate));
    return sound ? std::optional(static_cast<double>(sound->size()) / 2 / kRate) : std::nullopt;
}

/// Whether the host's decoder reads every stream of the file without a fault.
bool DecodesWhole(const DeviceFixture& device, std::string_view path)
{
    return Output(Format("ffmpeg -v error -nostdin -xerror -i '%s' -f null - 2>&1", device.HostPath(path))) == "";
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
        const auto outcome = platform::CutPower(device.Home(), random());
        std::printf("cut %ld: %d files kept, %d lost, %d kept in part\n", cut, outcome.kept, outcome.lost,
                    outcome.partly);
    }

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

    std::mt19937 random = SeededRandom();
    long cut = 0;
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
    /// Its first recording, which each round's is, since each round records alone.
    std::string_view name;
    /// Shown once a second or more is recorded; the first second may have been drawn with the name.
    std::string_view recorded;
};

const RecordingProgram kRecordingPrograms[] = {
    {kRecorder, kRecorderTitle, kRecordButton, "Rec0000.mp3", "^0:00:(0[1-9]|[1-5][0-9])"},
    {kRadio, "CQV_FMPlayerDlg", kRadioRecordButton, "ReFM0000.mp3", "^0:00:(0[1-9]|[1-5][0-9])"},
};

TEST_F(ProgramPowerCuts, ARecordingCutShortPlaysUpToTheCutAndTheRecorderListsIt)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    for (; cut < Cuts() * std::ssize(kRecordingPrograms) && !HasFatalFailure(); ++cut) {
        const RecordingProgram& program = kRecordingPrograms[cut % std::size(kRecordingPrograms)];
        const std::string name(program.name);
        device.Remove(std::string(kRecordings));
        device.Start();
        ASSERT_TRUE(AtHome(device));
        device.Set("microphone", "440");
        device.Launch(program.path);
        ASSERT_TRUE(device.WaitWindow(program.title));
        ASSERT_TRUE(device.WaitIdle());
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
        ASSERT_TRUE(device.WaitText("0:00:01 /"));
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
    std::string_view sources;
    std::string_view destination;
};

constexpr SamplePackage kSamplePackages[] = {
    {"Calc.app", WM_FILMNG_INSTALL_APP, "Install the pocket calculator?", "program", "HideNand/Sys/UserApp/Calc/"},
    {"Dusk.pch", WM_FILMNG_INSTALL_PATCH, "Put the evening hills in place of the dark skin's plain wallpaper?", "patch",
     "HideNand/Sys/UI/Dark/DesktopPic/"},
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

TEST_F(ProgramPowerCuts, AProgramOrPatchCutWhileItIsInstalledLeavesEachFileOldOrNew)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    const std::string samples = simulator::BuildFolder() + "/samples/";
    int newFiles = 0;
    for (; cut < Cuts() && !HasFatalFailure(); ++cut) {
        const SamplePackage& package = kSamplePackages[cut % std::size(kSamplePackages)];
        std::map<std::string, std::pair<std::string, std::string>> oldAndNew;
        for (const auto& entry : fs::directory_iterator(samples + "sources/" + std::string(package.sources))) {
            const std::string path = std::string(package.destination) + entry.path().filename().string();
            std::ifstream source(entry.path(), std::ios::binary);
            oldAndNew[path] = {device.Exists(path) ? device.Read(path) : "",
                               {std::istreambuf_iterator<char>(source), {}}};
        }
        device.Put(std::string(kPackageFolder));
        fs::copy_file(samples + std::string(package.name),
                      device.HostPath(std::string(kPackageFolder) + std::string(package.name)),
                      fs::copy_options::overwrite_existing);

        OpenPackageFolder(device);
        ASSERT_FALSE(HasFatalFailure());
        device.Post(std::string(kFileManager), package.command);
        ASSERT_TRUE(device.WaitText(package.question));
        ASSERT_TRUE(device.WaitIdle());
        device.Key("ok");
        CutPower(device, kLongestInstallMs);

        for (const auto& [path, contents] : oldAndNew) {
            const std::string held = device.Exists(path) ? device.Read(path) : "";
            EXPECT_TRUE(held == contents.first || held == contents.second || (contents.first.empty() && held.empty()))
                << path << " after cut " << cut;
            newFiles += held == contents.second;
        }
        device.Start();
        ASSERT_TRUE(AtHome(device));
        CutPower(device);
        // The next cut begins from the system as it was, with its package alone in the folder.
        device.Remove(std::string(kPackageFolder));
        for (const auto& [path, contents] : oldAndNew) {
            if (contents.first.empty())
                device.Remove(path);
            else
                device.Put(path, contents.first);
        }
    }
    std::printf("%ld cuts; %d files held their new content\n", cut, newFiles);
}

/// A program's save, driven from the home screen: `open` leads up to it, `save` makes the program save.
struct ProgramSave {
    std::string_view id;
    std::string_view name;
    std::function<void(Device&)> open;
    std::function<void(Device&)> save;
    /// Where the new content differs from round to round: whether a file is a whole new one.
    std::function<bool(const std::string& path, const std::string& held)> whole = {};
    /// The longest that the cut waits after `save`.
    int longestMs = kLongestSaveMs;
    /// What the device holds before it is first switched on.
    std::function<void(Device&)> prepare = {};
    /// The end of the name of a file that the save writes once every other is written: once it has changed,
    /// every other must hold its new content.
    std::string_view last = {};
    /// The end of the name of a file that the save must change, so that the row cannot pass without it.
    std::string_view writes = {};
};

void Keys(Device& device, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        device.Key(key);
        ASSERT_TRUE(device.WaitIdle());
    }
}

void Run(Device& device, APP_ID program, std::string_view window)
{
    device.Post(std::string(kHome), WM_DSKTP_RUN_APP, program);
    ASSERT_TRUE(device.WaitWindow(window));
    ASSERT_TRUE(device.WaitIdle());
}

void Tap(Device& device, POINT point)
{
    device.Tap(point.x, point.y);
    ASSERT_TRUE(device.WaitIdle());
}

/// The middle of a cell of the tile-matching game's board of one row of four tiles.
POINT TileMatchCell(int index)
{
    constexpr int kTile = 44;
    constexpr POINT kFirst{16 + (568 - 4 * kTile) / 2 + kTile / 2, 48 + (416 - kTile) / 2 + kTile / 2};
    return {kFirst.x + index * kTile, kFirst.y};
}

/// Types lower-case letters on the editor's keypad, and confirms them unless told not to.
void Type(Device& device, std::string_view word, bool confirm = true)
{
    const std::pair<std::string_view, POINT> rows[] = {
        {"qwertyuiop", {40, 272}}, {"asdfghjkl", {40, 330}}, {"zxcvbnm", {120, 390}}};
    constexpr int kPitch = 80;
    for (const char letter : word) {
        for (const auto& [letters, first] : rows) {
            if (const auto at = letters.find(letter); at != letters.npos)
                Tap(device, {first.x + static_cast<int>(at) * kPitch, first.y});
        }
    }
    if (confirm)
        device.Tap(720, 446);
}

/// Plays a clip of 20 s to where the player keeps its place, beside a file of places that holds
/// `resumePoints` (none when empty).
void PlayClipToItsMiddle(Device& device, const std::string& resumePoints)
{
    const std::string films = "NandFlash/Films/";
    if (!device.Exists(films + "clip.mp4")) {
        device.Put(films);
        const std::string command =
            Format("ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10:d=20 -f lavfi -i sine=d=20 -c:v mpeg4 "
                   "-c:a aac -shortest '%s'",
                   device.HostPath(films + "clip.mp4"));
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    if (resumePoints.empty())
        device.Remove(films + "vdobookmark.qvf");
    else
        device.Put(films + "vdobookmark.qvf", resumePoints);
    // The log goes on from round to round: only what this start of the player logs counts.
    const std::size_t launched = device.Log().size();
    device.Launch(kVideoPlayer, "\\NandFlash\\Films\\clip.mp4");
    ASSERT_TRUE(device.WaitWindow("CQV_VideoPlayerDlg"));
    // No place within BOOKMARK_MIN_VALUE (5 s) of either end of the clip is kept: it is left in between.
    static const std::regex between("PLAYING, CurPos: ([5-9]|1[0-4])[0-9]{3}!");
    ASSERT_TRUE(device.WaitUntil([&] {
        const std::string log = device.Log();
        return std::regex_search(log.begin() + static_cast<std::ptrdiff_t>(std::min(launched, log.size())), log.end(),
                                 between);
    }));
}

/// The file of places holds the clip's alone, at whatever moment it was left.
bool IsClipsPlace(const std::string& path, const std::string& held)
{
    static const std::regex point("<clip\\.mp4>\r\nPOS=[0-9]+\r\n");
    return path.ends_with("vdobookmark.qvf") && std::regex_match(held, point);
}

const ProgramSave kProgramSaves[] = {
    {"Settings", "the settings take another language",
     [](Device& device) {
         Run(device, APP_ID_SYSMNG, "CQV_SysMngMenuDlg");
         Tap(device, {400, 156});
         Keys(device, {"down"});
     },
     // The settings are saved as the program closes.
     [](Device& device) {
         Keys(device, {"ok"});
         ASSERT_TRUE(device.WaitText("设置"));
         device.Key("exit");
     }},
    {"Note", "the notebook's editor saves a note",
     [](Device& device) {
         Run(device, APP_ID_NOTEBOOK, "CQV_EBookListDlg");
         Keys(device, {"menu", "ok"});
         Type(device, "milk");
         ASSERT_TRUE(device.WaitIdle());
         Type(device, "eggs", false);
     },
     [](Device& device) { device.Tap(720, 446); }},
    {"Alarm", "the alarm is set",
     [](Device& device) {
         Run(device, APP_ID_TOOLBX, "CQV_AppListDlg");
         Keys(device, {"right", "right", "ok"});
         ASSERT_TRUE(device.WaitWindow("CQV_AlarmDlg"));
         Keys(device, {"right"});
     },
     [](Device& device) { device.Key("exit"); }},
    {"Video",
     "the video player keeps where a video was left",
     [](Device& device) { PlayClipToItsMiddle(device, ""); },
     [](Device& device) { device.Key("exit"); },
     IsClipsPlace,
     kLongestLeaveMs,
     {},
     {},
     "vdobookmark.qvf"},
    // A file of places that is full is written anew with the places of the folder's videos alone.
    {"VideoPruned",
     "the video player prunes a full file of places to the folder's videos",
     [](Device& device) {
         std::string full;
         for (int gone = 0; gone < kFullResumePoints; ++gone)
             full += Format("<gone %03d.mp4>\r\nPOS=9000\r\n", gone);
         PlayClipToItsMiddle(device, full);
     },
     [](Device& device) { device.Key("exit"); },
     IsClipsPlace,
     kLongestLeaveMs,
     {},
     {},
     "vdobookmark.qvf"},
    // One row of four like tiles, so that any two neighbours make a pair, and a grade of one stage: the
    // second pair clears the board, which ends the game, and its score enters the best scores. The clock
    // is long, so that nothing the test does between the pairs runs it out.
    {"Game", "a game's score enters the best scores",
     [](Device& device) {
         const IniValue layout[] = {{"SELECT_TOTAL_NUMBER", "1"},
                                    {"LEVEL_TOTAL", "0"},
                                    {"ROW_NUMBER", "4, 10, 12, 14"},
                                    {"LINE_NUMBER", "1, 7, 8, 9"},
                                    {"TOTAL_TIME", "900, 300, 360, 420"}};
         SetIniValues(device, "HideNand/Sys/UI/Dark/GmTileMatchUI.ini", layout);
         device.Launch("\\HideNand\\Sys\\App\\Game\\QV_TileMatch.exe");
         ASSERT_TRUE(device.WaitText("Score"));
         ASSERT_TRUE(device.WaitIdle());
         device.ForgetTexts();
         Tap(device, TileMatchCell(0));
         Tap(device, TileMatchCell(1));
         ASSERT_TRUE(device.WaitText("10"));
     },
     [](Device& device) {
         Tap(device, TileMatchCell(2));
         device.Tap(TileMatchCell(3).x, TileMatchCell(3).y);
     },
     // The score holds the seconds left on the clock.
     [](const std::string& path, const std::string& held) {
         static const std::regex scores("\\[SCORE\\]\r?\nSCORES=[1-9][0-9]*(,0)*\r?\n");
         return path.ends_with("GmTileMatchSet.ini") && std::regex_match(held, scores);
     },
     kLongestScoreMs},
    // The reader keeps where a book was left, and what the pen wrote on its page.
    {"Reader", "the reader keeps its place in a book and the handwriting on its page",
     [](Device& device) {
         device.Launch("HideNand/Sys/App/QV_EBook.exe", "\\NandFlash\\Books\\User guide.txt");
         ASSERT_TRUE(device.WaitWindow("CQV_EBookDispDlg"));
         ASSERT_TRUE(device.WaitIdle());
         Keys(device, {"right", "right", "menu", "down", "down", "down", "down", "ok", "down", "ok"});
         device.Drag({400, 300}, {700, 300});
         ASSERT_TRUE(device.WaitIdle());
     },
     [](Device& device) { device.Key("exit"); }},
    // The reader unpacks a book of web pages into its cache, and then keeps the list of what the cache holds.
    // The book carries many files besides its pages (within the largest that the reader opens), so that a cut
    // falls while they are unpacked.
    {"Epub", "the reader unpacks a book into its cache", [](Device&) {},
     [](Device& device) { device.Launch("HideNand/Sys/App/QV_EBook.exe", "\\NandFlash\\Books\\Big.epub"); },
     // The list tells when the book was last opened.
     [](const std::string& path, const std::string& held) {
         static const std::regex list("\\[MESSAGE\\]\r\nTOTAL=1\r\n\\[1\\]\r\nFILE_NAME=Big\\.epub\r\n"
                                      "FILE_SIZE=[0-9]+\r\nFILE_TIME=-?[0-9]+,-?[0-9]+\r\n"
                                      "LAST_TIME=[0-9]+,[0-9]+,[0-9]+,[0-9]+\r\n(\r\n)?");
         return path.ends_with("EpubUnzipFile.qvf") && std::regex_match(held, list);
     },
     kLongestLeaveMs,
     [](Device& device) {
         const std::string command = Format(
             "cd '%s' && rm -rf big && mkdir big && cd big && unzip -q '../NandFlash/Books/User guide.epub' && "
             "mkdir OEBPS/more && for n in $(seq 200); do head -c 16384 /dev/urandom > OEBPS/more/$n.bin; done && "
             "zip -q -X -0 -r ../NandFlash/Books/Big.epub mimetype META-INF OEBPS && cd .. && rm -rf big",
             device.Home());
         ASSERT_EQ(std::system(command.c_str()), 0) << command;
     },
     // The list names a book only once all of it is unpacked.
     "EpubUnzipFile.qvf"},
    // A skin that shows the player's classes as a column of buttons, which offers the play lists.
    {"PlayList",
     "the music player keeps a new play list",
     [](Device& device) {
         Run(device, APP_ID_ADOPLY, "CQV_AudioListDlg");
         // A new play list, under the play lists.
         Keys(device, {"right", "menu", "down", "down", "ok"});
         ASSERT_TRUE(device.WaitText("PlayList01"));
         // The first of all songs, added to it.
         Keys(device, {"left", "menu", "down", "down", "down", "ok"});
         ASSERT_TRUE(device.WaitText("PlayList01"));
         Keys(device, {"ok"});
     },
     // The library with its play lists is saved as the player closes.
     [](Device& device) { device.Key("exit"); },
     {},
     kLongestSaveMs,
     [](Device& device) {
         for (const std::string_view song : {"NandFlash/Music/a.mp3", "NandFlash/Music/b.mp3"})
             MakeMedia(device, song, ToneInput(440, 2));
         SetIniValue(device, "HideNand/Sys/UI/Dark/PublicUI.ini", "MULTI_MENU_LEVEL", "0");
     }},
};

/// What a file of the host holds, read at once: a whole device is read between a program's start and
/// its save. Empty for a file that a program has removed meanwhile.
std::string Content(const fs::path& path)
{
    std::error_code gone;
    const auto size = fs::file_size(path, gone);
    if (gone)
        return {};
    std::ifstream file(path, std::ios::binary);
    std::string content(size, '\0');
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(file.gcount()));
    return content;
}

/// A replacement of a file that is being written, or that a cut left unfinished, is the storage's own:
/// the device never lists it.
bool IsDraft(const fs::path& path)
{
    return path.filename().string().starts_with(".qv-draft-");
}

/// Every file of the device's disks but the logs, which grow by themselves, with its content.
std::map<std::string, std::string> Files(const DeviceFixture& device)
{
    std::map<std::string, std::string> files;
    for (const std::string_view disk : {"HideNand", "NandFlash"}) {
        const fs::path root = device.HostPath(disk);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string path = std::string(disk) + '/' + fs::relative(entry.path(), root).string();
            if (!entry.is_regular_file() || IsDraft(entry.path()) || path.find("/Log/") != path.npos
                || entry.path().extension() == ".log")
                continue;
            files[path] = Content(entry.path());
        }
    }
    return files;
}

/// What a save changed: each file before and after it, empty where there was none.
using Changes = std::map<std::string, std::pair<std::string, std::string>>;

Changes Changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    Changes changes;
    for (const auto& [path, content] : after)
        if (const auto old = before.find(path); old == before.end() || old->second != content)
            changes[path] = {old == before.end() ? "" : old->second, content};
    for (const auto& [path, content] : before)
        if (!after.contains(path))
            changes[path] = {content, ""};
    return changes;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

/// What the save makes of `old` when it made `after` of `before`: a setting file also holds what the boot
/// itself counts (the log's number), so the lines that the save changed are changed in the file as it is.
std::string Saved(const std::string& old, const std::string& before, const std::string& after)
{
    auto lines = Lines(old);
    const auto from = Lines(before), to = Lines(after);
    if (old == before || from.size() != to.size() || lines.size() != from.size())
        return after;
    for (std::size_t line = 0; line < lines.size(); ++line)
        if (from[line] != to[line])
            lines[line] = to[line];
    std::string saved;
    for (const std::string& line : lines)
        saved += line;
    return saved;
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

class ProgramSavePowerCuts : public ProgramPowerCuts, public testing::WithParamInterface<ProgramSave> {};

TEST_P(ProgramSavePowerCuts, EachFileItSavesIsOldOrNewWholeAfterACutAndTheDeviceComesUp)
{
    const ProgramSave& program = GetParam();
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    if (program.prepare)
        program.prepare(device);
    // Once without a cut, to learn what the save changes.
    device.Start();
    ASSERT_TRUE(AtHome(device));
    program.open(device);
    ASSERT_FALSE(HasFatalFailure());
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

    int oldFiles = 0, newFiles = 0, otherNewFiles = 0, heldCuts = 0;
    for (; cut < Cuts() && !HasFatalFailure(); ++cut) {
        for (const auto& [path, contents] : changes) {
            if (contents.first.empty())
                device.Remove(path);
            else
                device.Put(path, contents.first);
        }
        device.Start();
        ASSERT_TRUE(AtHome(device));
        program.open(device);
        ASSERT_FALSE(HasFatalFailure());
        std::map<std::string, std::string> now;
        for (const auto& [path, contents] : changes)
            if (device.Exists(path))
                now[path] = device.Read(path);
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
        bool lastChanged = false;
        std::vector<std::string> unsaved;
        for (const auto& [path, contents] : changes) {
            const std::string old = now.contains(path) ? now.at(path) : "";
            const std::string saved = Saved(old, contents.first, contents.second);
            const std::string held = device.Exists(path) ? device.Read(path) : "";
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
            if (!program.last.empty() && path.ends_with(program.last))
                lastChanged = held != old;
            else if (held != saved)
                unsaved.push_back(path);
        }
        if (lastChanged) {
            EXPECT_TRUE(unsaved.empty()) << "after cut " << cut << " of " << program.name << ", with " << program.last
                                         << " saved, " << unsaved.front() << " is not";
        }
        device.Start();
        ASSERT_TRUE(AtHome(device));
        CutPower(device);
    }
    std::printf("%ld cuts of %s, %d inside a replacement; %d files held their old content, %d their new, %d a new "
                "one of this round whole\n",
                cut, std::string(program.name).c_str(), heldCuts, oldFiles, newFiles, otherNewFiles);
}

/// A failure names the program's save, not the bytes of its description.
void PrintTo(const ProgramSave& program, std::ostream* out)
{
    *out << program.id;
}

INSTANTIATE_TEST_SUITE_P(, ProgramSavePowerCuts, testing::ValuesIn(kProgramSaves),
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

TEST_F(ProgramPowerCuts, ASkinCutWhileItIsImportedIsTakenOnlyWhenItIsWhole)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    // The first free place for a skin of the user's.
    const std::string slot = "HideNand/Sys/UI/User00/";
    const auto import = [&] {
        device.Remove(slot);
        device.Put(std::string(kPackageFolder));
        fs::copy_file(simulator::BuildFolder() + "/samples/Dusk.skn",
                      device.HostPath(std::string(kPackageFolder) + "Dusk.skn"), fs::copy_options::overwrite_existing);
        OpenPackageFolder(device);
        ASSERT_FALSE(HasFatalFailure());
        device.Post(std::string(kFileManager), WM_FILMNG_IMPORT_SKIN);
    };
    // Once without a cut, for the skin as it is once imported (its configuration is made anew then), and for
    // how long the import takes.
    import();
    ASSERT_FALSE(HasFatalFailure());
    const auto importMs = TimeOf([&] { return device.WaitText("The skin has been imported"); });
    const auto imported = FilesBelow(device.HostPath(slot));
    ASSERT_NE(SkinCheckCode(imported.at("Config.ini")), 0) << imported.at("Config.ini");
    CutPower(device);

    int whole = 0, partly = 0;
    for (; cut < Cuts() && !HasFatalFailure(); ++cut) {
        import();
        ASSERT_FALSE(HasFatalFailure());
        CutPowerDuring(device, importMs, [&] { return device.WaitText("The skin has been imported"); });
        // Each file is missing or whole; the package's own configuration stands until it is made anew.
        const auto held = FilesBelow(device.HostPath(slot));
        for (const auto& [path, content] : held) {
            ASSERT_TRUE(imported.contains(path)) << path << " after cut " << cut;
            EXPECT_TRUE(content == imported.at(path) || (path == "Config.ini" && SkinCheckCode(content) == 0))
                << path << " after cut " << cut << " holds " << content.size() << " bytes";
        }
        // A skin that names its package is taken as one: it must be whole.
        const bool taken = held.contains("Config.ini") && SkinCheckCode(held.at("Config.ini")) != 0;
        if (taken) {
            EXPECT_EQ(held.size(), imported.size()) << "after cut " << cut;
        }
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
    // The settings' menu holds the upgrade alone.
    const IniValue menu[] = {{"MAIN_MENU_NUM", "1"}, {"MAIN_MENU_LIST", "211"}};
    SetIniValues(device, "HideNand/Sys/UI/Dark/MainUI.ini", menu);
    const std::string firmware = device.Home() + "/Firmware.bin";
    const std::string settingsCopy = "NandFlash/__PublicSet.ini";
    // Puts an image of its own on the flash, and has the settings ask whether to write it; its payload, so
    // that an old image is told from a new one, and the settings as they were when the question came.
    const auto write = [&](std::string_view version) {
        std::string payload(kFirmwareBytes, '\0');
        std::ranges::generate(payload, [&] { return static_cast<char>(random()); });
        const auto header = package::FirmwareHeader{"QV", "Reader", std::string(version)}.Serialize();
        device.Put("NandFlash/new.qv", std::string(header.begin(), header.end()) + payload);
        device.Start();
        EXPECT_TRUE(AtHome(device));
        soak::Run(device, APP_ID_SYSMNG, "CQV_SysMngMenuDlg");
        Keys(device, {"ok", "ok"});
        EXPECT_TRUE(device.WaitWindow("CQV_UpgradeDlg"));
        EXPECT_TRUE(device.WaitIdle());
        Keys(device, {"ok", "ok", "up", "ok"});
        EXPECT_TRUE(device.WaitText(std::string(version)));
        return std::pair{std::move(payload), device.Read("HideNand/Sys/Set/PublicSet.ini")};
    };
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
        const std::string index = held.substr(0, kSectorBytes);
        if (held == before) {
            ++old;
        } else if (held.starts_with(payload)) {
            ++whole;
        } else {
            ++withoutIndex;
            EXPECT_TRUE(index == std::string(index.size(), '\0'))
                << "after cut " << cut << ": an index over " << held.size() << " bytes of the image";
        }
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

} // namespace
} // namespace qv::soak
