// The power goes at random moments while files are saved and while an upgrade is applied. After each cut
// the device comes up to its home screen, and every file holds its old content or its new one.
#include "apppub/pub/messages.h"
#include "ebook/lib/ebook_mark.h"
#include "host/simulator/home.h"
#include "host/soak/saver/saver.h"
#include "host/soak/tests/soak.h"
#include "platform/storage/power_loss.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <thread>
#include <vector>

namespace qv::soak {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// How many files the package adds, and how big each is.
constexpr int kPackageFiles = 40;
constexpr std::size_t kPackageFileSize = 1 << 20;
constexpr std::string_view kPackedFolder = "HideNand/Sys/Soak/";
constexpr std::string_view kWaitingPackage = "NandFlash/QVApp.dat";
/// Where the system and its programs keep their settings.
constexpr std::string_view kSettingsFolder = "HideNand/Sys/Set/";
/// What the launcher logs as it starts to read a package.
constexpr std::string_view kFirstStep = "Begin to check";
/// Long enough for some hundred generations of saves.
constexpr int kLongestSaveRunMs = 400;
/// Longer than the device takes to come up to its home screen.
constexpr int kLongestBootMs = 1500;
constexpr std::string_view kKinds[] = {"settings", "bookmark", "note", "annotation"};
constexpr long kGenerationsPerCut = 1'000'000;
constexpr long kNone = -1;
/// What the saving program logs when a save fails.
constexpr std::string_view kCannotSave = "soak cannot save";
/// What a clean upgrade keeps aside while it formats the system volume, and puts back.
constexpr std::pair<std::string_view, std::string_view> kKept[] = {
    {"HideNand/Device.ini", "serial=QV-0042\r\n"},
    {"HideNand/Sys/UserApp/Chess/Data/book.bin", "openings"},
};

std::string Utf8(std::u16string_view path)
{
    return ToUtf8(path);
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

/// Whether a boot, when it saves the settings, may have written `held` in place of `old` under the key: it
/// counts on the log's number, which goes round to the first of its files.
bool IsWhatABootWrites(std::string_view key, std::string_view old, std::string_view held)
{
    long number = 0;
    const auto [end, error] = std::from_chars(old.data(), old.data() + old.size(), number);
    return key == "LOG_FILE_ID" && error == std::errc() && end == old.data() + old.size()
           && (held == "0" || held == std::to_string(number + 1));
}

/// A line of a settings file, as key, value and line end; a line without "=" is all key.
struct SettingLine {
    std::string_view key, value, end;

    explicit SettingLine(std::string_view line)
    {
        const std::size_t equals = std::min(line.find('='), line.size());
        const std::size_t end = std::min(line.find_first_of("\r\n", equals), line.size());
        key = line.substr(0, equals);
        value = line.substr(std::min(equals + 1, end), end - std::min(equals + 1, end));
        this->end = line.substr(end);
    }
};

/// Whether a settings file holds what it held before, or the same keys in the same order, each with its old
/// value or a whole new one as a boot saves it: a value torn in the middle is neither.
bool OldOrNewWhole(const std::string& before, const std::string& held)
{
    const auto was = Lines(before), is = Lines(held);
    return was.size() == is.size() && std::ranges::equal(was, is, [](std::string_view a, std::string_view b) {
               const SettingLine old(a), now(b);
               return a == b
                      || (old.key == now.key && old.end == now.end && IsWhatABootWrites(old.key, old.value, now.value));
           });
}

std::string FileContent(int file, std::string_view age)
{
    std::string content = Format("%s content of file %d\n", age, file);
    content.resize(kPackageFileSize, static_cast<char>('a' + file % 26));
    return content;
}

class PowerCuts : public testing::Test {
protected:
    void SetUp() override
    {
        device.Put(Utf8(kFolder) + Utf8(CQV_EBookMark::kFileName));
        device.Put(Utf8(kScratchFolder) + Utf8(CQV_EBookMark::kFileName));
        device.Put(Utf8(kFolder) + Utf8(kBookName), "A book to draw on.");
        device.Install("SoakSaver.exe", "Windows");
        PutOldFiles();
        for (const auto& [path, content] : kKept)
            device.Put(path, content);
        packages[0] = MakePackage(false);
        packages[1] = MakePackage(true);
        platform::TurnOnPowerLoss(device.Home());
        device.Start();
        ASSERT_TRUE(AtHome(device));
    }

    void PutOldFiles()
    {
        for (int file = 0; file < kPackageFiles; ++file)
            device.Put(Format("%s%d.bin", kPackedFolder, file), FileContent(file, "old"));
    }

    /// The whole system as built, with the new files, as a package in the home.
    std::string MakePackage(bool clean)
    {
        const fs::path folder = device.HostPath(clean ? "packing-clean" : "packing");
        fs::copy(simulator::BuildFolder() + "/image/HideNand/Sys", folder, fs::copy_options::recursive);
        for (int file = 0; file < kPackageFiles; ++file)
            device.Put(Format("%s/Soak/%d.bin", folder.filename().string(), file), FileContent(file, "new"));
        std::string package = folder.string() + ".dat";
        const std::string command = Format("'%s/bin/qvpack' make system '%s' '%s' %s >/dev/null",
                                           simulator::BuildFolder(), folder.string(), package, clean ? "--clean" : "");
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        fs::remove_all(folder);
        return package;
    }

    std::string Generations() { return device.Log().substr(logStart); }

    /// Kills every process, and then lets the flash lose what was not flushed.
    void CutPower(std::mt19937& random)
    {
        device.Stop();
        unflushed.Add(platform::CutPower(device.Home(), random()));
    }

    /// Boots after a cut, every other time after another cut while it boots, and checks what each kind holds
    /// against what it may hold.
    void CheckAfterCut(long firstOfRound, std::mt19937& random)
    {
        // The log starts anew with the device, so what it said before the cut is read first.
        const std::string lastWords = device.Log();
        ASSERT_EQ(Trouble(lastWords), "") << "before cut " << cut;
        ASSERT_EQ(lastWords.find(kCannotSave), lastWords.npos) << "before cut " << cut;
        if (random() % 2 == 0) {
            // What the boot saves itself is old or new whole. An upgrade that the boot applies makes the
            // settings anew, and is checked below.
            std::map<std::string, std::string> settings;
            if (!device.Exists(kWaitingPackage) && !device.Exists(std::string(kWaitingPackage) + '0')) {
                // None after a clean upgrade, until the first boot has made them.
                std::error_code none;
                for (const auto& entry : fs::directory_iterator(device.HostPath(kSettingsFolder), none))
                    if (entry.is_regular_file())
                        settings[std::string(kSettingsFolder) + entry.path().filename().string()] =
                            device.Read(std::string(kSettingsFolder) + entry.path().filename().string());
            }
            device.Start();
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution(0, kLongestBootMs)(random)));
            const std::string bootWords = device.Log();
            CutPower(random);
            ASSERT_EQ(Trouble(bootWords), "") << "while booting after cut " << cut;
            for (const auto& [path, before] : settings) {
                const std::string held = device.Exists(path) ? device.Read(path) : "";
                ASSERT_TRUE(OldOrNewWhole(before, held))
                    << path << " after a cut while booting after cut " << cut << " holds:\n"
                    << held << "\n---- before:\n"
                    << before;
            }
            ++cutsWhileBooting;
        }
        // Once the saver has told that it saved this round's first generation, each kind holds that one or a
        // newer one.
        static const std::regex kSaved(Format("%s ([0-9]+)", kFirstSaved));
        std::smatch saved;
        const bool savedThisRound = std::regex_search(lastWords, saved, kSaved) && std::stol(saved[1]) == firstOfRound;
        device.Start();
        ASSERT_TRUE(AtHome(device));
        logStart = device.Log().size();
        device.Launch("Windows/SoakSaver.exe", "check");
        ASSERT_TRUE(device.WaitLog("soak checked"));
        const std::string report = Generations();
        bool newer = false;
        for (const std::string_view kind : kKinds) {
            std::smatch match;
            const std::regex line(Format("soak %s (-?\\d+|torn)", kind));
            ASSERT_TRUE(std::regex_search(report, match, line)) << report;
            ASSERT_NE(match[1], "torn") << kind << " after cut " << cut;
            const long held = std::stol(match[1]);
            const bool allowed = held >= firstOfRound || (held == last[kind] && !savedThisRound);
            ASSERT_TRUE(allowed) << kind << " holds generation " << held << " after cut " << cut << ", which began at "
                                 << firstOfRound << " after " << last[kind]
                                 << (savedThisRound ? ", and whose first generation was saved" : "");
            newer = newer || held >= firstOfRound;
            last[kind] = held;
        }
        cutsAfterASave += newer;
        cutsAfterAWholeSave += savedThisRound;
    }

