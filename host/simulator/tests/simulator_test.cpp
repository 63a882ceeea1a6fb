/*
 * Drives a simulated device through its fixture and checks what comes back from the probe program:
 * drawn texts, log lines, windows, files and pixels. The Simulator tests share a setup that boots
 * the probe and waits for its window; the probe runs in a process of its own, so they wait for an
 * effect before they look at it. The CommandLine test calls the command runner directly and reads
 * the reason for each refusal. The Home test updates a device's folder from an image without
 * starting the device.
 */
#include "host/simulator/command_line.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/home.h"
#include "host/simulator/tests/probe/probe.h"
#include "platform/drivers/control_codes.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <csignal>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

/// A device that boots the probe.
class Simulator : public testing::Test {
protected:
    // The boot path names the file that Install puts into Windows, so the device is made with
    // start off and started only once the program is there. A fatal failure here makes GoogleTest
    // skip the test's body.
    void SetUp() override
    {
        program = device.Install("SimulatorProbe.exe", "Windows");
        device.Start();
        ASSERT_TRUE(device.WaitWindow("Probe"));
    }

    qv::Device device{
        {.image = false, .boot = "\\Windows\\SimulatorProbe.exe", .hardware = {{"card", "in"}}, .start = false}};
    std::string program;
};

TEST_F(Simulator, InputReachesTheProgramAndItsDrawingComesBack)
{
    EXPECT_EQ(device.Pixel(799, 479), probe::kColor);
    // A plain press yields only "up 42"; the second argument makes OK a held key, which adds "down
    // 4" before "up 4".
    device.Key("volume-up");
    device.Key("ok", 1);
    device.Tap(5, 6);
    ASSERT_TRUE(device.WaitText("lift")); // a posted message would overtake waiting input
    // 0x8030C000 has its top bit set and must come back as 2150678528, not as a negative number,
    // while -2 must keep its sign.
    device.Post("Probe", probe::kEcho, 0x8030C000, -2);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(),
                ElementsAre("up 42", "down 4", "up 4", "press 5,6", "lift 5,6", "echo 2150678528 -2 汉"));

    device.Drag({10, 20}, {110, 20}, 50);
    ASSERT_TRUE(device.WaitText("lift 110,20"));
    // A superset, because the number of moves between the two ends is left open.
    EXPECT_THAT(device.Texts(), testing::IsSupersetOf({"press 10,20", "move 110,20"}));

    device.Shot(device.HostPath("shot.png"));
    // A PNG file starts with the byte 0x89, so the letters are at 1 to 3.
    EXPECT_EQ(device.Read("shot.png").substr(1, 3), "PNG");
}

TEST_F(Simulator, ALaunchedProgramComesToTheFrontWhateverItsCommandLine)
{
    // Titles that would read as an option, as a command, or as several arguments if they were
    // parsed or split on the way.
    for (const std::string title : {"--help", "stop", "a \"b\" [c,d]"}) {
        const DWORD id = device.Launch(program, title);
        ASSERT_TRUE(device.WaitWindow(title));
        const auto front = device.Windows().at(0);
        EXPECT_EQ(std::tie(front.processId, front.program, front.shown, front.title),
                  std::tuple(id, "SimulatorProbe.exe", true, title));
    }
    // The lower-case name must match SimulatorProbe.exe.
    EXPECT_TRUE(device.WaitProgram("simulatorprobe.exe"));

    // This wait has to fail, and its message must help: it carries the log ("card 1") and the
    // window list, in which "stop" is still shown behind the front window.
    const auto behind = device.WaitWindow("Probe", 1);
    EXPECT_FALSE(behind);
    EXPECT_THAT(behind.message(), testing::AllOf(HasSubstr("card 1"), HasSubstr("shown\tstop")));
    // The macro passes only if the statement causes exactly one non-fatal failure with this text.
    EXPECT_NONFATAL_FAILURE(device.Launch("Windows/None.exe"), "cannot start");
}

TEST_F(Simulator, ARebootKeepsThePlugsAndPowerOffLeavesNoProcess)
{
    const DWORD first = device.Windows().at(0).processId;
    device.Post("Probe", probe::kPower, KBD_POWER_REBOOT);
    // The line appears once for each boot, so two in a row prove that the card is still in after
    // the reboot.
    ASSERT_TRUE(device.WaitLog("card 1\ncard 1\n"));
    ASSERT_TRUE(device.WaitWindow("Probe"));
    const DWORD second = device.Windows().at(0).processId;
    EXPECT_NE(first, second);

    EXPECT_NONFATAL_FAILURE(device.Start(), "on already");
    device.Post("Probe", probe::kPower, KBD_POWER_OFF);
    ASSERT_TRUE(device.WaitUntil([&] { return !device.IsOn(); }));
    // Signal 0 delivers nothing and only asks whether the process exists.
    EXPECT_NE(kill(static_cast<pid_t>(second), 0), 0);
}

