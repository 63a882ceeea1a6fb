#include "apppub/pub/app_config.h"
#include "apppub/pub/messages.h"
#include "apppub/pub/pub_ui.h"
#include "apppub/pub/upgrade.h"
#include "apppub/testing/app_test.h"
#include "audio/lib/tests/songs.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/browser/audio_list_dlg.h"
#include "audio/player/player_state.h"
#include "core/ini/ini.h"
#include "core/state/core_ui.h"
#include "host/simulator/fixture/media.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/text/unicode.h"
#include "platform/window/focus_marks.h"
#include "platform/window/message.h"

#include <gmock/gmock.h>

#include <utility>

using testing::Contains;
using testing::HasSubstr;

namespace {

/// The browser in the test's own process, over the built volumes, with a song in the music folder.
class BrowserDialog : public qv::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        g_hAdoPlyResDLL = CQV_Upgrade::LoadResLibrary(RES_DIR, u"Res_AudioPlayer.dll");
        CQV_Ini layout;
        ASSERT_TRUE(CQV_Upgrade::OpenUiIniFile(u"AdoPlyUI.ini", layout));
        AdoPly_ReadUI(layout, g_AdoPlyUI);
        ASSERT_TRUE(CQV_Upgrade::OpenLangIniFile(g_PubSetting.LANGUAGE_ID, u"AdoPlyLang.ini", g_AdoPlyLangIni));
        g_AdoPlySetting = {};
        device.Put("NandFlash/Music/Tune.mp3", songs::kSound + songs::Id3v1("Ann", "Sky", 0));
        m_menuLevels = g_PubUI.COM.MULTI_MENU_LEVEL;
    }

    void TearDown() override
    {
        g_PubUI.COM.MULTI_MENU_LEVEL = m_menuLevels;
        g_AdoPlyLangIni.Close();
        FreeLibrary(std::exchange(g_hAdoPlyResDLL, nullptr));
    }

    void Keys(std::initializer_list<std::string_view> keys)
    {
        for (const std::string_view key : keys) {
            device.Key(key);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    /// As a skin with menus of several levels shows the classes.
    static void UseMenuOfClasses() { g_PubUI.COM.MULTI_MENU_LEVEL = 1; }

    std::u16string Text(std::string_view section, std::string_view key)
    {
        return g_AdoPlyLangIni.ReadText(section, key);
    }

private:
    BYTE m_menuLevels = 0;
};

TEST_F(BrowserDialog, TheShippedLayoutKeepsColumnListAndBoxApartInBothStyles)
{
    const auto& layout = g_AdoPlyUI.ADOLST;
    const RECT screen = g_PubUI.LCD.RECT;
    const RECT column = layout.CLASSIFY_RECT.ToRect();
    const RECT box = layout.FILEINFO_RECT.ToRect();
    int buttons = 0;
    for (const WORD height : layout.CLS_BTN_CY)
        buttons += height;
    EXPECT_LE(buttons, column.Height()) << "the class buttons fit their column";

    const BYTE shipped = g_PubUI.COM.MULTI_MENU_LEVEL;
    for (const BYTE menuLevels : {0, 1}) {
        SCOPED_TRACE(menuLevels);
        g_PubUI.COM.MULTI_MENU_LEVEL = menuLevels;
        const RECT list = CMusicLibList::ListRect();
        EXPECT_EQ(list.Intersection(screen), list);
        EXPECT_EQ(box.Intersection(screen), box);
        EXPECT_TRUE(list.Intersection(box).IsEmpty());
        if (menuLevels == 0)
            EXPECT_TRUE(list.Intersection(column).IsEmpty()) << "the list stands beside the class buttons";
        else
            EXPECT_EQ(list.left, column.left) << "the hidden column leaves no gap beside the list";
    }
    g_PubUI.COM.MULTI_MENU_LEVEL = shipped;
}

TEST_F(BrowserDialog, TheMenuOfClassesShowsWhichClassHasTheFocus)
{
    UseMenuOfClasses();
    CQV_AudioListDlg browser;
    ASSERT_TRUE(browser.Create());
    ASSERT_TRUE(device.WaitIdle());
    Keys({"down"});

    // Down a column through the menu, right of its texts: the focused row stands out of the ground over
    // its whole height, where rows without focus only have their thin separators.
    const RECT screen = g_PubUI.LCD.RECT;
    const int x = screen.Width() * 3 / 4;
    const int top = g_pCoreUI->WINDOW.TITLE_BOTTOM;
    const COLORREF ground = device.Pixel(x, screen.bottom - 1);
    int marked = 0;
    for (int y = top; y < screen.bottom; ++y)
        marked += device.Pixel(x, y) != ground;
    EXPECT_GT(marked, g_pCoreUI->FONT.CY_LIST[g_pCoreUI->FONT.DEF_FONT_SIZE]);
    browser.DestroyWindow();
}

TEST_F(BrowserDialog, TheMenuOfClassesFitsTheScreenWithoutAScrollBar)
{
    UseMenuOfClasses();
    CQV_AudioListDlg browser;
    ASSERT_TRUE(browser.Create());
    ASSERT_TRUE(device.WaitIdle());

    // With no bookmark the classes and the update command fill the screen exactly: nothing scrolls, so the
    // strip at the list's right edge, where a scroll bar would stand, is bare ground from top to bottom.
    const RECT screen = g_PubUI.LCD.RECT;
    const int x = screen.right - g_PubUI.COM.DLG_BKGND_MARGIN[2] - g_pCoreUI->SCRBAR.WIDTH / 2 - 1;
    const COLORREF ground = device.Pixel(x, screen.bottom - 1);
    int marked = 0;
    for (int y = g_pCoreUI->WINDOW.TITLE_BOTTOM; y < screen.bottom; ++y)
        marked += device.Pixel(x, y) != ground;
    EXPECT_EQ(marked, 0);
    browser.DestroyWindow();
}

TEST_F(BrowserDialog, WithAColumnOfClassesTheSideKeysWalkThroughThem)
{
    g_PubUI.COM.MULTI_MENU_LEVEL = 0;
    CQV_AudioListDlg browser;
    ASSERT_TRUE(browser.Create());
    ASSERT_TRUE(device.WaitIdle());
    // Every class has its button beside the list of all songs, which shows at once.
    const std::vector<std::string> texts = device.Texts();
    for (int number = 1; number <= 7; ++number)
        EXPECT_THAT(texts, Contains(qv::ToUtf8(Text("ADOLST_CLASS", qv::Format("CLASS_%d", number)))));
    EXPECT_THAT(texts, Contains("Tune.mp3"));

    // Right goes on to the play lists, of which there are none, and then to the artists.
    Keys({"right"});
    EXPECT_THAT(device.Texts(), testing::Not(Contains("Tune.mp3")));
    Keys({"right"});
    ASSERT_TRUE(device.WaitText("Ann"));
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("Tune.mp3"));
    Keys({"left", "left"});
    ASSERT_TRUE(device.WaitText("Tune.mp3"));
    browser.DestroyWindow();
}