    void CutWhileSaving(std::mt19937& random)
    {
        const long first = (cut + 1) * kGenerationsPerCut;
        const std::size_t logBefore = device.Log().size();
        device.Launch("Windows/SoakSaver.exe", Format("save %ld", first));
        // The moment is counted from the first save, so that a slow start cannot put every cut before it.
        ASSERT_TRUE(device.WaitUntil([&] { return device.Log().find(kSavingBegins, logBefore) != std::string::npos; }));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution(0, kLongestSaveRunMs)(random)));
        CutPower(random);
        CheckAfterCut(first, random);
    }

    /// The first upgrade of each kind runs whole, and so measures how long one takes from its first step.
    void CutWhileUpgrading(std::mt19937& random, bool clean)
    {
        PutOldFiles();
        fs::copy_file(packages[clean], device.HostPath(kWaitingPackage), fs::copy_options::overwrite_existing);
        const std::size_t logBefore = device.Log().size();
        device.Post(Utf8(kLauncherTitle), WM_PUB_UPGRADE_SOFTWARE, kUpgradeFromFlashDisk);
        ASSERT_TRUE(device.WaitUntil([&] { return device.Log().find(kFirstStep, logBefore) != std::string::npos; }));
        const auto begin = std::chrono::steady_clock::now();
        auto& time = upgradeTime[clean];
        if (time == 0ms) {
            ASSERT_TRUE(device.WaitUntil([&] { return !device.Exists(kWaitingPackage); }));
            time = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
            std::printf("an upgrade%s takes %lld ms\n", clean ? " with a clean" : "",
                        static_cast<long long>(time.count()));
        } else {
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<long>(0, time.count())(random)));
        }
        CutPower(random);
        CountWrittenFiles();
        CheckAfterCut(kGenerationsPerCut * (cut + 1), random);
        // The next start applies a package that waits, so the upgrade is always complete by now.
        EXPECT_FALSE(device.Exists(kWaitingPackage) || device.Exists(std::string(kWaitingPackage) + '0'));
        for (int file = 0; file < kPackageFiles; ++file)
            ASSERT_EQ(device.Read(Format("%s%d.bin", kPackedFolder, file)), FileContent(file, "new"))
                << file << " after cut " << cut;
        for (const auto& [path, content] : kKept)
            ASSERT_EQ(device.Read(path), content) << path << " after cut " << cut;
    }

    /// Shows how many cuts have fallen among the package's files, and how many have cut one short.
    void CountWrittenFiles()
    {
        int written = 0;
        bool torn = false;
        for (int file = 0; file < kPackageFiles; ++file) {
            const std::string path = Format("%s%d.bin", kPackedFolder, file);
            const std::string content = device.Read(path);
            written += content == FileContent(file, "new");
            torn =
                torn
                || (device.Exists(path) && content != FileContent(file, "new") && content != FileContent(file, "old"));
        }
        cutsAmongFiles += written > 0 && written < kPackageFiles;
        cutsInAFile += torn;
    }

    Device device{{.start = false}};
    /// Cuts after which a kind held a generation saved since the cut before.
    int cutsAfterASave = 0;
    /// Cuts that came after the saver had told that it saved every kind once.
    int cutsAfterAWholeSave = 0;
    int cutsAmongFiles = 0;
    int cutsInAFile = 0;
    int cutsWhileBooting = 0;
    /// What the cuts did to the files written since their last flush.
    Unflushed unflushed;
    std::string packages[2];
    std::map<std::string_view, long, std::less<>> last = {
        {"settings", kNone}, {"bookmark", kNone}, {"note", kNone}, {"annotation", kNone}};
    std::chrono::milliseconds upgradeTime[2]{};
    std::size_t logStart = 0;
    long cut = 0;
};

TEST_F(PowerCuts, LeaveEveryFileOldOrNewAndTheDeviceComesUp)
{
    std::mt19937 random = SeededRandom();
    const long cuts = FromEnvironment("QV_SOAK_CUTS", 4);
    for (; cut < cuts && !HasFatalFailure(); ++cut) {
        // Every other cut falls while files are saved, the rest while an upgrade, clean or not, is applied.
        if (cut % 2 == 0)
            CutWhileSaving(random);
        else
            CutWhileUpgrading(random, cut % 4 == 3);
        ASSERT_EQ(Trouble(device.Log()), "");
    }
    std::printf("%ld cuts and %d more while booting; %d came after new saves (%d after a whole generation), %d fell "
                "among the package's files, %d inside one\n",
                cut, cutsWhileBooting, cutsAfterASave, cutsAfterAWholeSave, cutsAmongFiles, cutsInAFile);
    unflushed.Print("while saving, upgrading and booting");
}

} // namespace
} // namespace qv::soak
