// The launcher on a device of its own, with a stand-in for the desktop.
#include "apppub/pub/messages.h"
#include "boot/tests/programs/stand_in_desktop.h"
#include "host/simulator/fixture/device.h"
#include "package/tests/make_package.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

namespace qv::boot {
namespace {

using package::MakePackage;
using package::Writer;
using testing::HasSubstr;

// The default limit is so long that the watchdog does not fire in a test that isn't about it; 0
// means no watchdog at all. The lower-case folder also relies on the system directory being
// compared without regard to case.
std::string BootParamFile(int watchdogSeconds = 1'000'000)
{
    return Format("[DIR]\r\nSYS_DIR=\\hidenand\\sys\\\r\n[BOOT_QV]\r\nSOFT_WATCHDOG_MAX_COUNT=%d\r\n", watchdogSeconds);
}

std::string Upgrade(std::string_view version)
{
    return MakePackage([&](Writer& package) { package.Copy("Version.txt", AsBytes(version)); });
}

class Launcher : public testing::Test {
protected:
    // The installed system and the backup package hold the same desktop program but different
    // versions, "installed" and "backup", so the text on the screen tells which of them is
    // running.
    Launcher()
    {
        device.Put("Windows/");
        std::filesystem::copy_file(LAUNCHER_FILE, device.HostPath("Windows/BootQV.exe"));
        const std::string desktop = device.Read(device.Install("StandInDesktop.exe"));
        device.Put("Windows/QVApp.dat", MakePackage([&](Writer& package) {
                       package.Copy("App\\BootParam_NT.ini", AsBytes(BootParamFile()));
                       package.Copy("App\\QV_Main.exe", AsBytes(desktop)).Copy("Version.txt", AsBytes("backup"));
                   }));
        device.Put("HideNand/Sys/App/QV_Main.exe", desktop);
        device.Put("HideNand/Sys/App/BootParam_NT.ini", BootParamFile());
        device.Put("HideNand/Sys/Version.txt", "installed");
        device.Put("NandFlash/Log/");
    }

    /// 0 while there is none.
    DWORD ProcessOf(std::string_view title)
    {
        for (const auto& window : device.Windows())
            if (window.title == title)
                return window.processId;
        return 0;
    }

