// Storage that fails while the programs record, take a picture or write a firmware image: each is made once
// to count its storage operations, then again with one of them failing, each time another (its own error, and
// for a write also one that stores only half). No process may crash or hang, the user must be told, no file
// may be left looking whole that is not (a recording plays whole and a picture shows whole, or it is not
// there), nothing saved before may be lost, and the program must go on working, with the fault gone too.
//
// Each tries a few of its operations by default; QV_SOAK_FAULTS sets how many, as for the other saves.
#include "apppub/pub/inbuilt_apps.h"
#include "host/simulator/fixture/ini_values.h"
#include "host/soak/tests/program_saves.h"
#include "host/soak/tests/soak.h"
#include "platform/text/format.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv::soak {
namespace {

namespace fs = std::filesystem;

/// Waits until the message box in front of the program has gone: answered with OK where it waits for that, left
/// to close by itself where it does. A message box is a window without a title, in
/// front of the program's own; a box that was never shown is not answered, as the key would reach the program.
void WaitForTheBoxToGo(Device& device, std::string_view program, bool answer)
{
    const auto boxShown = [&] {
        const auto windows = device.Windows();
        return !windows.empty() && windows.front().shown && windows.front().title.empty()
               && windows.front().program == program;
    };
    if (!boxShown())
        return;
    if (answer)
        device.Key("ok");
    EXPECT_TRUE(device.WaitUntil([&] { return !boxShown(); }));
    EXPECT_TRUE(device.WaitIdle());
}

/// Switches the device on and waits until the home screen has also started the storages, earphones and card,
/// which it does once its menu is shown.
void SwitchOnToTheHomeScreen(Device& device)
{
    device.Start();
    ASSERT_TRUE(AtHome(device));
    ASSERT_TRUE(device.WaitLog("after MainMenuShown"));
    ASSERT_TRUE(device.WaitIdle());
}

// Recordings: the recorder and the radio record a few seconds through the shared recording engine.

constexpr std::string_view kRecordings = "NandFlash/Recordings/";
/// What the recordings show after three seconds.
constexpr std::string_view kThreeSeconds = "0:00:03";

struct RecordingProgram {
    std::string_view id;
    std::string_view path;
    std::string_view program;
    std::string_view title;
    POINT recordButton;
    /// Stops the recording as the user does.
    std::function<void(Device&)> stop;
    /// What the program says of a recording that it kept.
    std::string_view saved;
    /// Whether the box that says so closes by itself; a box that waits for OK is answered.
    bool savedBoxCloses;
};

void PrintTo(const RecordingProgram& program, std::ostream* out)
{
    *out << program.id;
}

const RecordingProgram kRecordingPrograms[] = {
    {"Recorder",
     "\\HideNand\\Sys\\App\\QV_AudioRec.exe",
     "QV_AudioRec.exe",
     "CQV_AudioRecDlg",
     {356, 424},
     [](Device& device) { device.Tap(484, 424); },
     "was saved.",
     true},
    // The radio's PLAY key stops a recording and starts none.
    {"Radio",
     "\\HideNand\\Sys\\App\\QV_FMPlayer.exe",
     "QV_FMPlayer.exe",
     "CQV_FMPlayerDlg",
     {368, 432},
     [](Device& device) { device.Key("ok"); },
     "in Device\\Recordings",
     false},
};

/// What the recorder's language file, which the radio shares, says of a recording that did not go as asked:
/// parts that a box never breaks across its lines.
const std::string_view kRecordingFailures[] = {
    "could not be written", "kept up to there",      "could not be made",
    "could not be started", "not enough free space", "too short",
};

class FailingStorageInARecording : public testing::TestWithParam<RecordingProgram> {
protected:
    void Open()
    {
        SwitchOnToTheHomeScreen(device);
        ASSERT_FALSE(HasFatalFailure());
        device.Set("microphone", "440");
        device.Launch(GetParam().path);
        ASSERT_TRUE(device.WaitWindow(GetParam().title));
        ASSERT_TRUE(device.WaitIdle());
    }

    /// Records three seconds, or until the program tells that it cannot, and stops; gives what the user was
    /// told: the program's saved text or one of the failures.
    std::string Record()
    {
        const RecordingProgram& program = GetParam();
        Shown shown(device);
        const auto told = [&] {
            std::vector<std::string_view> parts(std::begin(kRecordingFailures), std::end(kRecordingFailures));
            parts.push_back(program.saved);
            std::string_view found;
            for (const std::string_view part : parts)
                if (found.empty())
                    found = shown.Any({part});
            return std::string(found);
        };
        device.Tap(program.recordButton.x, program.recordButton.y);
        EXPECT_TRUE(device.WaitUntil([&] { return !told().empty() || !shown.Any({kThreeSeconds}).empty(); }));
        if (told().empty())
            program.stop(device);
        std::string said;
        EXPECT_TRUE(device.WaitUntil([&] { return !(said = told()).empty(); }))
            << "the user was told nothing; shown: " << shown.Seen();
        WaitForTheBoxToGo(device, program.program, said != program.saved || !program.savedBoxCloses);
        return said;
    }

