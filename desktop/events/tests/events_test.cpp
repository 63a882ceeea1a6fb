// Cables, the battery and the power key, on the whole running device.
#include "apppub/pub/messages.h"
#include "core/state/messages.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "platform/binary.h"
#include "platform/text/format.h"
#include "platform/window/message.h"

#include <algorithm>
#include <csignal>

namespace {

using testing::AssertionResult;

constexpr std::string_view kDesktop = "CQV_DsktpDlg";
constexpr std::string_view kUsbScreen = "CQV_UsbConnectDlg";
constexpr std::string_view kChargeScreen = "CQV_ChargeDlg";
constexpr std::string_view kConfig = "HideNand/Sys/Config.ini";
constexpr std::string_view kSettings = "HideNand/Sys/Set/PublicSet.ini";
constexpr std::string_view kMainUi = "HideNand/Sys/UI/Dark/MainUI.ini";
constexpr std::string_view kPublicUi = "HideNand/Sys/UI/Dark/PublicUI.ini";
constexpr std::string_view kCalculator = "\\HideNand\\Sys\\App\\ToolBox\\QV_Calculator.exe";

class Handheld {
public:
    explicit Handheld(std::initializer_list<std::pair<std::string, std::string>> hardware = {})
        : m_device({.speed = 2, .hardware = hardware})
    {
    }

    qv::Device* operator->() { return &m_device; }

    /// Restarts the device with that value.
    void Configure(std::string_view file, const std::string& key, std::string_view value)
    {
        ASSERT_TRUE(Shows(kDesktop));
        m_device.Stop();
        qv::SetIniValue(m_device, file, key, value);
        m_device.Start();
    }

    /// In front, and ready for input.
    AssertionResult Shows(std::string_view title)
    {
        const auto inFront = m_device.WaitUntil([&] {
            const auto windows = m_device.Windows();
            const auto front = std::ranges::find_if(windows, &qv::Device::Window::shown);
            return front != windows.end() && front->title == title;
        });
        return inFront ? m_device.WaitIdle() : inFront;
    }

    /// The last driver has been registered.
    AssertionResult IsUp()
    {
        const auto registered = m_device.WaitLog("OnTvOutAttach");
        return registered ? Shows(kDesktop) : registered;
    }

    DWORD OpenProgram()
    {
        const DWORD id = m_device.Launch(kCalculator);
        EXPECT_TRUE(m_device.WaitProgram("QV_Calculator.exe"));
        EXPECT_TRUE(m_device.WaitIdle());
        return id;
    }

    std::string LogsIn(const std::string& folder) const
    {
        std::string logs;
        for (char digit = '0'; digit <= '9'; ++digit)
            logs += m_device.Read(folder + "/LogApp0" + digit + ".txt");
        return logs;
    }