    // Not started here, so that each test can first add packages or damage files.
    Device device{{.image = false, .speed = 10, .hardware = {{"card", "in"}}, .start = false}};
};

TEST_F(Launcher, StartsTheDesktopOnceAndStaysBehindIt)
{
    device.Start();
    ASSERT_TRUE(device.WaitText("Desktop installed"));
    // A second launcher must notice the first and leave, without starting another desktop. Two
    // windows remain, with the launcher's listed last, behind the desktop.
    device.Launch("\\Windows\\BootQV.exe");
    ASSERT_TRUE(device.WaitLog("CBootQVDlg already has been run"));

    const auto windows = device.Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.back().title, "CBootQVDlg");
}

TEST_F(Launcher, EndsWhenNoWatchdogIsConfigured)
{
    device.Put("HideNand/Sys/App/BootParam_NT.ini", BootParamFile(0));
    device.Start();
    ASSERT_TRUE(device.WaitText("Desktop installed"));
    // With a limit of 0 the launcher has nothing to watch once the desktop is up, so its window
    // goes away.
    EXPECT_TRUE(device.WaitUntil([&] { return ProcessOf("CBootQVDlg") == 0; }));
}

TEST_F(Launcher, InstallsOnePackageAtEachStartTheFlashDisksFirst)
{
    device.Put("NandFlash/QVApp.dat", Upgrade("from flash"));
    device.Put("Storage Card/QVApp.dat", Upgrade("from card"));
    device.Start();
    ASSERT_TRUE(device.WaitText("Upgrading"));
    ASSERT_TRUE(device.WaitText("Desktop from flash"));
    // An installed package is deleted; left in place, it would be installed again at the next
    // start and the card's would never get its turn.
    EXPECT_FALSE(device.Exists("NandFlash/QVApp.dat"));
    EXPECT_THAT(device.Read("NandFlash/Log/LogBootQV.txt"), HasSubstr("::APP/BOOTQV:\tUpgrade app succeed!\r\n"));

    // The card's package has waited through the first start and is taken by this one.
    device.Post("CBootQVDlg", WM_PUB_HARD_REBOOT);
    ASSERT_TRUE(device.WaitText("Desktop from card"));
    EXPECT_FALSE(device.Exists("Storage Card/QVApp.dat"));
}

TEST_F(Launcher, WithoutItsLogFolderLosesEachRecordAndMakesNoFolder)
{
    // A log that can't be written must not hold up the upgrade.
    device.Remove("NandFlash/Log");
    device.Put("NandFlash/QVApp.dat", Upgrade("from flash"));
    device.Start();
    ASSERT_TRUE(device.WaitText("Desktop from flash"));
    EXPECT_TRUE(device.WaitLog("PrintToLogFile: Create log file \\NandFlash\\Log\\LogBootQV.txt failed!"));
    EXPECT_FALSE(device.Exists("NandFlash/Log"));
}

TEST_F(Launcher, ReportsADamagedPackageAndSetsItAside)
{
    std::string damaged = Upgrade("altered");
    // Changes one letter of the content and keeps the length, so the package is altered but not
    // cut.
    damaged[damaged.find("altered")] = 'A';
    device.Put("NandFlash/QVApp.dat", damaged);
    // The name for a failed package is already taken, so setting the new one aside has to replace
    // the older file.
    device.Put("NandFlash/QVApp.dat0", "an older failure");
    device.Start();

    ASSERT_TRUE(device.WaitText("Unpacking failed(EC: 3)!"));
    // The failed upgrade has left the installed system as it was, and its desktop starts after the
    // message.
    ASSERT_TRUE(device.WaitText("Desktop installed"));
    EXPECT_FALSE(device.Exists("NandFlash/QVApp.dat"));
    EXPECT_EQ(device.Read("NandFlash/QVApp.dat0"), damaged);
}

TEST_F(Launcher, RestoresASystemThatCannotStart)
{
    device.Remove("HideNand/Sys");
    device.Start();
    ASSERT_TRUE(device.WaitText("Desktop backup"));
    // Unlike a package on the flash disk or card, the backup is kept after use, ready for another
    // restore.
    EXPECT_TRUE(device.Exists("Windows/QVApp.dat"));
}

TEST_F(Launcher, RestoresADesktopThatLacksALibraryOrIsCutShort)
{
    const std::string sound = device.Read("HideNand/Sys/App/QV_Main.exe");
    std::string unlinked = sound;
    // Spoils the name of a needed library inside the program: the file keeps its full size, but
    // the loader can't find the library. The second case keeps only the first 8,192 bytes.
    unlinked[unlinked.find("libqvplatform.so")] = 'X';
    for (const std::string& damaged : {unlinked, sound.substr(0, 8192)}) {
        // Each round overwrites the program that the round before has restored.
        device.Put("HideNand/Sys/App/QV_Main.exe", damaged);
        device.Start();
        EXPECT_TRUE(device.WaitText("Desktop backup"));
        device.Stop();
    }
}

TEST_F(Launcher, UpgradesAndRestoresOnRequest)
{
    device.Start();
    ASSERT_TRUE(device.WaitText("Desktop installed"));
    device.Post("CBootQVDlg", WM_PUB_UPGRADE_SOFTWARE, kUpgradeFromFlashDisk);
    // A request without a package shows the error, and the desktop must then come back.
    ASSERT_TRUE(device.WaitText("Package file is not exist!"));
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));

    device.Put("NandFlash/QVApp.dat", Upgrade("new"));
    device.Post("CBootQVDlg", WM_PUB_UPGRADE_SOFTWARE, kUpgradeFromFlashDisk);
    ASSERT_TRUE(device.WaitText("Desktop new"));

    // The second request is served before the desktop that the first has started shows its window.
    device.Post("CBootQVDlg", WM_PUB_SOFT_REBOOT);
    device.Post("CBootQVDlg", WM_PUB_UPGRADE_SOFTWARE, kUpgradeFromBackup);
    ASSERT_TRUE(device.WaitText("Desktop backup"));
    // One desktop and the launcher: the request that came during the start has not left a second
    // desktop running.
    EXPECT_EQ(device.Windows().size(), 2u);
}

TEST_F(Launcher, ReplacesADesktopThatHangsOrDies)
{
    device.Start();
    for (const UINT fate : {WM_STAND_IN_HANG, WM_STAND_IN_DIE}) {
        ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
        const DWORD old = ProcessOf("CQV_DsktpDlg");
        device.Post("CQV_DsktpDlg", fate);
        // Shortens the limit to 10 seconds, so the silence is soon noticed.
        device.Post("CBootQVDlg", WM_PUB_SET_WATCHDOG_COUNT, 0, 10);
        // 0 means that no desktop window is there yet and the old number that the failed one still
        // stands; any other number belongs to its replacement.
        ASSERT_TRUE(device.WaitUntil([&] { return !std::set{DWORD{0}, old}.contains(ProcessOf("CQV_DsktpDlg")); }));
        // Returns to the long configured limit, so the replacement is not ended while it starts.
        device.Post("CBootQVDlg", WM_PUB_SET_WATCHDOG_COUNT, 0, 0);
    }
}

} // namespace
} // namespace qv::boot
