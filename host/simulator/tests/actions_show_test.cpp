// The user sees that an action took: after an action that saves something, setting a bookmark, saving
// handwriting or switching a setting, the screen the user comes back to is not the one that was there before,
// whether a notice tells it or the changed thing shows itself.
#include "apppub/pub/inbuilt_apps.h"
#include "desktop/messages.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "platform/graphics/pixels.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>

namespace {

constexpr std::string_view kHome = "CQV_DsktpDlg";
constexpr std::string_view kReader = "CQV_EBookDispDlg";

class ActionsShow : public testing::Test {
protected:
    void Keys(std::initializer_list<std::string_view> keys)
    {
        for (const std::string_view key : keys) {
            device.Key(key);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    /// Presses the keys of an action from a screen at rest, and tells whether the screen at rest after it
    /// differs from the one before, but for the status bar's clock, which moves on by itself.
    testing::AssertionResult Shows(std::initializer_list<std::string_view> keys)
    {
        if (!device.WaitIdle())
            return testing::AssertionFailure() << "the device did not come to rest";
        const qv::Surface before = device.Screen();
        Keys(keys);
        const qv::Surface after = device.Screen();
        if (!before.IsValid() || !after.IsValid() || before.Size() != after.Size())
            return testing::AssertionFailure() << "the screen could not be read";
        constexpr RECT kClock{680, 0, 800, 48};
        for (int y = 0; y < after.Size().cy; ++y) {
            for (int x = 0; x < after.Size().cx; ++x) {
                if (!kClock.Contains({x, y}) && qv::ColorAt(before.Pixels(), x, y) != qv::ColorAt(after.Pixels(), x, y))
                    return testing::AssertionSuccess() << "the screen differs at " << x << "," << y;
            }
        }
        return testing::AssertionFailure() << "the screen is as it was before the action";
    }

    void OpenBook()
    {
        std::string text;
        for (int line = 0; line < 2000; ++line)
            text += qv::Format("line %d\r\n", line);
        device.Put("NandFlash/Books/long.txt", text);
        ASSERT_TRUE(device.WaitWindow(kHome));
        device.Launch("HideNand/Sys/App/QV_EBook.exe", "\\NandFlash\\Books\\long.txt");
        ASSERT_TRUE(device.WaitWindow(kReader));
        ASSERT_TRUE(device.WaitIdle());
    }

    qv::Device device{{.start = false}};
};

TEST_F(ActionsShow, ABookmarkSet)
{
    device.Start();
    ASSERT_NO_FATAL_FAILURE(OpenBook());
    Keys({"right", "right"});
    EXPECT_TRUE(Shows({"menu", "down", "down", "down", "ok", "down", "ok"}));
}

TEST_F(ActionsShow, HandwritingSaved)
{
    device.Start();
    ASSERT_NO_FATAL_FAILURE(OpenBook());
    // The pen on, a stroke on the page.
    Keys({"menu", "down", "down", "down", "down", "ok", "down", "ok"});
    device.Drag({400, 300}, {700, 300});
    EXPECT_TRUE(Shows({"menu", "down", "down", "down", "down", "ok", "down", "down", "ok"}));
}

TEST_F(ActionsShow, ASettingSwitched)
{
    // The settings' menu with the speaker's switch on its first row.
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/MainUI.ini", "MAIN_MENU_NUM", "3");
    qv::SetIniValue(device, "HideNand/Sys/UI/Dark/MainUI.ini", "MAIN_MENU_LIST", "208,209,210");
    device.Start();
    ASSERT_TRUE(device.WaitWindow(kHome));
    ASSERT_TRUE(device.WaitIdle());
    device.Post(std::string(kHome), WM_DSKTP_RUN_APP, APP_ID_SYSMNG);
    ASSERT_TRUE(device.WaitWindow("CQV_SysMngMenuDlg"));
    EXPECT_TRUE(Shows({"left"})) << "switched off";
    EXPECT_TRUE(Shows({"left"})) << "and on again";
}

} // namespace
