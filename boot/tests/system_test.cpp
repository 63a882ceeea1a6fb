// The launcher with the shipped programs.
#include "apppub/pub/messages.h"
#include "host/simulator/fixture/device.h"

#include <csignal>

namespace qv::boot {
namespace {

class System : public testing::Test {
protected:
    testing::AssertionResult WaitHardware(std::string_view name, std::string_view value)
    {
        return device.WaitUntil([&] { return device.Get(name) == value; }) << name << " is not " << value;
    }

    Device device{{.speed = 10, .start = false}};
};

TEST_F(System, AProgramThatDiesOrHangsOnATurnedScreenIsFollowedByAnUprightDesktop)
{
    device.Put("HideNand/Sys/Set/EBookSet.ini", "[APP_SETTING]\r\nROTATE_MODE=1\r\n");
    device.Start();
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    // A killed reader is gone, while a stopped one still exists and keeps its window, so only its
    // silence gives it away.
    for (const int fate : {SIGKILL, SIGSTOP}) {
        // A slow host must not look like a hang.
        device.Post("CBootQVDlg", WM_PUB_SET_WATCHDOG_COUNT, 0, 1'000'000);
        const DWORD reader = device.Launch("HideNand/Sys/App/QV_EBook.exe", "\\NandFlash\\Books\\User guide.txt");
        ASSERT_TRUE(device.WaitProgram("QV_EBook.exe"));
        // Waits until the reader has turned the screen; struck earlier, it would leave nothing to
        // turn back.
        ASSERT_TRUE(WaitHardware("rotation", "270"));

        kill(static_cast<pid_t>(reader), fate);
        // Drops the huge limit for the configured one, so that the watchdog can fire on the
        // stopped reader.
        if (fate == SIGSTOP)
            device.Post("CBootQVDlg", WM_PUB_SET_WATCHDOG_COUNT, 0, 0);
        ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
        ASSERT_TRUE(WaitHardware("rotation", "0"));
        // The point lies near the far right and bottom edges, so the desktop must have painted
        // that far across the upright screen.
        EXPECT_TRUE(device.WaitUntil([&] { return device.Pixel(790, 470) != RGB(0, 0, 0); }));
    }
}

} // namespace
} // namespace qv::boot
