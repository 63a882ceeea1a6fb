// The desktop's parts, with the test standing in for the other programs.
#include "apppub/media/player_state.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/testing/app_test.h"
#include "core/lists/styles/item_list.h"
#include "core/lists/styles/wheel_ring.h"
#include "core/state/core_ui.h"
#include "core/state/gesture.h"
#include "core/state/top_bar.h"
#include "desktop/events/power_off_dlg.h"
#include "desktop/filemng/file_mng_dlg.h"
#include "desktop/filemng/messages.h"
#include "desktop/filemng/tests/bar_buttons.h"
#include "desktop/home/bitmaps.h"
#include "desktop/home/main_menu.h"
#include "desktop/home/menu_styles.h"
#include "desktop/launch/program_list.h"
#include "desktop/messages.h"
#include "desktop/shelf/book_list_dlg.h"
#include "desktop/timers/battery_watch.h"
#include "desktop/timers/dialog_requests.h"
#include "desktop/timers/disk_watch.h"
#include "desktop/timers/schedule.h"
#include "desktop/timers/timers.h"
#include "platform/text/unicode.h"
#include "platform/window/layout.h"

namespace {

using namespace qv::desktop;
using testing::ElementsAre;

// Each test starts from a freshly read layout and settings, held in globals such as g_MainUI,
// g_AppConfig and g_MainAppSetting. The tests change those globals directly, so a change has to
// come before the call that reads it.
class DesktopParts : public qv::AppTest {
protected:
    // A fatal failure here keeps the test body from running, while TearDown still runs. The
    // settings are read after the layout has loaded.
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(LoadDesktopUi());
        Main_LoadAppSetting(g_MainAppSetting);
    }
    void TearDown() override { FreeMainResources(); }

    /// Starts the desktop and has it start one of its programs, as its icon does.
    void StartFromHome(WORD program)
    {
        // The desktop must have its window and be idle before it is sent the message. Post does
        // not wait for the program, so the callers wait for its window or text themselves. A
        // failed assertion leaves just this helper, and the caller's own wait then reports the
        // trouble.
        device.Launch("\\HideNand\\Sys\\App\\QV_Main.exe");
        ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
        ASSERT_TRUE(device.WaitIdle());
        device.Post("CQV_DsktpDlg", WM_DSKTP_RUN_APP, program);
    }

    // The default argument is evaluated at each call, so Page(0) shows g_MainAppSetting as it
    // stands at that moment. A test that loads into a setting of its own has to pass it.
    static std::vector<WORD> Page(int page, const MAIN_APP_SETTING& setting = g_MainAppSetting)
    {
        const auto ids = qv::ListValues(setting.APP_ID_LIST[page]);
        return {ids.begin(), ids.end()};
    }

    /// The parameters with which the window was asked for that dialog.
    static std::vector<WPARAM> Asked(qv::Listener& window, PUB_DIALOG_ID dialog)
    {
        // Take hands over each message once, and those that do not match are dropped here as well.
        // Asking for two dialogs in a row would therefore find nothing for the second, unless
        // something was sent in between.
        std::vector<WPARAM> parameters;
        for (const auto& heard : window.Take()) {
            if (heard.message == WM_PUB_POP_PUB_DLG && heard.lParam == dialog)
                parameters.push_back(heard.wParam);
        }
        return parameters;
    }
};

TEST_F(DesktopParts, ALayoutIsBroughtIntoRange)
{
    // Nearly every value here is too large, too small or names something this device lacks, and
    // each has its counterpart in the expectations below. MAX_ITEM_PER_PAGE is left out on purpose
    // of the file's text, so its 30 does not come from there.
    device.Put("NandFlash/ui.ini", "[DSKTP]\nICON_FRAME_NUM=25\nAPP_MAX_MEMORY=4\n"
                                   "[DSKTP_STYLE]\nID_LIST=2,3,1\n"
                                   "[MAGIC]\nNOR_ICON_ID=99\nFOC_ICON_ID_LIST=2,3,40\n"
                                   "[ZOOMBAR]\nICON_FRAME_ID=18,17\n"
                                   "[SYSMNG]\nMAIN_MENU_NUM=3\nMAIN_MENU_LIST=200,206,211\n"
                                   "[CHARGE]\nFRAME_DELAY=40\n");
    CQV_Ini ini;
    ASSERT_TRUE(ini.Open(u"\\NandFlash\\ui.ini"));
    // Both switches have to be set before ReadMainUi, whose result depends on them: three styles
    // are listed and two remain once the wheel is unsupported, and the menu loses its entry 206.
    g_pCoreUI->WHEEL.SUPPORT = 0;
    g_AppConfig.TVOUT_TYPE_NUM = 0; // a device without display outputs has no page for them
    const MAIN_UI ui = ReadMainUi(ini);

    // With 25 brought down to 20 frames, the highest icon number is 19. That is why 99 becomes 19
    // below, and why the 40 in the focus list does too, while the 2 in that list is dropped.
    EXPECT_EQ(ui.DSKTP.ICON_FRAME_NUM, 20);
    EXPECT_EQ(ui.DSKTP.MAX_ITEM_PER_PAGE, 30);
    // The 4 in the file comes out as 10 << 20, which is 10,485,760.
    EXPECT_EQ(ui.DSKTP.APP_MAX_MEMORY, 10u << 20);
    EXPECT_THAT(qv::ListValues(ui.DSKTP_STYLE.ID_LIST), ElementsAre(DSKTP_STYLE_ICON_GRID, DSKTP_STYLE_ZOOMBAR));
    EXPECT_EQ(ui.MAGIC.NOR_ICON_ID, 19);
    EXPECT_THAT(qv::ListValues(ui.MAGIC.FOC_ICON_ID_LIST), ElementsAre(3, 19));
    EXPECT_THAT(ui.ZOOMBAR.ICON_FRAME_ID, ElementsAre(15, 15));
    // The count shrinks together with the list, from 3 to 2, so the comparison covers just the
    // entries that still count.
    EXPECT_THAT(std::span(ui.SYSMNG.MAIN_MENU_LIST).first(ui.SYSMNG.MAIN_MENU_NUM), ElementsAre(200, 211));
    EXPECT_EQ(ui.CHARGE.FRAME_DELAY, 100u);
}