TEST_F(Simulator, APowerCutWhileSavingLeavesAWholeFileAndNoLitter)
{
    for (int cut = 0; cut < 10; ++cut) {
        // Without this, the file of the round before would end the wait below at once.
        device.Remove("NandFlash/saved");
        device.Post("Probe", probe::kSaveForEver);
        ASSERT_TRUE(device.WaitUntil([&] { return device.Exists("NandFlash/saved"); }));
        device.Stop();
        const std::string saved = device.Read("NandFlash/saved");
        // The file must hold 1048576 equal letters; a mixture or a shorter file means that a save
        // was cut in half. Comparing inside ASSERT_TRUE keeps a failure from printing a megabyte.
        ASSERT_TRUE(saved == std::string(probe::kSavedSize, 'a') || saved == std::string(probe::kSavedSize, 'b'));
        device.Start();
        ASSERT_TRUE(device.WaitWindow("Probe"));
    }
    device.Get("flash-free"); // measuring the volume clears it
    EXPECT_EQ(std::distance(fs::directory_iterator(device.HostPath("NandFlash")), {}), 1);
}

TEST_F(Simulator, TheClockKeepsWhatItGainedAtSpeedWhenThePowerIsCut)
{
    for (const bool speedSetBack : {true, false}) {
        SCOPED_TRACE(speedSetBack ? "speed set back before the cut" : "cut at speed");
        device.Set("clock", "2030-06-01 08:00:00");
        device.Set("speed", "1000");
        // Times are written from year to second in fixed width, so comparing the strings compares
        // the times. At speed 1000 the ten minutes take about 0.6 seconds.
        ASSERT_TRUE(device.WaitUntil([&] { return device.Get("clock") >= "2030-06-01 08:10:00"; }));
        if (speedSetBack)
            device.Set("speed", "1");
        device.Stop();
        device.Start();
        ASSERT_TRUE(device.WaitWindow("Probe"));
        EXPECT_EQ(device.Get("speed"), "1");
        EXPECT_GE(device.Get("clock"), "2030-06-01 08:10:00");
    }
}

TEST_F(Simulator, DevicesRunSideBySide)
{
    qv::Device other({.image = false, .boot = ""});
    EXPECT_TRUE(other.Windows().empty());
    EXPECT_EQ(other.Get("card"), "out");
    other.Stop();
    EXPECT_EQ(device.Get("programs"), "SimulatorProbe.exe");
}

TEST(CommandLine, BadInputGetsAReason)
{
    // Not named again, but kept alive for the commands in the loop, which are handed no device.
    const qv::LocalDevice device;
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"dance"}, "no command 'dance'"},
        {{"wait", "dance"}, "no command 'dance'"},
        {{"wait"}, "subcommand is required"},
        {{"key", "any"}, "volume-up"},
        {{"key", "ok", "--hold", "-1"}, "--hold"},
        {{"tap", "800", "0"}, "not on the screen"},
        {{"tap", "1"}, "Y is required"},
        {{"post", "Nobody", "1"}, "no window"},
        {{"shot", "/none/a.png"}, "cannot write"},
        {{"shot", "a.jpg"}, "ends with .png"},
        {{"get", "none"}, "no hardware"},
        {{"set", "gain", "1"}, "only be read"},
        {{"set", "card", "maybe"}, "out, in, read-only"},
        {{"set", "battery", "101"}, "0 to 100"},
        {{"set", "free-memory", "4G"}, "not a number"},
        {{"set", "clock", "2023-02-29 10:00:00"}, "not a time"},
        {{"set", "stations", "88.7,x"}, "not a frequency"},
        {{"wait", "text", "never", "--timeout", "1"}, "in vain"},
    };
    for (const auto& [arguments, reason] : cases) {
        // New streams for each case, so that an earlier reason cannot satisfy a later one.
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_NE(qv::simulator::RunCommand(arguments, qv::simulator::Operator::Place::Inside, out, errors), 0)
            << reason;
        EXPECT_THAT(errors.str(), HasSubstr(reason));
    }
}

TEST(Home, ARebuildUpdatesTheSystemAndKeepsSettingsAndUserFiles)
{
    const qv::Device home({.image = false, .start = false});
    const auto update = [&] { qv::simulator::UpdateFromImage(home.Home(), home.HostPath("image")); };
    // Each file stands for one history between the two updates. The image's second version is
    // "22", the user's is "mine".
    for (const std::string path :
         {"HideNand/rebuilt", "HideNand/dropped", "HideNand/upgraded", "NandFlash/edited", "NandFlash/deleted"})
        home.Put("image/" + path, "1");
    home.Put("image/NandFlash/Music/");
    update();
    EXPECT_TRUE(home.Exists("NandFlash/Music"));

    for (const auto* path : {"HideNand/Set/settings", "HideNand/upgraded", "NandFlash/edited", "NandFlash/taken"})
        home.Put(path, "mine");
    home.Remove("NandFlash/deleted");
    for (const std::string path :
         {"HideNand/rebuilt", "NandFlash/edited", "NandFlash/deleted", "NandFlash/taken", "NandFlash/new"})
        home.Put("image/" + path, "22");
    home.Remove("image/HideNand/dropped");
    update();

    // The user's version wins where the image did not change ("upgraded"), where both changed
    // ("edited"), and where the image brings a name the user already has ("taken").
    for (const auto* path : {"HideNand/Set/settings", "HideNand/upgraded", "NandFlash/edited", "NandFlash/taken"})
        EXPECT_EQ(home.Read(path), "mine") << path;
    EXPECT_EQ(home.Read("HideNand/rebuilt") + home.Read("NandFlash/new"), "2222");
    // A file that left the image goes, and one the user deleted stays away although the image has
    // a newer version.
    EXPECT_FALSE(home.Exists("HideNand/dropped") || home.Exists("NandFlash/deleted"));
}

} // namespace
