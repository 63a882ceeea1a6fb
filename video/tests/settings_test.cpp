/*
 * Tests how the settings file and the layout file become the state that the player reads, and how
 * the play screens leave shared state when they close. Settings are written to the test device as
 * text, loaded and compared, while layouts are the skin's own with some keys replaced by
 * LoadLayout. Loading a layout starts from an empty structure, so the changes of an earlier call
 * do not linger. The layout has to be loaded before a settings file, because the subtitle font
 * index is checked against its divisors.
 */
#include "video/tests/video_test.h"

#include "apppub/pub/files/file_manage.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "platform/graphics/text.h"
#include "platform/text/unicode.h"
#include "video/player/player_dlg.h"
#include "video/player2/player2_dlg.h"

#include <thread>

namespace qv::video {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view kUserFile = "HideNand/Sys/Set/VdoPlySet.ini";

class Settings : public VideoTest {
protected:
    // Puts the text in the place of the user's file and loads it into a structure of its own, so
    // the result is not found in g_VdoPlySetting.
    VDOPLY_SETTING LoadFrom(std::string_view text)
    {
        device.Put(kUserFile, text);
        VDOPLY_SETTING settings;
        EXPECT_TRUE(VdoPly_LoadAppSetting(&settings));
        return settings;
    }
};

TEST_F(Settings, ValuesOutOfRangeAreBroughtBack)
{
    // The leading 2 is the count of the list. Two sizes make 1 the last valid index, so the 3 in
    // the file comes down to 1.
    LoadLayout({{"VDOPLY", "SUBTITLE_FONT_DIV", "2, 66, 88"}});
    const VDOPLY_SETTING settings =
        LoadFrom("[APP_SETTING]\r\nREPEAT_MODE=7\r\nEXT_SUBTITLE_FONT_ID=3\r\nEXT_ST_FONT_COLOR_ID=11\r\n");
    EXPECT_EQ(settings.REPEAT_MODE, 4u);
    EXPECT_EQ(settings.EXT_SUBTITLE_FONT_ID, 1u);
    // There are 11 colours, so index 11 is just out of range. It falls back to the fixed index 5,
    // not to the nearest valid one, 10.
    EXPECT_EQ(settings.EXT_ST_FONT_COLOR_ID, 5u);
}

TEST_F(Settings, WithoutAnyFileTheBuiltInOnesHoldAndTheListOpensInTheVideos)
{
    // Both files have to go: the loader takes the default one when the user's is absent, and the
    // built-in values come last.
    device.Remove(kUserFile);
    device.Remove("HideNand/Sys/DefSet/VdoPlySet.ini");
    VDOPLY_SETTING settings;
    ASSERT_TRUE(VdoPly_LoadAppSetting(&settings));
    EXPECT_EQ(settings.REPEAT_MODE, 2u);
    EXPECT_EQ(settings.EXT_SUBTITLE_FONT_ID, 1u);
    EXPECT_EQ(settings.PLAY_BOOKMARK, 1);
    EXPECT_EQ(ToUtf8(settings.LAST_LIST_DIR), "\\NandFlash\\Videos\\");
    EXPECT_FALSE(VdoPly_LoadAppSetting(nullptr));
}

TEST_F(Settings, PathsOnTheSystemVolumeAreNotKept)
{
    VDOPLY_SETTING settings{
        .PLAY_BOOKMARK = 1, .LAST_LIST_DIR = u"\\HideNand\\Sys\\", .LAST_PLAY_PATH = u"\\NandFlash\\Videos\\视频.mp4"};
    // Saving also clears the rejected path in the structure passed in, so settings.LAST_LIST_DIR
    // is empty from here on.
    ASSERT_TRUE(VdoPly_SaveAppSetting(&settings));
    const std::string saved = device.Read(kUserFile);
    EXPECT_THAT(saved, HasSubstr("LAST_LIST_DIR=\r\n"));
    EXPECT_THAT(saved, Not(HasSubstr("HideNand")));

    // The paths are in the system's code page, and come back whole.
    const VDOPLY_SETTING loaded = LoadFrom(saved);
    EXPECT_EQ(loaded.LAST_PLAY_PATH, settings.LAST_PLAY_PATH);
    // The directory was saved as an empty value, and an empty value loads as the player's own
    // video folder.
    EXPECT_EQ(ToUtf8(loaded.LAST_LIST_DIR), "\\NandFlash\\Videos\\");
}

using Layout = VideoTest;

TEST_F(Layout, SubtitleValuesAreKeptInTheirRanges)
{
    // The number of lines is held between 1 and 8 and the percentage at 100 or more; the middle
    // value passes as it is given.
    const struct {
        std::string_view given;
        std::array<WORD, 3> read;
    } params[] = {{"0, 5, 40", {1, 5, 100}}, {"9, 0, 150", {8, 0, 150}}};
    for (const auto& [given, read] : params) {
        LoadLayout({{"VDOPLY", "SUBTITLE_UI_PARAM", given}});
        EXPECT_EQ(g_VdoPlyUI.VDOPLY.SUBTITLE_UI_PARAM, read) << given;
    }

    LoadLayout({{"VDOPLY", "SUBTITLE_FONT_DIV", "2, 4, 30"}});
    // The 2 is the count again. Of the two divisors, 4 is raised to the least value of 10 and 30
    // stays.
    EXPECT_THAT(g_VdoPlyUI.VDOPLY.FontDivisors(), testing::ElementsAre(10, 30));
    LoadLayout({{"VDOPLY", "SUBTITLE_FONT_DIV", ""}});
    // The count does not fall below 1, so even an empty list leaves one divisor, at the least
    // value.
    EXPECT_THAT(g_VdoPlyUI.VDOPLY.FontDivisors(), testing::ElementsAre(10));
}

TEST_F(Layout, ADeviceWithoutTouchMovesTheButtonsItNames)
{
    g_PubUI.COM.NO_TOUCH_PARAM[0] = 1;
    LoadLayout({{"CONSOLE", "CONSOLE_RECT", "0, 376, 800, 104"},
                {"CONSOLE", "NO_TOUCH_BTN_X", "-2, -1, 30"},
                {"CONSOLE", "NO_TOUCH_PARAM", "40, 4, 3"}});
    // The flag has done its work during loading, so it can be put back before the results are
    // checked.
    g_PubUI.COM.NO_TOUCH_PARAM[0] = 0;
    const auto& console = g_VdoPlyUI.CONSOLE;
    // -2 leaves the menu button at the place its own key gave, while -1 and 30 are stored as they
    // are.
    EXPECT_EQ(console.BTN_RECT[VDO_BTN_POP_MENU].x, 16);
    EXPECT_EQ(console.BTN_RECT[VDO_BTN_EXIT].x, -1);
    EXPECT_EQ(console.BTN_RECT[VDO_BTN_PREV_FILE].x, 30);
    // The top moves down by 40, from 376 to 416, and the height shrinks by the same 40, from 104
    // to 64, so the bottom edge stays at 480.
    EXPECT_EQ(console.CONSOLE_RECT.y, 416);
    EXPECT_EQ(console.CONSOLE_RECT.cy, 64);
    EXPECT_EQ(console.TIME_PROG_RECT.y, 52 - 4);
    EXPECT_EQ(console.VOLUME_STYLE[0], 3);
}

TEST_F(Layout, OnlyTheSecondPlayerTakesThePlacesOfItsOwnConsole)
{
    // This refers to the global layout and shows the new places after each LoadLayout; the place
    // of the first player's button is therefore copied below.
    const auto& buttons = g_VdoPlyUI.CONSOLE.BTN_RECT;
    EXPECT_EQ(buttons[VDO_BTN_CAPTURE].x, -1) << "the first player has no capture button";
    const LONG firstFaster = buttons[VDO_BTN_SEEK_NEXT].x;

    // A play path in the layout is what selects the second player, and with it the section of its
    // own button places.
    LoadLayout({{"VDOLST", "PLAY_PATH", "\\NandFlash\\Test\\"}});
    EXPECT_GE(buttons[VDO_BTN_CAPTURE].x, 0);
    EXPECT_GE(buttons[VDO_BTN_FM_TRANS].x, 0) << "the place of the time text";
    EXPECT_GT(buttons[VDO_BTN_SEEK_PREV].x, buttons[VDO_BTN_PLAY].x) << "faster stands at the right";
    EXPECT_LT(buttons[VDO_BTN_SEEK_NEXT].x, buttons[VDO_BTN_PLAY].x);
    EXPECT_EQ(buttons[VDO_BTN_EXIT].x, 728) << "what the section leaves out stays";

    LoadLayout();
    EXPECT_EQ(buttons[VDO_BTN_SEEK_NEXT].x, firstFaster);
}

TEST_F(Layout, TheListsDateColumnHoldsAWholeDateInTheFocusedRowsFont)
{
    const auto [mode, gap, sizeWidth, dateWidth] = g_VdoPlyUI.VDOLST.MULTI_COL_PARAM;
    const auto& sizes = g_pCoreUI->LSTCTL.DEF_TXT_FSIZE;
    // The taller of the two list fonts is measured, so a date in the smaller one has room as well.
    const int height = CQV_GdiObj::GetFontHeight(std::max(sizes[0], sizes[1]));
    for (const std::u16string_view date : {u"2026-12-30", u"2088-08-28", u"2000-10-01"})
        EXPECT_LE(MeasureText({.lfHeight = -height}, date).cx, dateWidth - gap) << ToUtf8(date);
}

} // namespace
} // namespace qv::video