TEST_F(DesktopParts, DamagedSettingsStillGiveAUsableDesktop)
{
    // Taken before the first case overwrites MainSet.ini, while g_MainAppSetting still holds what
    // SetUp loaded.
    const std::vector<WORD> configured = Page(0);
    // What the user's pages lack of the configured ones follows them.
    const auto withConfigured = [&](std::vector<WORD> saved) {
        // The saved order comes first and the missing ids follow in configured order. If the
        // configured page were 5, 10, 17, a saved 15, 10 would give 15, 10, 5, 17.
        for (const WORD id : configured) {
            if (std::ranges::count(saved, id) == 0)
                saved.push_back(id);
        }
        return saved;
    };
    // The first case keeps its valid style 2 and tool 5, but its 9 pages become 5 and id 2 drops
    // out of the page. In the second, style 5 and tool 8 both fall back to 0, and a page list of 0
    // names no program, so one page with the configured programs is left.
    const struct {
        const char* choices;
        const char* pages;
        WORD style, tool;
        BYTE pageCount;
        std::vector<WORD> firstPage;
    } cases[] = {
        {"DSKTP_STYLE_ID=2\nDSKTP_TOOL_ID=5", "APP_PAGE_NUM=9\nAPP_ID_LIST_00=2,15,10", 2, 5, 5,
         withConfigured({15, 10})},
        {"DSKTP_STYLE_ID=5\nDSKTP_TOOL_ID=8", "APP_PAGE_NUM=2\nAPP_ID_LIST_00=0", 0, 0, 1, configured},
    };
    for (const auto& c : cases) {
        device.Put("HideNand/Sys/Set/MainSet.ini",
                   qv::Format("[APP_SETTING]\n%s\n[APP_LIST]\n%s\n", c.choices, c.pages));
        MAIN_APP_SETTING setting;
        Main_LoadAppSetting(setting);
        // One comparison of tuples shows all four values together when a case fails.
        EXPECT_EQ(std::tuple(setting.DSKTP_STYLE_ID, setting.DSKTP_TOOL_ID, setting.APP_PAGE_NUM, Page(0, setting)),
                  std::tuple(c.style, c.tool, c.pageCount, c.firstPage));
    }
}

TEST_F(DesktopParts, AProgramThatAnUpgradeAddsJoinsTheUsersOwnPages)
{
    // These limits decide where new programs can go: with three places to a page, the six
    // configured programs do not fit on one page of the user's.
    g_MainUI.DSKTP.SUPPORT_CHG_MAINMENU = 1;
    g_MainUI.DSKTP.MAX_ITEM_PER_PAGE = 3;
    g_AppConfig.APP_LIST.APP_PAGE_NUM = 1;
    g_AppConfig.APP_LIST.APP_ID_LIST[0] = {5, 10, 17, 6, 4, 8};
    // The user has moved the programs of an older image about and spread them over two pages.
    device.Put(
        "HideNand/Sys/Set/MainSet.ini",
        "[APP_SETTING]\nDSKTP_TOOL_ID=0\n[APP_LIST]\nAPP_PAGE_NUM=2\nAPP_ID_LIST_00=2,17,10\nAPP_ID_LIST_01=1,4\n");
    MAIN_APP_SETTING setting;
    Main_LoadAppSetting(setting);
    EXPECT_EQ(setting.APP_PAGE_NUM, 2);
    // Ids 2 and 1 drop out of the saved pages, leaving 17, 10 and 4. Program 6 then takes the
    // third and last place of the first page, and 8 goes on to the second. Id 5 is configured too
    // but is expected on neither page.
    EXPECT_THAT(Page(0, setting), ElementsAre(17, 10, 6));
    EXPECT_THAT(Page(1, setting), ElementsAre(4, 8));

    // Saved and read again, nothing is added twice.
    ASSERT_TRUE(Main_SaveAppSetting(setting));
    Main_LoadAppSetting(setting);
    EXPECT_THAT(Page(0, setting), ElementsAre(17, 10, 6));
    EXPECT_THAT(Page(1, setting), ElementsAre(4, 8));
}

TEST_F(DesktopParts, AWheelMirrorsItsListedHalfAndSpreadsEvenlyWithoutAList)
{
    // The seven angles run down one side of the ring, from 270 through 0 to 90, and the other side
    // is their mirror image.
    g_MainUI.WHEEL.DEGREE_LIST[3] = {270, 300, 340, 0, 30, 60, 90};
    // Six icons use every second listed angle: 270, 340, 30, 90. The two between the ends are
    // mirrored as 180 minus the angle, in reverse order: 30 gives 150, and 340 gives -160, which
    // is 200.
    EXPECT_THAT(GetWheelDegrees(6), ElementsAre(270, 340, 30, 90, 150, 200));
    // Four icons stand 90 degrees apart, starting at 270 and wrapping at 360.
    EXPECT_THAT(GetWheelDegrees(4), ElementsAre(270, 0, 90, 180));
    EXPECT_THAT(GetWheelDegrees(1), ElementsAre(270));
    // Thirty icons stand 12 degrees apart, so number 15 is 180 degrees on from the first: 270 +
    // 180 = 450, which is 90.
    EXPECT_EQ(GetWheelDegrees(30)[15], 90);
}