TEST_F(BrowserDialog, BesideTheFocusedSongTheChosenClassStandsOutWithoutTheAccent)
{
    g_PubUI.COM.MULTI_MENU_LEVEL = 0;
    CQV_AudioListDlg browser;
    ASSERT_TRUE(browser.Create());
    ASSERT_TRUE(device.WaitText("Tune.mp3"));
    ASSERT_TRUE(device.WaitIdle());

    // The list's focused row is the one focus mark, and its bar at the row's left end wears the accent.
    const auto marks = qv::platform::ListFocusMarks();
    ASSERT_EQ(marks.size(), 1U);
    const RECT row = marks.front().rect;
    const COLORREF accent = device.Pixel(row.left + 1, (row.top + row.bottom) / 2);

    // The column of classes shows which class is chosen without a second accent beside it: across the
    // middle of each class button, through its frame and its icon, no point wears the accent.
    const RECT column = g_AdoPlyUI.ADOLST.CLASSIFY_RECT.ToRect();
    int accented = 0;
    int top = column.top;
    for (const WORD height : g_AdoPlyUI.ADOLST.CLS_BTN_CY) {
        for (int x = column.left; x < column.right; ++x)
            accented += device.Pixel(x, top + height / 2) == accent;
        top += height;
    }
    EXPECT_EQ(accented, 0);
    const WORD chosenHeight = g_AdoPlyUI.ADOLST.CLS_BTN_CY[0];
    const int x = column.right - 8;
    EXPECT_NE(device.Pixel(x, column.top + chosenHeight / 2), device.Pixel(x, column.top + chosenHeight * 3 / 2))
        << "the chosen class stands out of the others";
    browser.DestroyWindow();
}