    AssertionResult GoesOffAfter(std::string_view logged)
    {
        if (auto off = m_device.WaitUntil([&] { return !m_device.IsOn(); }); !off)
            return off;
        const std::string log = LogsIn("HideNand/Sys/Log");
        const bool orderly = log.find(logged) != log.npos && log.find("SHUTDOWN param as 1") != log.npos;
        return AssertionResult(orderly) << log;
    }

private:
    qv::Device m_device;
};

TEST(PowerKey, ClosesTheProgramInFrontAndPlaysTheAnimation)
{
    Handheld device;
    ASSERT_TRUE(device.IsUp());
    device.OpenProgram();
    device->Key("power", 1000);
    EXPECT_TRUE(device.GoesOffAfter("Enter PowerOffDlg"));
}

TEST(PowerKey, SwitchesOffWhateverTheAnimationFolderHolds)
{
    const std::vector<std::string> folders[] = {{"a.txt"}, {"a.gif"}, {"a.png", "b.png"}, {"a.avi"}};
    for (const auto& files : folders) {
        Handheld device;
        for (const std::string& damaged : files)
            device->Put("HideNand/Sys/PowerOff/" + damaged, "nonsense");
        ASSERT_TRUE(device.IsUp());
        device->Key("power", 1000);
        EXPECT_TRUE(device.GoesOffAfter("Enter PowerOffDlg")) << files[0];
    }
}

TEST(PowerOff, AnEmptyBatteryEndsTheDay)
{
    Handheld device;
    ASSERT_TRUE(device.IsUp());
    device->Set("battery", "0");
    EXPECT_TRUE(device.GoesOffAfter("Battery low PowerOff"));
}

// Settings that the storage will not keep as the device goes are told before it goes, and it goes all the same.
TEST(PowerOff, SettingsThatTheStorageWillNotKeepAreToldAndTheDeviceGoesOffAllTheSame)
{
    constexpr std::string_view kNotSaved = "Your settings could not be saved before switching off.";
    const struct {
        const char* file;
        bool battery;
        const char* logged;
    } cases[] = {
        {"MainSet.ini", false, "Enter PowerOffDlg"},
        {"PublicSet.ini", true, "Battery low PowerOff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Handheld device;
        ASSERT_TRUE(device.IsUp());
        device->Set("storage-fault", qv::Format("write 1 in QV_Main.exe under \\HideNand\\Sys\\Set\\%s", c.file));
        device->ForgetTexts();
        if (c.battery)
            device->Set("battery", "0");
        else
            device->Key("power", 1000);
        EXPECT_TRUE(device->WaitText(kNotSaved));
        EXPECT_TRUE(device.GoesOffAfter(c.logged));
        EXPECT_TRUE(device.GoesOffAfter("the settings could not be saved"));
    }
}

TEST(PowerOff, TheAutomaticOneCanBeDeclinedAndGoesAheadUnanswered)
{
    Handheld device;
    ASSERT_TRUE(device.IsUp());
    device->Post(kDesktop, WM_PUB_SHUTDOWN, 1);
    ASSERT_TRUE(device->WaitText("Power off to save"));
    ASSERT_TRUE(device->WaitIdle());
    device->Key("exit");
    ASSERT_TRUE(device.Shows(kDesktop));

    device->Post(kDesktop, WM_PUB_SHUTDOWN, 1);
    ASSERT_TRUE(device->WaitText("Power off to save"));
    // The countdown that asked asks again while the question is open.
    device->Post(kDesktop, WM_PUB_SHUTDOWN, 1);
    EXPECT_TRUE(device.GoesOffAfter("Auto PowerOff"));
    EXPECT_EQ(device->Log().find("OnReturnHome"), std::string::npos);
}

TEST(PowerOff, AsksOnceAboutARecordingHoweverLongTheKeyIsHeld)
{
    Handheld device;
    device.Configure(kSettings, "AVIN_REC_TIME", "2285109505,0,0"); // on, the first of January 2100
    ASSERT_TRUE(device.IsUp());
    device->Key("power", 3000);
    ASSERT_TRUE(device->WaitText("A recording is scheduled"));
    ASSERT_TRUE(device->WaitIdle());
    EXPECT_EQ(device->Log().find("SYS_STATE_STANDBY"), std::string::npos);
    device->Key("ok");
    EXPECT_TRUE(device.GoesOffAfter("Enter PowerOffDlg"));
}

TEST(PowerOff, TheAutomaticOneGivesWayToAScheduledRecording)
{
    Handheld device;
    device.Configure(kSettings, "AVIN_REC_TIME", "2285109505,0,0"); // on, the first of January 2100
    ASSERT_TRUE(device.IsUp());
    device->Post(kDesktop, WM_PUB_SHUTDOWN, 1);
    EXPECT_TRUE(device->WaitLog("Do not auto power off when AvInRecord is enabled"));
    EXPECT_TRUE(device->WaitLog("SYS_STATE_STANDBY"));
    EXPECT_TRUE(device->IsOn());
}

TEST(PowerOff, TheTimedOneComesInItsMinute)
{
    Handheld device;
    device.Configure(kSettings, "TIME_PWOFF_PARAM", "1,3,30");
    ASSERT_TRUE(device.IsUp());
    device.OpenProgram();
    device->Set("clock", "2027-01-04 03:30:00");
    EXPECT_TRUE(device.GoesOffAfter("Timer PowerOff"));
}

TEST(PowerOff, BecomesStandbyWhereChargingForbidsIt)
{
    Handheld device;
    device.Configure(kConfig, "DSBL_SHUTDOWN_IN_CHG", "1");
    ASSERT_TRUE(device.IsUp());
    device->Set("charger", "in");
    device->Post(kDesktop, WM_PUB_SHUTDOWN);
    EXPECT_TRUE(device->WaitLog("USB=0, ADAPT=1, UDISK=0, only standby"));
    EXPECT_TRUE(device->WaitLog("SYS_STATE_STANDBY"));
}

TEST(ReturnHome, EndsAProgramThatWillNotClose)
{
    Handheld device;
    ASSERT_TRUE(device.IsUp());
    kill(static_cast<pid_t>(device.OpenProgram()), SIGSTOP);
    device->Post(kDesktop, WM_PUB_RETURN_HOME);
    EXPECT_TRUE(device->WaitLog("TerminateApplications: Terminate process"));
    EXPECT_TRUE(device.Shows(kDesktop));
}

TEST(Charger, AtPowerOnShowsTheChargeUntilItIsPulled)
{
    Handheld device{{"charger", "in"}, {"battery", "50"}};
    ASSERT_TRUE(device.Shows(kChargeScreen));
    EXPECT_TRUE(device->WaitText("Charging"));
    device->Set("battery", "100");
    EXPECT_TRUE(device->WaitText("Fully charged"));
    device->Set("charger", "out");
    EXPECT_TRUE(device.Shows(kDesktop));
}

TEST(UsbCable, ClosesTheProgramLendsTheDiskAndTakesItBackOnAReturnHome)
{
    Handheld device;
    ASSERT_TRUE(device.IsUp());
    device.OpenProgram();
    device->Set("usb", "pc");
    ASSERT_TRUE(device.Shows("CQV_UsbAttachDlg"));
    device->Key("ok");
    ASSERT_TRUE(device.Shows(kUsbScreen));
    ASSERT_TRUE(device->WaitUntil([&] { return device->Get("usb-function") == "1"; }));

    device->Post(kDesktop, WM_PUB_RETURN_HOME);
    EXPECT_TRUE(device.Shows(kDesktop));
    EXPECT_EQ(device->Get("usb-function"), "0");
}

TEST(UsbCable, AClockFileSetsTheClockOnlyWhenItIsValid)
{
    const auto file = [](std::initializer_list<WORD> words) {
        qv::ByteWriter writer;
        for (const WORD word : words)
            writer.U16(word);
        return std::string(qv::AsChars(writer.Data()));
    };
    Handheld device;
    device.Configure(kMainUi, "MPIR_FLAG", "1");
    ASSERT_TRUE(device.IsUp());
    for (const std::string& content :
         {file({2021, 5, 27, 4, 14, 30, 0}), file({2022, 1, 2, 0, 9}), file({2022, 13, 2, 0, 9, 0, 0})}) {
        device->Set("usb", "pc");
        ASSERT_TRUE(device->WaitUntil([&] { return device->Get("usb-function") == "1"; }));
        device->Put("NandFlash/SysTime.bin", content);
        device->Set("usb", "out");
        ASSERT_TRUE(device.Shows(kDesktop));
        EXPECT_FALSE(device->Exists("NandFlash/SysTime.bin"));
        EXPECT_TRUE(device->Get("clock").starts_with("2021-05-27 14:3"));
    }
}

TEST(UsbDisk, IsMountedOnlyWhileTheBatteryCanFeedIt)
{
    Handheld device{{"battery", "9"}};
    ASSERT_TRUE(device.IsUp());
    device->Set("usb-disk", "in");
    ASSERT_TRUE(device->WaitLog("wParam: 0x8030c000"));
    device->Set("charger", "in");
    EXPECT_TRUE(device->WaitLog("UDISK: 0 ==> 1"));
    device->Set("usb-disk", "out");
    EXPECT_TRUE(device->WaitLog("UDISK: 1 ==> 0"));
}

// The program in front missed the message that a disk is connected. Once the disk is gone, asking it
// again would tell the user of a disk that is not there.
TEST(UsbDisk, ThatLeftIsNoLongerAnnounced)
{
    constexpr std::string_view kResent = "Re-sent IDD_QV_PUB_TOP_MSGBOX_DIALOG";
    Handheld device;
    ASSERT_TRUE(device.IsUp());
    kill(static_cast<pid_t>(device.OpenProgram()), SIGSTOP);
    device->Set("usb-disk", "in");
    ASSERT_TRUE(device->WaitLog(kResent));
    device->Set("usb-disk", "out");
    ASSERT_TRUE(device->WaitLog("OnUDiskAttach: wParam: 0"));
    const std::size_t removed = device->Log().rfind("OnUDiskAttach: wParam: 0");
    // The program misses the question of a cable too. Its first repetition comes a whole period later,
    // after the message's would have come.
    device->Set("usb", "pc");
    ASSERT_TRUE(device->WaitLog("Re-sent IDD_QV_PUB_USBATTACH_DIALOG"));
    EXPECT_EQ(device->Log().find(kResent, removed), std::string::npos);
}

TEST(Hdmi, PullingTheCableBringsThePictureBack)
{
    constexpr WPARAM kHdmi = 3;
    Handheld device{{"hdmi", "in"}};
    ASSERT_TRUE(device.IsUp());
    const std::string panel = device->Get("output");
    device->Post(kDesktop, WM_PUB_CHANGE_TVOUT, kHdmi);
    ASSERT_TRUE(device->WaitUntil([&] { return device->Get("output") != panel; }));
    device->Set("hdmi", "out");
    EXPECT_TRUE(device->WaitUntil([&] { return device->Get("output") == panel; }));
}

TEST(FileChanges, AreSavedAtTheFiftiethWhenAskedAndAtTheNextDrawing)
{
    Handheld device;
    ASSERT_TRUE(device.IsUp());
    const auto flushes = [&] { return std::stoi(device->Get("disk-flushes")); };
    const auto postChanges = [&](int times, WPARAM count, LPARAM now = 0) {
        for (int i = 0; i < times; ++i)
            device->Post(kDesktop, WM_PUB_FILESYS_CHANGED, count, now);
        EXPECT_TRUE(device->WaitIdle());
    };
    const int before = flushes();

    postChanges(49, 0);
    EXPECT_EQ(flushes(), before);
    postChanges(1, 0);
    EXPECT_EQ(flushes(), before + 1);
    postChanges(1, 2, 1);
    EXPECT_EQ(flushes(), before + 2);
    // Fewer than fifty wait for the desktop's next drawing.
    postChanges(1, 3);
    EXPECT_EQ(flushes(), before + 2);
    device->Post(kDesktop, WM_ERASEBKGND);
    EXPECT_TRUE(device->WaitUntil([&] { return flushes() == before + 3; }));
}

TEST(Earphone, PulledWhileItsJackCarriesTheTvBringsThePictureBack)
{
    constexpr WPARAM kComposite = 1;
    Handheld device{{"earphone", "in"}};
    device.Configure(kConfig, "TVOUT_FLAG", "3, 1, 1, 0, 0, 0");
    // This way the TV has no driver of its own to wait for.
    ASSERT_TRUE(device->WaitLog("OnHDMIAttach"));
    ASSERT_TRUE(device.Shows(kDesktop));
    const std::string panel = device->Get("output");
    device->Post(kDesktop, WM_PUB_CHANGE_TVOUT, kComposite);
    ASSERT_TRUE(device->WaitUntil([&] { return device->Get("output") != panel; }));
    device->Set("earphone", "out");
    EXPECT_TRUE(device->WaitUntil([&] { return device->Get("output") == panel; }));
}

TEST(FirstRun, BringsTheCalibration)
{
    Handheld device;
    device.Configure(kPublicUi, "WIZARD_FLAG", "1");
    ASSERT_TRUE(device.Shows("CQV_ScreenClbrDlg"));
}

TEST(ServiceMenu, OpensOnItsKeysAndCopiesTheLogs)
{
    Handheld device;
    device.Configure("HideNand/Sys/UI/Dark/CoreUI.ini", "HIDE_FUNC_KEY_LIST_TCH", "3,0,1,0");
    device.Configure("HideNand/Sys/UI/Dark/CoreUI.ini", "HIDE_FUNC_KEY_LIST_SHELF", "3,0,1,0");
    ASSERT_TRUE(device.IsUp());
    for (const char* key : {"up", "down", "up"})
        device->Key(key);
    ASSERT_TRUE(device->WaitText("Copy the logs"));
    ASSERT_TRUE(device->WaitIdle());
    for (const char* key : {"down", "down", "down", "ok"})
        device->Key(key);
    EXPECT_TRUE(device->WaitUntil([&] { return !device.LogsIn("NandFlash/DumpLog").empty(); }));
}

} // namespace