TEST_F(DesktopParts, AnIconHeldAtTheEdgeTurnsThePagesAndLandsOnlyWhereThereIsRoom)
{
    // Ids 2 and 1 do not stay on the pages, as the expectations below show. What remains is 10, 17
    // on page 0, 9, 14 on page 1 and 15 on page 2, so with two places to a page just the last one
    // has room.
    g_MainAppSetting = {.APP_PAGE_NUM = 3, .APP_ID_LIST = {{{2, 10, 17}, {2, 9, 14}, {1, 15}}}, .DSKTP_STYLE_ID = 1};
    g_MainUI.DSKTP.MAX_ITEM_PER_PAGE = 2;
    const qv::Listener window;
    Bitmaps bitmaps;
    // Declared after the window and the bitmaps, the menu is destroyed before them.
    CQV_DsktpMainMenu menu(bitmaps, [](UINT) { return u"title"; });
    ASSERT_TRUE(menu.CreateMainMenu(window.GetSafeHwnd(), nullptr));
    // Casting to a reference throws if the chosen style did not give an item list, so a wrong
    // style cannot pass unnoticed.
    auto& list = dynamic_cast<CQV_ItemList&>(*menu.Control());
    // The right edge of a rectangle lies outside it, so the last column is right - 1. The two
    // points share that column: one is in the first row of icons, the other just above the foot,
    // in the last.
    const POINT firstRowEnd{list.GetRect().right - 1, list.GetRect().top + 8};
    const POINT lastRowEnd{firstRowEnd.x, list.GetRect().bottom - 2};
    // Each try starts again on page 0 with its first icon, program 10. The position at the edge is
    // reported once, and from then on the timer alone turns the pages, one tick being 100 ms. The
    // result tells whether the icon landed.
    const auto carryFirstIcon = [&](int tenths, POINT drop) {
        list.SetCurPageID(0);
        menu.BeginIconDrag(0);
        menu.CheckDragPageFlip(firstRowEnd);
        for (int tick = 0; tick < tenths; ++tick)
            menu.OnDragPageFlipTimer(100);
        return menu.EndIconDrag(drop);
    };

    // The page turns at the sixth tenth at the edge, and again six tenths later.
    carryFirstIcon(5, firstRowEnd);
    EXPECT_EQ(list.GetCurPageID(), 0);
    carryFirstIcon(6, firstRowEnd);
    EXPECT_EQ(list.GetCurPageID(), 1);
    // Eleven ticks are one short of the second turn, so the icon is dropped on page 1, which is
    // full with 9 and 14.
    EXPECT_FALSE(carryFirstIcon(11, firstRowEnd));
    EXPECT_EQ(list.GetCurPageID(), 1);
    // Empty space on another page takes no icon.
    EXPECT_FALSE(carryFirstIcon(30, lastRowEnd));
    ASSERT_EQ(list.GetCurPageID(), 2);
    // Confirms that the refusal above was for a drop on empty space and not on an icon.
    ASSERT_EQ(list.GetItemIdByPos(lastRowEnd, nullptr, true), -1);
    // After four tries without a landing both pages still hold their programs in the old order.
    EXPECT_THAT(Page(0), ElementsAre(10, 17));
    EXPECT_THAT(Page(2), ElementsAre(15));
    // The same page as before, but now the drop point lies in the first row, where 15 stands.
    // Program 10 is put in front of it and leaves page 0.
    EXPECT_TRUE(carryFirstIcon(30, firstRowEnd));
    EXPECT_THAT(Page(0), ElementsAre(17));
    EXPECT_THAT(Page(1), ElementsAre(9, 14));
    EXPECT_THAT(Page(2), ElementsAre(10, 15));
    // The control's own count has to follow the setting, or the page would show the old icons.
    EXPECT_EQ(list.GetItemNumber(2), 2);
}