TEST_F(BrowserDialog, TheBackgroundPlayButtonIsGreyedWhileNoMusicPlays)
{
    // How many points as bright as the text lie along a cross through a button of the icon bar; a greyed
    // button has none.
    const auto brightPoints = [&](POINT centre) {
        constexpr int kHalf = 14, kBright = 0xC0;
        const auto bright = [&](int x, int y) {
            const COLORREF pixel = device.Pixel(x, y);
            return GetRValue(pixel) > kBright && GetGValue(pixel) > kBright && GetBValue(pixel) > kBright ? 1 : 0;
        };
        int count = 0;
        for (int step = -kHalf; step < kHalf; ++step)
            count += bright(centre.x + step, centre.y) + bright(centre.x, centre.y + step);
        return count;
    };
    constexpr POINT kBackgroundPlay{716, 72}, kMenu{772, 72};
    g_PubUI.COM.MULTI_MENU_LEVEL = 0;
    CQV_AudioListDlg browser;
    ASSERT_TRUE(browser.Create());
    ASSERT_TRUE(device.WaitText("Tune.mp3"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_GT(brightPoints(kMenu), 0);
    EXPECT_EQ(brightPoints(kBackgroundPlay), 0) << "nothing plays, and the button is drawn as able to act";
    browser.DestroyWindow();
}

TEST_F(BrowserDialog, TheMenuOfClassesPlaysTheBookmarkAtTheTickThatReachesItsDelayUnlessTheUserActsFirst)
{
    // Two minutes of delay counted by a timer of a minute, so that the timer itself does not tick here: the
    // first tick leaves a period, the second reaches the end and plays without a question.
    constexpr WORD kMinuteMs = 60'000;
    UseMenuOfClasses();
    const WORD period = std::exchange(g_AppConfig.UI_UPDATE_TIME, kMinuteMs);
    const BYTE seconds = std::exchange(g_AppConfig.ADOPLY.BOOKMARK_FLAG[0], 2 * kMinuteMs / qv::kMsPerSecond);
    g_AdoPlySetting.PLAY_BOOKMARK = 1;
    g_AdoPlySetting.LAST_PLAY_PATH = qv::MakeMedia(device, "NandFlash/Music/Tone.mp3", qv::ToneInput(440, 2));
    CQV_AudioListDlg browser;
    ASSERT_TRUE(browser.Create());
    ASSERT_TRUE(device.WaitIdle());

    constexpr std::string_view kPlays = "CQV_AudioListDlg::Play from bookmark";
    PostMessage(browser.GetSafeHwnd(), WM_TIMER, 100, 0);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Log(), testing::Not(HasSubstr(kPlays))) << "a whole period was left";
    PostMessage(browser.GetSafeHwnd(), WM_TIMER, 100, 0);
    EXPECT_TRUE(device.WaitLog(kPlays));
    ASSERT_TRUE(device.WaitIdle());
    browser.DestroyWindow();

    // A key pressed before the end keeps the bookmark from playing by itself.
    const std::size_t logged = device.Log().size();
    CQV_AudioListDlg again;
    ASSERT_TRUE(again.Create());
    ASSERT_TRUE(device.WaitIdle());
    PostMessage(again.GetSafeHwnd(), WM_TIMER, 100, 0);
    Keys({"down"});
    PostMessage(again.GetSafeHwnd(), WM_TIMER, 100, 0);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Log().substr(logged), testing::Not(HasSubstr(kPlays)));
    again.DestroyWindow();
    g_AppConfig.UI_UPDATE_TIME = period;
    g_AppConfig.ADOPLY.BOOKMARK_FLAG[0] = seconds;
}

TEST_F(BrowserDialog, TheFolderViewAtTheStoragesFollowsACardThatComesOrGoes)
{
    UseMenuOfClasses();
    CQV_AudioListDlg browser;
    ASSERT_TRUE(browser.Create());
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), Contains(qv::ToUtf8(Text("ADOLST_CLASS", "CLASS_7"))));

    // The folders are the last class of the menu; they open on the music folder, which no card holds.
    Keys({"up", "up", "ok"});
    EXPECT_THAT(device.Texts(), Contains("Tune.mp3"));
    const std::size_t logged = device.Log().size();
    PostMessage(browser.GetSafeHwnd(), WM_PUB_EXT_STORAGE_ATTACH, 0, 0);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Log().substr(logged), testing::Not(HasSubstr("Data lost")));

    // At the storages, a card that comes is listed anew.
    Keys({"exit", "exit"});
    ASSERT_THAT(device.Texts(), Contains(qv::ToUtf8(g_AppConfig.NAND_NAME.view())));
    PostMessage(browser.GetSafeHwnd(), WM_PUB_EXT_STORAGE_ATTACH, 1, 0);
    ASSERT_TRUE(device.WaitLog("CQV_AudioListDlg::OnExtStorageAttach: Data lost!"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), Contains(qv::ToUtf8(g_AppConfig.NAND_NAME.view())));
    browser.DestroyWindow();
}

} // namespace