namespace qv::video {
namespace {

TEST_F(VideoTest, APlayScreenWithoutAListOrWithoutFilesClosesAndLeavesTheLastVideoAsItWas)
{
    const std::u16string last = u"\\NandFlash\\Films\\kept.mp4";
    CQV_FileManage empty;
    // A null list and one that was never loaded must end alike. The cast gives both elements one
    // type, without which the list in braces could not be deduced.
    for (CQV_FileManage* list : {static_cast<CQV_FileManage*>(nullptr), &empty}) {
        g_VdoPlySetting.LAST_PLAY_PATH = last;
        EXPECT_EQ(CQV_VideoPlayerDlg(list, 0).DoModal(), IDOK);
        EXPECT_EQ(ToUtf8(g_VdoPlySetting.LAST_PLAY_PATH), ToUtf8(last)) << (list ? "empty list" : "no list");
    }
}

TEST_F(VideoTest, TheSecondPlayerGivesAutomaticPowerOffBackWhenItCloses)
{
    LoadLayout({{"VDOLST", "PLAY_PATH", "\\NandFlash\\Test\\"}});
    g_AppSharedData.AUTO_PWOFF_ON = true;
    // DoModal holds this thread until the window closes, so another thread waits for the window
    // and posts the close message. The jthread asks its loop to stop and joins at the end of the
    // test, so a window that never came up does not leave it looping.
    std::jthread closer([](const std::stop_token& stop) {
        while (!stop.stop_requested() && FindWindow(u"CQV_VideoPlayer2Dlg") == 0)
            Sleep(10);
        PostMessage(FindWindow(u"CQV_VideoPlayer2Dlg"), WM_PUB_CLOSE_WND);
    });
    CQV_VideoPlayer2Dlg().DoModal();
    EXPECT_TRUE(g_AppSharedData.AUTO_PWOFF_ON);
}

} // namespace
} // namespace qv::video