// The wheel's ring, as the layout places it, stands in the middle of the space between the top bar and the
// screen's foot; none of its icons covers another at rest or while it turns, and a fuller ring still shows
// its back icons at a size that reads: its own smaller strips, where they come out larger than the shipped
// page's strips would.
TEST_F(DesktopParts, TheWheelsRingStandsCentredBetweenTheBarAndTheFootWithoutIconsCoveringEachOther)
{
    const auto& ui = g_MainUI.WHEEL;
    Bitmaps bitmaps;
    const RECT wheel = ui.RECT.ToRect();
    const int barBottom = g_pCoreUI->WINDOW.ICONBAR_CY[0];
    const int foot = qv::platform::GetWindowScreenSize().cy;
    ASSERT_GE(wheel.top, barBottom);
    ASSERT_LE(wheel.bottom, foot);

    const std::size_t shipped = IconsOfPage(0).size();
    // Starts at the number of icons that page 0 really has, and goes on to fuller rings, for which
    // the strips are chosen anew each time.
    for (std::size_t count = shipped; count <= 24; ++count) {
        std::vector<SIZE> sizes;
        std::vector<int> margins;
        for (const int strip : GetWheelStrips(bitmaps, count)) {
            ASSERT_TRUE(bitmaps.IconFrame(strip) && bitmaps.IconFrame(strip)->IsValid()) << strip;
            // Sizes and margins are filled side by side, so the frame number of a place finds both
            // the size and the margin of its strip.
            sizes.push_back(IconStrip(bitmaps.IconFrame(strip)).size);
            margins.push_back(g_MainUI.DSKTP.ICON_YMARGIN[strip]);
        }
        qv::WheelRing ring;
        ASSERT_TRUE(ring.SetSlots(GetWheelDegrees(count), WHEEL_FRONT_AT_BOTTOM));
        const qv::FrameSizes fitting = ring.Fitting(wheel.Size(), sizes);
        const qv::IconPlaces places = ring.Places(wheel.Size(), fitting);
        // The starting values are the wrong way round, so the first icon replaces them both.
        int top = foot;
        int bottom = 0;
        for (const qv::IconPlace& place : places) {
            // The margin is taken off above and below, so what is measured is the part of the icon
            // inside its margins and not the whole frame.
            top = std::min<int>(top, wheel.top + place.rect.top + margins[place.frame]);
            bottom = std::max<int>(bottom, wheel.top + place.rect.bottom - margins[place.frame]);
        }
        // Turning by one icon's share of the frames is enough, since after it each icon stands
        // where its neighbour stood. Advance changes the ring, so the places at rest were taken
        // before this loop.
        for (int frame = 0; frame < ring.FramesPerTurn() / static_cast<int>(count); ++frame, ring.Advance())
            ASSERT_FALSE(qv::Overlap(ring.Places(wheel.Size(), fitting))) << count << " icons, frame " << frame;
        if (count == shipped) {
            // A difference of one pixel is allowed, as an odd remainder cannot be split evenly.
            EXPECT_NEAR(top - barBottom, foot - bottom, 1) << count << " icons: from " << top << " to " << bottom;
            std::vector<LONG> heights;
            std::ranges::transform(fitting, std::back_inserter(heights), &SIZE::cy);
            EXPECT_THAT(heights, ElementsAre(56, 72, 88, 104));
        }
        EXPECT_GE(fitting.front().cy, 48) << count << " icons";
        EXPECT_GE(fitting.size(), 2U) << count << " icons";
        EXPECT_GE(top, barBottom) << count << " icons";
        EXPECT_LE(bottom, foot) << count << " icons";
    }
}

/// The tick at which the countdown runs out, counting from 1; 0 when it does not within 100 ticks.
int TickThatEnds(qv::Countdown countdown, DWORD tickMs)
{
    for (int tick = 1; tick <= 100; ++tick) {
        if (countdown.Tick(tickMs))
            return tick;
    }
    return 0;
}

// Each of the home screen's timers ends at the tick that its own rule gives: the shutdown and the shelf's
// redraw once what is left is no more than a tick, the menu's focus at the second that reaches its time, the
// file manager's look for a started program once less than a tick is left.
TEST_F(DesktopParts, EachTimerEndsAtTheTickOfItsOwnRule)
{
    // Each wait is stored as a function so that it is built after the loop has set the row's
    // period. The shutdown rows fit a tick of 200 ms: 1000 ms takes five ticks and one millisecond
    // more takes a sixth. For the file manager, a wait of 2000 ms fits both rows: at 200 ms the
    // tenth tick finds exactly one tick left, which is not less, and the eleventh finds none; at
    // 300 ms the seventh finds 200 ms left.
    const struct {
        const char* timer;
        std::function<qv::Countdown()> wait;
        DWORD tickMs;
        int endsAt;
    } cases[] = {
        {"shutdown after 1000 ms", [] { return CQV_PowerOffDlg::ShutDownWait(1000); }, CQV_PowerOffDlg::kTickMs, 5},
        {"shutdown after 1001 ms", [] { return CQV_PowerOffDlg::ShutDownWait(1001); }, CQV_PowerOffDlg::kTickMs, 6},
        {"shutdown at once", [] { return CQV_PowerOffDlg::ShutDownWait(0); }, CQV_PowerOffDlg::kTickMs, 1},
        {"focus after 3 s", [] { return Timers::UnfocusWait(3000); }, 1000, 3},
        {"focus after 2.5 s", [] { return Timers::UnfocusWait(2500); }, 1000, 3},
        {"focus kept", [] { return Timers::UnfocusWait(0); }, 1000, 0},
        {"shelf, 200 ms period", [] { return CQV_DsktpBookListDlg::RedrawWait(); }, 200, 11},
        {"files, 200 ms period", [] { return CQV_FileMngDlg::ReturnWait(); }, 200, 11},
        {"files, 300 ms period", [] { return CQV_FileMngDlg::ReturnWait(); }, 300, 7},
    };
    for (const auto& c : cases) {
        // Must come before c.wait() is called on the next line.
        g_AppConfig.UI_UPDATE_TIME = c.tickMs;
        EXPECT_EQ(TickThatEnds(c.wait(), c.tickMs), c.endsAt) << c.timer;
    }
}

