/*
 * Drives the library through start, skin change, resource loading and shutdown, and checks the
 * shared state it leaves. The tests on the fixture run in this process: they change files on the
 * device, Boot() then starts from a fresh section, and PowerOff() gives everything back. The last
 * test needs real processes, so it installs a probe program and learns from the device's log what
 * each one finds. Order matters there, since the first probe has to stay alive while the second
 * attaches.
 */
#include "apppub/pub/startup/tests/startup_test.h"
#include "core/graphics/ibitmap.h"
#include "platform/storage/file_system.h"
#include "platform/window/wnd.h"
#include "pubmemory/pub_memory.h"

#include <csignal>

namespace qv::pub {
namespace {

using testing::HasSubstr;
using testing::Not;
using Library = StartupTest;

TEST_F(Library, EverySkinStartsWithoutAComplaint)
{
    ASSERT_TRUE(Boot());
    for (UINT skin = 0; skin < CQV_Pub::GetSysUiNum(); ++skin) {
        g_PubSetting.UI_ID = skin;
        const std::u16string folder = CQV_Pub::GetUiDirByID(skin);
        ASSERT_TRUE(CQV_Pub::SavePubSetting() && CQV_Pub::SwitchUI(skin));
        EXPECT_EQ(CQV_Pub::GetUiDir(CUR_UI_DIR), folder);
        EXPECT_EQ(CQV_Pub::CurUiIsDefultUI(), skin == 0);
        EXPECT_EQ(g_AppSharedData.DSKTP_BKGND_BMP.Bounds(), g_PubUI.LCD.RECT);
    }
    EXPECT_THAT(device.Log(), testing::AllOf(Not(HasSubstr("ASSERT")), Not(HasSubstr("WARNING"))));
    EXPECT_THAT(device.Read("NandFlash/AutoRun.inf"), HasSubstr("Label=QV Reader"));
}

TEST_F(Library, TheFlashDiskIsGivenItsNameUnlessItHasIt)
{
    device.Put("NandFlash/AutoRun.inf", "[AutoRun]\r\nLabel=Other\r\nIcon=a.ico\r\n");
    ASSERT_TRUE(Boot());
    const std::string renamed = device.Read("NandFlash/AutoRun.inf");
    EXPECT_THAT(renamed, testing::AllOf(HasSubstr("Label=QV Reader"), HasSubstr("Icon=a.ico")));

    // Spaces around the equals sign still count as the right name, so this file must come back
    // byte for byte.
    const std::string named = "[AutoRun]\r\nLabel = QV Reader\r\n";
    device.Put("NandFlash/AutoRun.inf", named);
    ASSERT_TRUE(Boot());
    EXPECT_EQ(device.Read("NandFlash/AutoRun.inf"), named);
}

TEST_F(Library, TextsAndImagesAreLoadedOnceAndReturnToThePool)
{
    CQV_IBitmap tile;
    ASSERT_TRUE(tile.Create(8, 8, PIXEL_LAYOUT_RGB565_ALPHA));
    // LoadPublicResource(false) loads the second of these pictures and leaves out the first, which
    // arrives with the later call for true.
    for (const PUB_ABMP_ID id : {PUB_ABMP_TAB_TOP_BTN, PUB_ABMP_POPMENU_BKGND})
        tile.SaveToFile(Format(u"\\HideNand\\Sys\\UI\\Dark\\AlphaBmp\\%s.abm", PUB_ABMP_NAME_LIST[id]));
    ASSERT_TRUE(Boot());

    CQV_Pub::LoadPublicResource(false);
    EXPECT_EQ(g_PubAlphaBmp[PUB_ABMP_POPMENU_BKGND].Width, 8);
    EXPECT_FALSE(g_PubAlphaBmp[PUB_ABMP_TAB_TOP_BTN].IsValid());
    CQV_Pub::LoadPublicResource(true);
    EXPECT_TRUE(g_PubAlphaBmp[PUB_ABMP_TAB_TOP_BTN].IsValid());
    EXPECT_EQ(Core_GetPubText("BUTTON", "YES"), u"Yes");

    g_PubSetting.LANGUAGE_ID = 1;
    ASSERT_TRUE(CQV_Pub::SavePubSetting() && CQV_Pub::SwitchUI(0));
    CQV_Pub::LoadPublicResource(true);
    EXPECT_TRUE(g_PubAlphaBmp[PUB_ABMP_TAB_TOP_BTN].IsValid());
    EXPECT_EQ(Core_GetPubText("BUTTON", "YES"), u"是");

    // The library has to be gone before the count, as blocks it still held would keep the freed
    // number below the total.
    PowerOff();
    EXPECT_EQ(PubMem_GetFreedBlock(), PubMem_GetTotalBlock());
}

TEST_F(Library, AsksForARestoreWhenItCannotStart)
{
    CWnd launcher;
    ASSERT_TRUE(launcher.CreateWindow({}));
    launcher.SetWindowText(kLauncherTitle);
    int requests = 0;
    launcher.On(WM_PUB_UPGRADE_SOFTWARE, [&](WPARAM source) { requests += source == kUpgradeFromBackup; });
    // Without the backup package a file moved away cannot be restored, so each start in the loop
    // has to fail.
    device.Remove("Windows/QVApp.dat");

    const std::u16string_view needed[] = {u"App\\BootParam_NT.ini",  u"DefSet\\PublicSet.ini",
                                          u"UI\\Dark\\Config.ini",   u"UI\\Dark\\CoreUI.ini",
                                          u"UI\\Dark\\PublicUI.ini", u"UI\\Dark\\Res\\Res_PubImages.dll"};
    for (const std::u16string_view name : needed) {
        const std::u16string path = Format(u"\\HideNand\\Sys\\%s", name);
        ASSERT_TRUE(MoveFile(path, path + u"~"));
        EXPECT_FALSE(Boot());
        MoveFile(path + u"~", path);
    }
    // The window's handler does the counting, so messages are pumped first: six missing files, six
    // requests.
    PumpMessages();
    EXPECT_EQ(requests, std::ssize(needed));
    EXPECT_EQ(g_AppSharedData.ATTACH_COUNT, 0u);
    EXPECT_TRUE(AppPubLibrary());
}

TEST(LibraryInPrograms, LaterProcessesFindTheStateUntilAllHaveGone)
{
    Device device({.boot = ""});
    const std::string probe = device.Install("AttachProbe.exe");
    const auto finds = [&](DWORD process, int volume) {
        return device.WaitLog(Format("process %d finds volume %d, text Yes, picture 800", process, volume));
    };
    const auto kill = [&](DWORD process, std::string_view title) {
        // The window appears after the probe's log line, so the probe is known to be staying.
        // SIGKILL runs no destructors, so the library gets no orderly detach.
        ASSERT_TRUE(device.WaitWindow(title));
        ::kill(static_cast<pid_t>(process), SIGKILL);
        ASSERT_TRUE(device.WaitUntil([&] { return device.Windows().empty(); }));
    };

    const DWORD first = device.Launch(probe, "first");
    ASSERT_TRUE(finds(first, 18));
    // The first probe raised the volume from 18 to 19 in the shared state without saving it. This
    // one has no command line, so it ends by itself.
    ASSERT_TRUE(finds(device.Launch(probe), 19));
    EXPECT_THAT(device.Log(), HasSubstr("QV_AppPub.dll already has been initialized!"));
    ASSERT_TRUE(device.WaitLog("QV_AppPub.dll terminating!"));

    kill(first, "first");
    // With no process left the raised volume is gone: the count starts again at 18 instead of
    // going on to 20.
    EXPECT_TRUE(finds(device.Launch(probe), 18));
}

} // namespace
} // namespace qv::pub
