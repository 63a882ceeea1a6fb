// The power goes while the programs themselves save: while the recorder records, while the camera
// records a video or takes pictures. The flash loses what was not flushed, as the storage's power loss
// chooses. After each cut the program comes up again, and what it was saving plays up to the cut, or is
// gone; it never breaks the program's list.
//
// Each test makes a few cuts by default; more with QV_SOAK_PROGRAM_CUTS, from the seed QV_SOAK_SEED.
#include "apppub/pub/inbuilt_apps.h"
#include "desktop/filemng/messages.h"
#include "desktop/messages.h"
#include "host/simulator/fixture/media.h"
#include "host/simulator/home.h"
#include "host/soak/tests/soak.h"
#include "platform/storage/power_loss.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace qv::soak {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view kRecorder = "\\HideNand\\Sys\\App\\QV_AudioRec.exe";
constexpr std::string_view kRecorderTitle = "CQV_AudioRecDlg";
constexpr std::string_view kRecordings = "NandFlash/Recordings/";
constexpr POINT kRecordButton{356, 424};
constexpr std::string_view kCamera = "\\HideNand\\Sys\\App\\QV_Camera.exe";
constexpr std::string_view kCameraReady = "NTCAM_NOTIFY_DISPLAY_READY";
constexpr std::string_view kVideos = "NandFlash/Videos/Camera/";
constexpr std::string_view kPictures = "NandFlash/Pictures/Camera/";
/// The longest that a cut waits after the save began.
constexpr int kLongestWaitMs = 3000;
/// Longer than a sample package takes to install.
constexpr int kLongestInstallMs = 600;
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
        const std::string log = device.Log();
        device.Stop();
        ASSERT_EQ(Trouble(log), "");
        const auto outcome = platform::CutPower(device.Home(), random());
        std::printf("cut %ld: %d files kept, %d lost, %d kept in part\n", cut, outcome.kept, outcome.lost,
                    outcome.partly);
    }

    std::mt19937 random = SeededRandom();
    long cut = 0;
};

TEST_F(ProgramPowerCuts, ARecordingCutShortPlaysUpToTheCutAndTheRecorderListsIt)
{
    Device device{{.start = false}};
    platform::TurnOnPowerLoss(device.Home());
    // Each round records alone, so that its recording is the first name and the first row of the list.
    const std::string name = "Rec0000.mp3";
    for (; cut < Cuts() && !HasFatalFailure(); ++cut) {
        device.Remove(std::string(kRecordings));
        device.Start();
        ASSERT_TRUE(AtHome(device));
        device.Set("microphone", "440");
        device.Launch(kRecorder);
        ASSERT_TRUE(device.WaitWindow(kRecorderTitle));
        ASSERT_TRUE(device.WaitIdle());
        device.Tap(kRecordButton.x, kRecordButton.y);
        ASSERT_TRUE(device.WaitText(name));
        ASSERT_TRUE(device.WaitText("0:00:01"));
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
        EXPECT_TRUE(device.WaitText(name));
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
        ASSERT_TRUE(device.WaitText("00:00:01/"));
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

        device.Start();
        ASSERT_TRUE(AtHome(device));
        device.Post(std::string(kHome), WM_DSKTP_RUN_APP, APP_ID_FILMNG);
        ASSERT_TRUE(device.WaitWindow(kFileManager));
        ASSERT_TRUE(device.WaitIdle());
        device.Key("ok");
        ASSERT_TRUE(device.WaitIdle());
        device.Texts();
        device.Post(std::string(kFileManager), package.command);
        ASSERT_TRUE(device.WaitText(package.question));
        ASSERT_TRUE(device.WaitIdle());
        device.Key("ok");
        CutPower(device, kLongestInstallMs);

        for (const auto& [path, contents] : oldAndNew) {
            const std::string held = device.Exists(path) ? device.Read(path) : "";
            EXPECT_TRUE(held.empty() || held == contents.first || held == contents.second)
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

} // namespace
} // namespace qv::soak