TEST_F(DesktopParts, AListSkipsBrokenEntriesAndNamesNoProgramOutsideTheSystemVolume)
{
    CQV_IniW ini;
    ASSERT_TRUE(ini.Create(CQV_Pub::GetAppPath(SYS_GAME_DIR, u"GameList.ini")));
    // A relative path starts from the games' directory and may climb with either kind of slash, as
    // long as it ends on the system volume. A path that leaves it, directly or by way of "..",
    // gives an empty result.
    const std::pair<std::u16string, std::u16string> paths[] = {
        {u"Near.exe", u"\\HideNand\\Sys\\App\\Game\\Near.exe"},
        {u"../Up.exe", u"\\HideNand\\Sys\\App\\Up.exe"},
        {u"\\NandFlash\\Far.exe", u""},
        {u"\\HideNand\\..\\NandFlash\\Far.exe", u""},
        {u"..\\..\\..\\..\\..\\NandFlash\\Far.exe", u""},
    };
    for (int id = 2000; const auto& [given, expected] : paths) {
        const std::string name = std::to_string(id++);
        ini.WriteText("APP_LIST", name, name);
        ini.WriteNum("APP_TYPE", name, 3);
        ini.WriteText("APP_PATH", name, given);
    }
    // This entry has a name but no type, and 2101 below has no section entry at all.
    ini.WriteText("APP_LIST", "2100", "Untyped");
    // The 8 is the number of ids that follow. The first three are to be skipped, which leaves the
    // five with paths, 2000 to 2004.
    ini.WriteNum("APP_LIST", "APP_ID_LIST", 8, 2100, 2101, APP_ID_CORE, 2000, 2001, 2002, 2003, 2004);
    ASSERT_TRUE(ini.Save());

    ProgramList list;
    ASSERT_TRUE(list.Open(APP_ID_GAME));
    const auto entries = list.Entries();
    // A program with a refused path still counts as an entry; just its path is empty. The entries
    // keep the order of the list, so the index also finds the expected path.
    ASSERT_EQ(entries.size(), std::size(paths));
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(list.ProgramPath(entries[i]), paths[i].second) << i;
}

TEST_F(DesktopParts, AnAlarmRingsOnceInItsMinuteAndOnItsDays)
{
    // The hour stands from bit 8 and the minute below it: 7 << 8 | 30 is 0x71E.
    constexpr DWORD kHalfPastSeven = qv::AlarmWord::kOn | 7 << 8 | 30;
    // The weekdays follow Sunday's bit in the order of wDayOfWeek, so Monday is one bit higher.
    constexpr DWORD kMondays = 1 << (qv::AlarmWord::kSundayBit + 1);
    // The members are in the order in which a row reads, not the tightest one.
    const struct { // NOLINT(clang-analyzer-optin.performance.Padding)
        DWORD alarm;
        WORD dayOfWeek;
        std::vector<WORD> minutes;
        std::size_t rings;
        bool staysOn;
    } cases[] = {
        {kHalfPastSeven | kMondays, 1, {29, 30, 30, 31}, 1, true},
        {kHalfPastSeven | kMondays, 2, {29, 30, 31}, 0, true},
        {kHalfPastSeven | qv::AlarmWord::kOnce, 2, {29, 30}, 1, false},
        {kHalfPastSeven | kMondays, 1, {31, 31}, 1, true}, // it has switched the device on
        {kHalfPastSeven | kMondays, 1, {32}, 0, true},
    };
    qv::Listener front;
    for (const auto& c : cases) {
        // A new schedule for each row has no memory of the ring before it, while the listener is
        // shared and is emptied by Asked.
        DialogRequests requests;
        Schedule schedule(requests);
        g_PubSetting.ALARM[0] = c.alarm;
        for (const WORD minute : c.minutes)
            schedule.Check({.wDayOfWeek = c.dayOfWeek, .wHour = 7, .wMinute = minute});
        // The pointer difference gives the number of the row.
        EXPECT_EQ(Asked(front, PUB_DLG_ALARM).size(), c.rings) << &c - cases;
        EXPECT_EQ(qv::AlarmWord{g_PubSetting.ALARM[0]}.IsOn(), c.staysOn) << &c - cases;
    }
}

TEST_F(DesktopParts, AnAlarmRingsInItsMinuteOfTheNextDayThoughNoLookFellInBetween)
{
    // 0x7F sets the bits of all seven days.
    constexpr DWORD kEveryDayAtHalfPastSeven = qv::AlarmWord::kOn | 0x7F << qv::AlarmWord::kSundayBit | 7 << 8 | 30;
    qv::Listener front;
    DialogRequests requests;
    Schedule schedule(requests);
    g_PubSetting.ALARM[0] = kEveryDayAtHalfPastSeven;
    // A Monday and a Tuesday.
    for (const WORD day : {8, 9}) {
        // The 8th and 9th of February 2027 give weekdays 1 and 2. Hour and minute are the same in
        // both looks, so just the date tells the second ring from a repeat of the first.
        const WORD weekday = day - 7;
        schedule.Check({.wYear = 2027, .wMonth = 2, .wDayOfWeek = weekday, .wDay = day, .wHour = 7, .wMinute = 30});
    }
    EXPECT_EQ(Asked(front, PUB_DLG_ALARM).size(), 2u);
}

TEST_F(DesktopParts, AStartingDesktopWakesTheDeviceForTheAlarmThatIsSet)
{
    // As after a cold start, which forgets every wake-up.
    g_PubSetting.ALARM[0] = 0x3E0700;
    Schedule::ProgramWakeUp();
    EXPECT_FALSE(qv::platform::PendingWakeUp());

    g_PubSetting.ALARM[0] |= qv::AlarmWord::kOn;
    Schedule::ProgramWakeUp();
    const auto wakeUp = qv::platform::PendingWakeUp();
    ASSERT_TRUE(wakeUp);
    EXPECT_EQ(wakeUp->wHour, 7);
    EXPECT_EQ(wakeUp->wMinute, 0);
    // The day depends on the clock when the test runs, so any weekday from Monday to Friday is
    // right.
    EXPECT_GE(wakeUp->wDayOfWeek, 1);
    EXPECT_LE(wakeUp->wDayOfWeek, 5);
}