    Device device{{.start = false}};
};

TEST_P(FailingStorageInARecording, EachOperationFailingLeavesARecordingWholeOrNoneAndTheProgramRecordsOn)
{
    const RecordingProgram& program = GetParam();
    std::mt19937 random = SeededRandom();
    const std::string filter = Format("in %s under \\NandFlash\\Recordings\\", program.program);
    device.Remove(std::string(kRecordings));

    // Once counting; this recording is one saved before, which no later fault may touch.
    Open();
    ASSERT_FALSE(HasFatalFailure());
    device.Set("storage-fault", "count " + filter);
    ASSERT_EQ(Record(), program.saved);
    const std::string counted = device.Get("storage-operations");
    device.Set("storage-fault", "none");
    const auto first = FilesIn(device, kRecordings);
    ASSERT_EQ(first.size(), 1u);
    const std::string kept = device.Read(first.front());
    ASSERT_TRUE(DecodesWhole(device, first.front()));
    device.Stop();
    std::printf("%s, %s: %s\n", std::string(program.id).c_str(), filter.c_str(), counted.c_str());
    const Counts counts(counted);
    ASSERT_GT(counts.Total(), 0);

    int cut = 0, refused = 0;
    const auto faults = FaultsToTry(counts, FaultsPerSave(), random);
    for (const std::string& fault : faults) {
        Trying(fault);
        Open();
        ASSERT_FALSE(HasFatalFailure());
        device.Set("storage-fault", Format("%s %s", fault, filter));
        const std::string told = Record();
        EXPECT_GT(Counts(device.Get("storage-operations")).failed, 0) << fault << " never came";
        device.Set("storage-fault", "none");
        // A recording is whole and plays, and one that was said to be saved holds the seconds recorded.
        for (const std::string& path : NewFiles(device, kRecordings, first)) {
            EXPECT_TRUE(DecodesWhole(device, path)) << path << " after " << fault << ", told: " << told;
            if (told == program.saved) {
                EXPECT_GT(SecondsOfSound(device, path).value_or(0), 2.5) << path << " after " << fault;
            }
            cut += told == program.saved ? 0 : 1;
        }
        refused += told == program.saved ? 0 : 1;
        EXPECT_EQ(device.Read(first.front()), kept) << "the recording saved before, after " << fault;

        // The program records on, with the fault gone.
        MakesTheNextAndClearsUp(device, kRecordings, first.front(), fault,
                                [&] { EXPECT_EQ(Record(), program.saved) << "after " << fault; });
        ASSERT_FALSE(HasFailure()) << "with " << fault;
    }
    std::printf("%zu faults tried in %s; %d told it failed, %d of them keeping what came before it\n", faults.size(),
                std::string(program.id).c_str(), refused, cut);
}

INSTANTIATE_TEST_SUITE_P(, FailingStorageInARecording, testing::ValuesIn(kRecordingPrograms),
                         [](const auto& info) { return std::string(info.param.id); });

// Firmware images: the settings write one into the flash's reserved area, keep a copy of the settings for the
// new system, and start the device again.

constexpr std::string_view kSettingsProgram = "QV_Main.exe";
constexpr std::string_view kSettingsCopy = "NandFlash/__PublicSet.ini";
constexpr std::string_view kSettings = "HideNand/Sys/Set/PublicSet.ini";
/// Two whole blocks of the writer's and a part of one, so that both of its writes come, and then the index.
constexpr std::size_t kPayloadBytes = (128 << 10) * 5 / 2;
constexpr std::string_view kUpgradeFailed = "The upgrade failed.";
constexpr std::string_view kHomeShown = "after MainMenuShown";

class FailingStorageInAFirmwareImage : public testing::Test {
protected:
    FailingStorageInAFirmwareImage()
    {
        // The settings' menu holds the upgrade alone.
        const IniValue menu[] = {{"MAIN_MENU_NUM", "1"}, {"MAIN_MENU_LIST", "211"}};
        SetIniValues(device, "HideNand/Sys/UI/Dark/MainUI.ini", menu);
    }

    /// A payload of its own for each image, so that an old image is told from a new one.
    std::string NewPayload()
    {
        std::string payload(kPayloadBytes, '\0');
        std::ranges::generate(payload, [&] { return static_cast<char>(random()); });
        return payload;
    }

    /// Puts the image on the flash disk, and has the settings ask whether to write it; gives the settings as they
    /// are while it asks, which a start changes.
    std::string Offer(std::string_view version, const std::string& payload)
    {
        SwitchOnToTheHomeScreen(device);
        EXPECT_FALSE(HasFatalFailure());
        OfferFirmwareImage(device, version, payload);
        return device.Read(std::string(kSettings));
    }