TEST_F(DesktopParts, ARecordingStartsInItsMinuteAndIsDroppedAfterIt)
{
    qv::Listener recorder(u"CQV_AvInDlg");
    DialogRequests requests;
    Schedule schedule(requests);
    // The first word has the year from bit 16, the month from bit 8 and the day below, with the
    // top bit set as well; the second has the hour and the minute. Together they say 14 March
    // 2027, 20:15.
    g_PubSetting.AVIN_REC_TIME = {1u << 31 | 2027 << 16 | 3 << 8 | 14, 20 << 8 | 15};
    const auto startsAt = [&](WORD day, WORD minute) {
        schedule.Check({.wYear = 2027, .wMonth = 3, .wDay = day, .wHour = 20, .wMinute = minute});
        // Any message to the recorder's window counts as a start, and Take clears it for the next
        // look.
        return !recorder.Take().empty();
    };
    // The day before has a later minute and the day after an earlier one, so comparing the time of
    // day without the date would go wrong on both.
    EXPECT_FALSE(startsAt(13, 16));
    EXPECT_TRUE(startsAt(14, 15));
    EXPECT_FALSE(startsAt(15, 14));
    EXPECT_FALSE(IsAvInRecordingScheduled());
}

TEST_F(DesktopParts, ADialogIsAskedForEveryFiveSecondsUntilItIsAnswered)
{
    qv::Listener front;
    DialogRequests requests;
    // This already asks once, so the count is 1 before the fifth second. Seconds 5 and 10 bring it
    // to 3, and forgetting the dialog at second 14 stops the request due at 15.
    requests.Send(PUB_DLG_USB_ATTACH, 1);
    std::size_t asked = 0;
    for (int second = 1; second <= 30; ++second) {
        requests.OnSecond();
        asked += Asked(front, PUB_DLG_USB_ATTACH).size();
        if (second == 4 || second == 5) {
            EXPECT_EQ(asked, second == 4 ? 1u : 2u) << "asked again at the fifth second, not before";
        }
        if (second == 14)
            requests.Forget(PUB_DLG_USB_ATTACH);
    }
    EXPECT_EQ(asked, 3u);
}

TEST_F(DesktopParts, AWeakBatteryFirstWarnsOfTheUsbDiskAndThenSwitchesItOff)
{
    qv::Listener front;
    DialogRequests requests;
    BatteryWatch battery(requests);
    // With a delay of 10 seconds, the 30 seconds below give three warnings.
    g_AppConfig.BAT_LOW_MSG_DELAY = {10, 0};
    CQV_DeviceAPI::SetExtStorageState(EXT_STORAGE_USB_DISK, EXT_STORAGE_MOUNTED);

    device.Set("battery", "18");
    for (int second = 0; second < 30; ++second)
        battery.OnSecond();
    EXPECT_THAT(Asked(front, PUB_DLG_TOP_NOTICE), ElementsAre(kUDiskBatLow, kUDiskBatLow, kUDiskBatLow));

    device.Set("battery", "8");
    // Asks for a check at once, without waiting for the next second's turn.
    battery.CheckBattery(true);
    EXPECT_THAT(Asked(front, PUB_DLG_TOP_MSG_BOX), ElementsAre(kUDiskDisconnectBatLow));
}

TEST_F(DesktopParts, AChargeRisesThroughTheLitLevelsAndNeverShowsTheEmptyBattery)
{
    qv::Listener front;
    DialogRequests requests;
    BatteryWatch battery(requests);
    device.Set("battery", "50");
    device.Set("charger", "in");
    CQV_DeviceAPI::SetAdaptAttach(true);
    const DWORD top = g_pCoreUI->TOPBAR.MAX_VALUE[TOPBAR_BATTERY];

    std::vector<DWORD> shown;
    // Three times as many seconds as there are levels gives the picture time to reach the top
    // level.
    for (int second = 0; second < 3 * static_cast<int>(top); ++second) {
        battery.OnSecond();
        for (const auto& heard : front.Take()) {
            if (heard.message != WM_PUB_TOPBAR_UPDATE || heard.wParam != TOPBAR_BATTERY)
                continue;
            // The message is applied as a receiving program would do it, so the value checked is
            // the one the top bar would show.
            CQV_TopBar::HandleUpdate(heard.wParam, heard.lParam);
            shown.push_back(CQV_TopBar::GetValue(TOPBAR_BATTERY));
        }
    }
    // Each also matches an empty list, so without this the range check would pass when nothing was
    // shown.
    ASSERT_FALSE(shown.empty());
    EXPECT_THAT(shown, testing::Each(testing::AllOf(testing::Ge(1u), testing::Le(top))));
    EXPECT_THAT(shown, testing::Contains(1u));
    EXPECT_THAT(shown, testing::Contains(top));
}

TEST_F(DesktopParts, EveryFileListHearsOfACardEvenWhenAProgramHasSeenItFirst)
{
    // Two windows of the same class, so a message that goes to just the first one found is not
    // enough.
    qv::Listener reader(u"CQV_EBookListDlg");
    qv::Listener shelf(u"CQV_EBookListDlg");
    // Kept across both rounds, since the removal has to be seen as a change from the inserted
    // state of the first.
    DiskWatch disks;
    for (const bool inserted : {true, false}) {
        device.Set("card", inserted ? "in" : "out");
        CQV_DeviceAPI::SetExtStorageState(EXT_STORAGE_SD_CARD, inserted);
        // Plays the program that looks at the disks before the home screen does.
        CQV_FileManage().Load(u"\\*.*", FILE_TYPE_ALL, FILE_SORT_NONE);
        const std::string_view change = inserted ? "SD: 0 ==> 1" : "SD: 1 ==> 0";
        const int logged = device.LogCount(change);
        disks.Watch(EXT_STORAGE_SD_CARD, 10);
        disks.CheckDiskList();
        // The log tells the change that the home screen saw, not the count that the program left.
        EXPECT_GT(device.LogCount(change), logged);

        const qv::Listener::Heard news{WM_PUB_EXT_STORAGE_ATTACH, inserted, EXT_STORAGE_SD_CARD};
        EXPECT_THAT(reader.Take(), ElementsAre(news));
        EXPECT_THAT(shelf.Take(), ElementsAre(news));
        // The e-book list is to open on the card once it is in, and this request is withdrawn when
        // the card goes.
        EXPECT_EQ(g_AppSharedData.EXT_LIST_VALUES[RESET_LAST_DIR_EBOOK],
                  inserted ? RESET_LAST_DIR_TO_SD_CARD : RESET_LAST_DIR_NONE);
    }
}

TEST_F(DesktopParts, EveryReaderHearsOfEachDiskThatComesOrGoes)
{
    qv::Listener pdf(u"CQV_PdfReaderDlg", SW_HIDE);
    qv::Listener epub(u"CQV_EPubListDlg", SW_HIDE);
    std::vector<qv::Listener::Heard> pdfNews;
    std::vector<qv::Listener::Heard> epubNews;
    // Take empties the window on each try, so the news is gathered in a list that outlives the
    // wait, and other messages are left out.
    const auto collect = [](qv::Listener& window, std::vector<qv::Listener::Heard>& news) {
        for (const auto& heard : window.Take()) {
            if (heard.message == WM_PUB_EXT_STORAGE_ATTACH)
                news.push_back(heard);
        }
    };
    device.Launch("\\HideNand\\Sys\\App\\QV_Main.exe");
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    ASSERT_TRUE(device.WaitIdle());

    const std::vector<qv::Listener::Heard> expected = {{WM_PUB_EXT_STORAGE_ATTACH, 1, EXT_STORAGE_SD_CARD},
                                                       {WM_PUB_EXT_STORAGE_ATTACH, 0, EXT_STORAGE_SD_CARD},
                                                       {WM_PUB_EXT_STORAGE_ATTACH, 1, EXT_STORAGE_USB_DISK},
                                                       {WM_PUB_EXT_STORAGE_ATTACH, 0, EXT_STORAGE_USB_DISK}};
    for (const auto& [name, value] :
         {std::pair{"card", "in"}, {"card", "out"}, {"usb-disk", "in"}, {"usb-disk", "out"}}) {
        const std::size_t heardBefore = pdfNews.size();
        device.Set(name, value);
        // Both readers must have heard of one change before the next is made; otherwise a disk
        // could come and go between two looks.
        ASSERT_TRUE(device.WaitUntil([&] {
            collect(pdf, pdfNews);
            collect(epub, epubNews);
            return pdfNews.size() > heardBefore && epubNews.size() > heardBefore;
        })) << name
            << ' ' << value;
    }
    // Comparing the whole lists checks the order too, and that no change was told twice along the
    // way.
    EXPECT_EQ(pdfNews, expected);
    EXPECT_EQ(epubNews, expected);
}

TEST_F(DesktopParts, TheMiniPlayerStaysOverTheClockAndGoesWithTheMusic)
{
    constexpr POINT kOverClock{120, 160};
    device.Launch("\\HideNand\\Sys\\App\\QV_Main.exe");
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    const qv::Listener player(u"CQV_AudioPlayerDlg", SW_HIDE);
    // The player publishes the whole path; the bar names the song by its file name alone.
    g_AppSharedData.BKPLAY_FILE = u"\\NandFlash\\Music\\Nocturne.mp3";
    g_AppSharedData.BKPLAY_STATE = APP_SHARED_DATA::kPlaying;
    ASSERT_TRUE(device.WaitText("Nocturne.mp3"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(testing::HasSubstr("NandFlash"))));
    device.Drag({100, 340}, kOverClock);
    ASSERT_TRUE(device.WaitLog("Apply OSD_DRAG(1)"));
    ASSERT_TRUE(device.WaitIdle());

    // Forgets what was drawn so far, so the waits below can be met just by a new drawing. The
    // changed date makes the clock redraw, and the song's name has to be drawn again with it.
    device.ForgetTexts();
    device.Set("clock", "2031-05-06 12:00:00");
    ASSERT_TRUE(device.WaitText("2031-05-06"));
    EXPECT_TRUE(device.WaitText("Nocturne.mp3"));

    device.ForgetTexts();
    // Once the music is idle the player gives way, and the storage line is drawn again.
    g_AppSharedData.BKPLAY_STATE = MEDIA_PLAYER_IDLE;
    EXPECT_TRUE(device.WaitText("Storage"));
}

TEST_F(DesktopParts, TheHomeScreenWritesTheStoragesSizesAsEveryOtherScreenDoes)
{
    device.Set("flash-capacity", "8G");
    device.Launch("\\HideNand\\Sys\\App\\QV_Main.exe");
    ASSERT_TRUE(device.WaitText("Storage"));
    ASSERT_TRUE(device.WaitIdle());
    // 8ULL << 30 is 8,589,934,592 bytes. The expected text comes from the shared conversion, so
    // the home screen is held to the same form.
    const std::string total = qv::ToUtf8(CQV_FileManage::ConvertFileSizeToString(8ULL << 30));
    EXPECT_EQ(total, "8.00 GB");
    // What is used is a few files: bytes, kilobytes or megabytes, but written in the same form.
    EXPECT_THAT(device.Texts(), testing::Contains(testing::MatchesRegex("[0-9]+(\\.[0-9][0-9])? [KMG]?B/" + total)));
}