    /// Answers yes, and waits until the user is told that the upgrade failed, or the device has started again
    /// to its home screen; gives whether it was told.
    bool Upgrade()
    {
        Shown shown(device);
        const int reboots = device.LogCount(kBooted);
        const int homes = device.LogCount(kHomeShown);
        device.Key("ok");
        bool failed = false;
        EXPECT_TRUE(device.WaitUntil([&] {
            failed = !shown.Any({kUpgradeFailed}).empty();
            return failed || device.LogCount(kBooted) > reboots;
        })) << "the user was told nothing; shown: "
            << shown.Seen();
        if (failed) {
            WaitForTheBoxToGo(device, kSettingsProgram, true);
            EXPECT_TRUE(device.WaitWindow("CQV_UpgradeDlg"));
        } else {
            EXPECT_TRUE(device.WaitUntil([&] { return device.LogCount(kHomeShown) > homes; }));
            EXPECT_TRUE(AtHome(device));
        }
        return failed;
    }

    std::string Area() { return device.Exists("Firmware.bin") ? device.Read("Firmware.bin") : ""; }

    std::mt19937 random = SeededRandom();
    Device device{{.start = false}};
};

TEST_F(FailingStorageInAFirmwareImage, EachOperationFailingLeavesNoHalfImageTellsTheUserAndTheNextUpgradeGoesThrough)
{
    const std::string filter = Format("in %s", kSettingsProgram);

    // Once counting, from the yes on: the settings copied, the image read, the area cleared and written.
    const std::string first = NewPayload();
    const std::string settingsFirst = Offer("2.0", first);
    ASSERT_FALSE(HasFatalFailure());
    device.Set("storage-fault", "count " + filter);
    ASSERT_FALSE(Upgrade());
    const std::string counted = device.Get("storage-operations");
    device.Set("storage-fault", "none");
    ASSERT_TRUE(Area().starts_with(first));
    ASSERT_EQ(device.Read(std::string(kSettingsCopy)), settingsFirst);
    device.Stop();
    std::printf("firmware image, %s: %s\n", filter.c_str(), counted.c_str());
    const Counts counts(counted);
    ASSERT_GT(counts.made.at("write"), 3);

    int told = 0;
    long round = 0;
    std::string wentThrough;
    const auto faults = FaultsToTry(counts, FaultsPerSave(), random);
    for (const std::string& fault : Stretch(faults)) {
        Trying(fault);
        device.Remove(std::string(kSettingsCopy));
        const std::string before = Area();
        const std::string payload = NewPayload();
        const std::string settings = Offer(Format("3.%ld", ++round), payload);
        ASSERT_FALSE(HasFatalFailure());
        device.Set("storage-fault", Format("%s %s", fault, filter));
        const bool failed = Upgrade();
        EXPECT_GT(Counts(device.Get("storage-operations")).failed, 0) << fault << " never came";
        device.Set("storage-fault", "none");

        // The loader finds the old image or the new one whole; an area cleared, or an index of zeros, is no image at
        // all. An upgrade that went on to the restart has written all of it, and kept the settings whole for the new
        // system.
        const std::string held = Area();
        const auto state = HeldFirmware(held, before, payload);
        const bool whole = state == FirmwareHeld::Whole;
        EXPECT_TRUE(state) << "after " << fault << ": an index over " << held.size() << " bytes of another image";
        if (failed) {
            ++told;
            EXPECT_FALSE(whole) << "told that it failed, with the new image written whole, after " << fault;
        } else {
            wentThrough += (wentThrough.empty() ? "" : ", ") + fault;
            EXPECT_TRUE(whole) << "restarted without the new image, after " << fault;
            EXPECT_EQ(device.Read(std::string(kSettingsCopy)), settings)
                << "restarted without the settings for the new system, after " << fault;
        }
        ASSERT_EQ(Trouble(device.Log()), "") << "with " << fault;

        // With the fault gone the same image goes through, from the dialog that told the user, or offered anew.
        std::string settingsAgain = settings;
        if (failed) {
            Keys(device, {"ok", "ok", "up", "ok"});
            ASSERT_TRUE(device.WaitText(Format("3.%ld", round)));
        } else {
            device.Stop();
            settingsAgain = Offer(Format("3.%ld", round), payload);
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_FALSE(Upgrade()) << "after " << fault;
        EXPECT_TRUE(Area().starts_with(payload)) << "after " << fault;
        EXPECT_EQ(device.Read(std::string(kSettingsCopy)), settingsAgain) << "after " << fault;
        device.Stop();
        ASSERT_FALSE(HasFailure()) << "with " << fault;
    }
    std::printf("%zu faults tried in a firmware image; %d told it failed; went through: %s\n", faults.size(), told,
                wentThrough.c_str());
}

} // namespace
} // namespace qv::soak