TEST_F(DesktopParts, AnEmptyListOfTheUsersProgramsShowsItsPictureOverWhatToDo)
{
    StartFromHome(APP_ID_USERAPP);
    ASSERT_TRUE(device.WaitText("No apps yet"));
    ASSERT_TRUE(device.WaitIdle());
    // Above the line, in the middle, and nowhere beside it.
    const COLORREF ground = device.Pixel(100, 230);
    int inked = 0;
    // A grid of 12 rows and 20 columns gives 240 samples around the middle, of which more than 10
    // must differ from the background.
    for (int y = 200; y < 248; y += 4) {
        for (int x = 360; x < 440; x += 4)
            inked += device.Pixel(x, y) != ground ? 1 : 0;
    }
    EXPECT_GT(inked, 10);
}

TEST_F(DesktopParts, HoldingTheMiniPlayersNextButtonSeeksWithoutTheHomeMenu)
{
    qv::Listener player(u"CQV_AudioPlayerDlg", SW_HIDE);
    g_AppSharedData.BKPLAY_FILE = u"Nocturne.mp3";
    g_AppSharedData.BKPLAY_STATE = APP_SHARED_DATA::kPlaying;
    g_AppSharedData.BKPLAY_LEN = 200'000;
    device.Launch("\\HideNand\\Sys\\App\\QV_Main.exe");
    ASSERT_TRUE(device.WaitText("Nocturne.mp3"));
    ASSERT_TRUE(device.WaitIdle());

    // The third number holds the touch for 2500 ms, long enough for the home screen's own menu to
    // open if the button did not take the press.
    device.Tap(286, 376, 2500);
    ASSERT_TRUE(device.WaitIdle());
    // Taken once into a list, because a second Take would no longer find the messages for the
    // other check.
    const std::vector<qv::Listener::Heard> heard = player.Take();
    EXPECT_THAT(heard, testing::Contains(qv::Listener::Heard{WM_PUB_BKGND_PLAY_FORWARD, 2, 0}));
    EXPECT_THAT(heard, testing::Contains(qv::Listener::Heard{WM_PUB_BKGND_PLAY_FORWARD, 1, 0}));
    EXPECT_EQ(FindWindow(u"CQV_PopMenuDlg"), 0u);
}

TEST_F(DesktopParts, TheRunningDesktopShowsBackgroundMusicAndTicksForTheProgramInFront)
{
    qv::Listener player(u"CQV_AudioPlayerDlg", SW_HIDE);
    g_AppSharedData.BKPLAY_FILE = u"Nocturne.mp3";
    g_AppSharedData.BKPLAY_STATE = APP_SHARED_DATA::kPlaying;
    g_AppSharedData.BKPLAY_LEN = 200'000;
    const auto hears = [&](qv::Listener& window, UINT message) {
        // Each try empties the window, so messages of other kinds heard up to then are lost to
        // later checks.
        return device.WaitUntil(
            [&] { return std::ranges::count(window.Take(), message, &qv::Listener::Heard::message); });
    };

    device.Launch("\\HideNand\\Sys\\App\\QV_Main.exe");
    ASSERT_TRUE(device.WaitText("Nocturne.mp3"));
    // 75,000 ms is 1:15 and the length of 200,000 ms is 3:20.
    g_AppSharedData.BKPLAY_POS = 75'000;
    ASSERT_TRUE(device.WaitText("01:15 / 03:20"));
    device.Tap(242, 376);
    EXPECT_TRUE(hears(player, WM_PUB_BKGND_PLAY_TOGGLE));

    qv::Listener front;
    EXPECT_TRUE(hears(front, WM_PUB_SYS_STATE_STEP));
    // The touch begins after the step message has been heard, and the check for a long press is
    // what the desktop then sends to the window in front.
    CQV_Gesture::AddTouchDownPoint({400, 240}, GetTickCount());
    EXPECT_TRUE(hears(front, WM_PUB_LONGPRESS_CHECK));
}

// The music player keeps its files open, so while it plays the file manager's buttons that change files are
// greyed and a tap on one says nothing; they come back when the music stops.
TEST_F(DesktopParts, TheFileManagersChangingButtonsAreGreyedWhileMusicPlays)
{
    const auto& kButtons = qv::filemng_test::kChangingButtons;
    const auto bright = [&](POINT centre) { return qv::filemng_test::BrightPixels(device, centre) > 0; };
    device.Put("NandFlash/A/song.txt", "la");
    // Set before the file manager starts, so its buttons are grey from their first drawing.
    CQV_TopBar::SetValue(TOPBAR_MUSIC_PLAYING, 1);
    StartFromHome(APP_ID_FILMNG);
    ASSERT_TRUE(device.WaitWindow("CQV_FileMngDlg"));
    ASSERT_TRUE(device.WaitIdle());
    // Opens the folder A, the place where song.txt is listed.
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("song.txt"));
    ASSERT_TRUE(device.WaitIdle());
    for (const auto& button : kButtons)
        EXPECT_FALSE(bright(button.centre)) << button.name << " while music plays";
    device.ForgetTexts();
    for (const auto& button : kButtons) {
        device.Tap(button.centre.x, button.centre.y);
        // A missing message cannot be waited for, so each tap has to be fully handled before the
        // texts are searched.
        ASSERT_TRUE(device.WaitIdle());
    }
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains(testing::HasSubstr("failed"))));

    CQV_TopBar::SetValue(TOPBAR_MUSIC_PLAYING, 0);
    // The running file manager needs a moment to notice that the music has stopped, hence a wait
    // and not a single look.
    for (const auto& button : kButtons)
        EXPECT_TRUE(device.WaitUntil([&] { return bright(button.centre); })) << button.name << " once it stops";
}

} // namespace
