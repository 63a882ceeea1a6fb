// The home screen of a running device, as its user meets it.
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/messages.h"
#include "desktop/messages.h"
#include "host/simulator/fixture/desktop_page.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <regex>

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kHome = "CQV_DsktpDlg";
constexpr std::string_view kSettingsFile = "HideNand/Sys/Set/MainSet.ini";
// The first row of the page that SetUp pins has its icons 152 apart, at x 400, 552 and 704, and
// the second begins 168 lower. Books, files and tools are the first, third and fourth programs
// there. Another order or layout would make the taps hit something else.
constexpr POINT kBooks{400, 140};
constexpr POINT kFiles{704, 140};
constexpr POINT kTools{400, 308};
constexpr POINT kFreeSpace{560, 450};

class Home : public testing::Test {
protected:
    /// The page of six that the places below are those of.
    void SetUp() override
    {
        qv::PinDesktopPage(
            device, {APP_ID_EBOOK, APP_ID_NOTEBOOK, APP_ID_FILMNG, APP_ID_TOOLBX, APP_ID_USERAPP, APP_ID_SYSMNG});
    }

    void SetLayout(const std::string& key, const std::string& value)
    {
        constexpr std::string_view kFile = "HideNand/Sys/UI/Dark/MainUI.ini";
        qv::SetIniValue(device, kFile, key, value);
    }

    void Boot()
    {
        device.Start();
        ASSERT_TRUE(AtHome());
    }

    // A window that did not come gives its own result; only when it is there is the idle state
    // waited for, so the failure tells which of the two was missing.
    testing::AssertionResult AtHome()
    {
        const auto shown = device.WaitWindow(kHome);
        return shown ? device.WaitIdle() : shown;
    }

    /// Shows that the desktop takes input.
    void OpenTools()
    {
        ASSERT_TRUE(AtHome());
        device.Tap(kTools.x, kTools.y);
        ASSERT_TRUE(device.WaitWindow("CQV_AppListDlg"));
        ASSERT_TRUE(device.WaitIdle());
    }

    void Keys(std::initializer_list<std::string_view> keys)
    {
        for (const std::string_view key : keys) {
            device.Key(key);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    // Earlier lifts leave their lines in the log, so it is the place of the last one that must
    // change: from none to some position the first time, then to a later one. The pen stays down
    // afterwards, and the caller has to move it and lift it.
    void Lift(POINT icon)
    {
        const auto lifts = [&] { return device.Log().rfind("OnTouchLongPress"); };
        const auto before = lifts();
        device.Pen("down", icon.x, icon.y);
        ASSERT_TRUE(device.WaitUntil([&] { return lifts() != before; }));
    }

    /// Of an icon's square, beside its glyph.
    COLORREF ColorOf(POINT icon) { return device.Pixel(icon.x - 36, icon.y); }

    qv::Device device{{.start = false}};
};

// A reader started by hand as the device switches on may come to the front while the desktop readies
// itself, or after. The first order is the one that matters here: the desktop is held at the end of
// its start while the reader starts and comes to the front.
TEST(HomeBehind, AProgramInFrontOfADesktopThatCameUpBehindItKeepsItsInput)
{
    constexpr std::string_view kDesktopReady = "CQV_DsktpDlg OnInitDialog OK";
    // The desktop stops as soon as it logs this line and goes on when "hold-at-log" is set to
    // "none". In between, the reader gets the time to start and come to the front, which makes the
    // order certain.
    qv::Device device({.hardware = {{"hold-at-log", std::string(kDesktopReady)}}, .start = false});
    device.Put("NandFlash/Books/a.txt", "Call me later.");
    device.Start();
    ASSERT_TRUE(device.WaitLog(kDesktopReady));
    device.Launch("HideNand/Sys/App/QV_EBook.exe");
    const auto readerInFront = [&] {
        const auto windows = device.Windows();
        const auto shown = std::ranges::find_if(windows, [](const auto& window) { return window.shown; });
        return shown != windows.end() && shown->program == "QV_EBook.exe";
    };
    ASSERT_TRUE(device.WaitUntil(readerInFront));
    ASSERT_TRUE(device.WaitIdle());
    device.Set("hold-at-log", "none");
    ASSERT_TRUE(device.WaitIdle());
    ASSERT_TRUE(readerInFront());

    const std::size_t logged = device.Log().size();
    device.Key("down");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Log().substr(logged), Not(HasSubstr("is disabled!")));
}

TEST_F(Home, StartsAToolAndComesBackWholeThoughMemoryIsShort)
{
    Boot();
    const COLORREF books = ColorOf(kBooks);
    // So little memory makes the desktop give up its own before the tool runs, which the log line
    // confirms. What it gave up has to be there again afterwards, hence the comparison of the
    // icon's colour.
    device.Set("free-memory", "8M");
    OpenTools();
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("After FreeDsktpMemory(Full)"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("End App"));
    device.Key("exit");
    ASSERT_TRUE(AtHome());
    EXPECT_EQ(ColorOf(kBooks), books);
    OpenTools();
    EXPECT_THAT(device.Log(), Not(HasSubstr("---ASSERT---")));
}

TEST_F(Home, EveryToolOnTheListStandsOnASquareOfItsOwnColour)
{
    // The list's grid in the shipped layout: five squares a row, 150 apart, the rows 176 apart.
    constexpr int kColumns = 5;
    constexpr int kRows = 2;
    constexpr POINT kFirst{100, 148};
    constexpr SIZE kPitch{150, 176};
    constexpr std::size_t kShippedTools = 9;
    Boot();
    OpenTools();
    const COLORREF ground = device.Pixel(kFreeSpace.x, kFreeSpace.y);
    std::vector<COLORREF> squares;
    // Cell 7, for example, is in column 2 of row 1, so its middle is at 100 + 2 * 150 = 400 and
    // 148 + 176 = 324; ColorOf looks 36 to the left of that.
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        const COLORREF square =
            ColorOf({kFirst.x + cell % kColumns * kPitch.cx, kFirst.y + cell / kColumns * kPitch.cy});
        // The first square in the colour of the ground ends the list. Ten cells can be looked at
        // for nine tools, so the last one should be bare; a tool drawn in the ground's colour
        // would end the loop early and fail the count.
        if (square == ground)
            break;
        EXPECT_THAT(squares, Not(testing::Contains(square))) << "the square of tool " << cell;
        squares.push_back(square);
    }
    EXPECT_EQ(squares.size(), kShippedTools);
}

TEST_F(Home, StaysUsableWhenAProgramIsUnknownOrMissingOrEndsAtOnce)
{
    Boot();
    // Three ways to fail, each with its own trace: an unknown number is logged, a program that is
    // not there brings a box to answer, and the desktop itself, started a second time, ends at
    // once.
    device.Post(kHome, WM_DSKTP_RUN_APP, 50);
    ASSERT_TRUE(device.WaitLog("Running app 50 failed!"));

    device.Post(kHome, WM_DSKTP_RUN_APP, APP_ID_DTVPLY);
    ASSERT_TRUE(device.WaitText("could not be started"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(AtHome());

    device.Post(kHome, WM_DSKTP_RUN_APP, APP_ID_MAIN);
    ASSERT_TRUE(device.WaitLog("already has been run"));
    ASSERT_TRUE(device.WaitLog("End App"));
    OpenTools();
}

TEST_F(Home, ADeviceMadeForOneProgramGoesBackToItWheneverItEnds)
{
    constexpr std::string_view kConfig = "HideNand/Sys/UI/Dark/Config.ini";
    // As in the other lists of the layout, the first number says how many follow: here one
    // program, the tools.
    qv::SetIniValue(device, kConfig, "APP_ID_LIST_00", "1, " + std::to_string(APP_ID_TOOLBX));
    // Counts the starts in the log, because after the first its line is there for good and finding
    // it would prove nothing.
    const auto starts = [&] {
        const std::string log = device.Log();
        const std::string start = qv::Format("OnRunApp: %d 1!", APP_ID_TOOLBX);
        int count = 0;
        for (auto at = log.find(start); at != std::string::npos; at = log.find(start, at + 1))
            ++count;
        return count;
    };
    device.Start();
    for (int time = 1; time <= 2; ++time) {
        ASSERT_TRUE(device.WaitUntil([&] { return starts() == time; }));
        ASSERT_TRUE(device.WaitWindow("CQV_AppListDlg"));
        ASSERT_TRUE(device.WaitIdle());
        device.Key("exit");
    }
    EXPECT_THAT(device.Log(), Not(HasSubstr("---ASSERT---")));
}

TEST_F(Home, ADraggedIconKeepsItsNewPlaceAfterAPowerCutAndAKeyPutsItBack)
{
    Boot();
    const COLORREF books = ColorOf(kBooks);
    // The key ends the drag while the pen is still down, so lifting it over the tools must neither
    // move the icon nor open them.
    Lift(kBooks);
    device.Pen("move", kTools.x, kTools.y);
    device.Key("exit");
    ASSERT_TRUE(device.WaitLog("Cancel OSD_DRAG(3)"));
    device.Pen("up", kTools.x, kTools.y);
    ASSERT_TRUE(AtHome());
    EXPECT_EQ(ColorOf(kBooks), books);

    Lift(kBooks);
    device.Pen("move", kFiles.x, kFiles.y);
    device.Pen("up", kFiles.x, kFiles.y);
    // Books, 10, leaves the first place and goes in at the third, and the two between move up:
    // 10,17,9 becomes 17,9,10, not an exchange of two. Waiting for this also makes sure that the
    // order is stored before the power goes.
    ASSERT_TRUE(device.WaitUntil([&] { return device.Read(kSettingsFile).find(",17,9,10,") != std::string::npos; }));
    EXPECT_THAT(device.Log(), Not(HasSubstr("OnRunApp")));
    device.Stop();
    Boot();
    EXPECT_EQ(ColorOf(kFiles), books);
}

// The save of a new order counted once, then made with each of its storage operations failing in turn
// (a write also storing only half): the file holds the order before or the new one whole, the user is
// told once exactly when it holds the one before, and with the fault gone the next move is kept.
TEST_F(Home, AnOrderThatTheStorageWillNotKeepIsToldOnceAndTheFileStaysWhole)
{
    constexpr std::string_view kNotSaved = "The new order of the programs could not be saved.";
    // Goes behind each fault, so only what the main program does in the settings folder is counted
    // or made to fail. With "count" nothing fails.
    const std::string filter = " in QV_Main.exe under \\HideNand\\Sys\\Set\\";
    Boot();
    // Each move turns the first three programs round by one. What the file holds for each of the three
    // orders, once a move has saved it; which of them is shown.
    std::array<std::string, 3> saved;
    int shown = 0;
    std::string counted;
    int refused = 0;
    const auto swap = [&](const std::string& fault) {
        const std::string before = device.Read(kSettingsFile);
        device.Set("storage-fault", fault + filter);
        Lift(kBooks);
        device.Pen("move", kFiles.x, kFiles.y);
        device.ForgetTexts();
        device.Pen("up", kFiles.x, kFiles.y);
        ASSERT_TRUE(device.WaitLog("DRAG_MENU_ICON"));
        ASSERT_TRUE(device.WaitIdle());
        const bool told = std::ranges::any_of(
            device.Texts(), [&](const std::string& text) { return text.find(kNotSaved) != std::string::npos; });
        counted = device.Get("storage-operations");
        device.Set("storage-fault", "none");
        // The screen takes the new order even when the file does not, so this moves on after a
        // refused save too. The orders repeat after three moves: 0, 1, 2, 0.
        shown = (shown + 1) % 3;
        const std::string after = device.Read(kSettingsFile);
        // A refused save must leave the file as it was. Without a refusal, the first save of an
        // order is remembered and each later one has to equal it byte for byte, which a
        // half-stored file would not.
        if (told) {
            EXPECT_EQ(after, before) << "told, after " << fault;
            ++refused;
            Keys({"ok"});
            EXPECT_THAT(device.Texts(), Not(testing::Contains(HasSubstr(kNotSaved)))) << "told again";
        } else if (saved[shown].empty()) {
            saved[shown] = after;
        } else {
            EXPECT_EQ(after, saved[shown]) << "not told, after " << fault << " (" << counted << ")";
        }
        ASSERT_TRUE(AtHome());
    };
    for (int order = 0; order < 3; ++order)
        swap("count");
    std::printf("the order's save: %s\n", counted.c_str());

    const std::regex kind("([a-z-]+) ([0-9]+)");
    std::vector<std::string> faults;
    // A count such as "write 2" becomes four faults: write 1 and write 2, each also with a short
    // write. Other kinds give one fault for each number.
    for (std::sregex_iterator at(counted.begin(), counted.end(), kind), end; at != end; ++at) {
        for (int n = 1; n <= std::stoi((*at)[2]); ++n) {
            faults.push_back(qv::Format("%s %d", (*at)[1].str(), n));
            if ((*at)[1] == "write")
                faults.push_back(faults.back() + " short-write");
        }
    }
    ASSERT_FALSE(faults.empty());
    for (const std::string& fault : faults) {
        swap(fault);
        // An ASSERT inside `swap` leaves only the lambda, so a failure there has to be looked for
        // here to end the test.
        ASSERT_FALSE(HasFatalFailure()) << fault;
    }
    swap("count");
    EXPECT_EQ(device.Read(kSettingsFile), saved[shown]);
    std::printf("%zu faults tried in the order's save; %d told it was not saved\n", faults.size(), refused);
}

TEST_F(Home, TheListAndTheZoomBarLiftAnIconAndKeepItsNewPlace)
{
    constexpr std::string_view kPage = "6,10,17,9,14,20,15";
    // On the list, y 107 is the middle of row 0 (80 to 134) and y 215 that of row 2 (188 to 242),
    // so the first program goes to the third place: 10,17,9 becomes 17,9,10.
    const struct {
        int style;
        POINT from, to;
        std::string_view order; ///< empty where the place depends on how far the bar has scrolled
    } cases[] = {
        // The list of the dark skin: rows of 54 from y 80, across x 336 to 768.
        {1, {552, 107}, {552, 215}, "6,17,9,10,14,20,15"},
        // A press makes the bar grow about the icon, which may leave the pen beside it.
        {2, {400, 432}, {700, 432}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        device.Put(kSettingsFile, qv::Format("[APP_SETTING]\nDSKTP_STYLE_ID=%d\n[APP_LIST]\nAPP_PAGE_NUM=1\n"
                                             "APP_ID_LIST_00=%s\n",
                                             c.style, kPage));
        Boot();
        Lift(c.from);
        ASSERT_TRUE(device.WaitIdle());
        device.Pen("move", c.to.x, c.to.y);
        device.Pen("up", c.to.x, c.to.y);
        ASSERT_TRUE(device.WaitLog("DRAG_MENU_ICON"));
        const auto saved = [&] {
            // 15 is the length of "APP_ID_LIST_00=". Moving a program changes no number, only the
            // order, so the new value is as long as kPage.
            const std::string file = device.Read(kSettingsFile);
            const auto at = file.find("APP_ID_LIST_00=");
            return at == std::string::npos ? std::string{} : file.substr(at + 15, kPage.size());
        };
        ASSERT_TRUE(device.WaitUntil([&] { return !saved().empty() && saved() != kPage; }));
        if (!c.order.empty()) {
            EXPECT_EQ(saved(), c.order);
        }
        EXPECT_THAT(device.Log(), Not(HasSubstr("CQV_OsdDrag::InitOsd")));
        EXPECT_THAT(device.Texts(), Not(testing::Contains("Standby"))) << "no pop-up menu";
        const std::string order = saved();
        device.Stop();
        Boot();
        EXPECT_EQ(saved(), order);
        device.Stop();
    }
}

TEST_F(Home, EveryStyleStartsWhatItShows)
{
    SetLayout("ID_LIST", "6,0,4,1,2,3,5");
    // Program 14, the tools, is the fourth of the usual page, so three steps reach it from the
    // first. Style 4 has the same program in each of three places, so wherever the wheel stops,
    // the tools open.
    const struct {
        int style;
        std::initializer_list<std::string_view> keys;
        const char* title;
        // A page of its own, so that the keys do not depend on which programs are built.
        const char* page = "6,10,17,9,14,20,15";
    } cases[] = {
        {1, {"down", "down", "down", "ok"}, "Stopwatch"},
        {2, {"right", "right", "right", "ok"}, "Stopwatch"}, // the bar opens on its first program
        {3, {"right", "right", "right", "ok"}, "Stopwatch"},
        {4, {"left", "left", "ok"}, "Stopwatch", "3,14,14,14"}, // the wheel rests on its first program
        {5, {"ok"}, "Programs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        device.Put(kSettingsFile,
                   qv::Format("[APP_SETTING]\nDSKTP_STYLE_ID=%d\n[APP_LIST]\nAPP_PAGE_NUM=1\nAPP_ID_LIST_00=%s\n",
                              c.style, c.page));
        Boot();
        device.ForgetTexts();
        for (const std::string_view key : c.keys)
            device.Key(key);
        ASSERT_TRUE(device.WaitWindow("CQV_AppListDlg"));
        EXPECT_TRUE(device.WaitText(c.title));
        device.Stop();
    }
}

TEST_F(Home, TheDockOpensOnItsFirstProgramAndNamesItOnce)
{
    SetLayout("ID_LIST", "6,0,4,1,2,3,5");
    device.Put(kSettingsFile,
               qv::Format("[APP_SETTING]\nDSKTP_STYLE_ID=2\n[APP_LIST]\nAPP_PAGE_NUM=1\nAPP_ID_LIST_00=%d,%d,%d\n",
                          APP_ID_EBOOK, APP_ID_NOTEBOOK, APP_ID_FILMNG));
    Boot();
    // One step leads to the second program only if the bar stood on the first. The texts are not
    // cleared after the start, so a name drawn twice at any time since then is found.
    device.Key("right");
    ASSERT_TRUE(device.WaitIdle());
    const std::vector<std::string> texts = device.Texts();
    EXPECT_EQ(std::ranges::count(texts, "Notebook"), 1) << testing::PrintToString(texts);
}

TEST_F(Home, TheExpressToolChoosesAWidgetThatFollowsTheClockAndCanBeDragged)
{
    SetLayout("TOOL_FLAG", "0,1,1,1,1,0");
    Boot();
    // The last day of February, so that one day more changes the month that the calendar shows.
    device.Set("clock", "2027-02-28 12:00:00");
    device.Tap(24, 442);
    ASSERT_TRUE(device.WaitText("Calendar"));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(326, 440);
    ASSERT_TRUE(device.WaitText("2027-02"));
    device.Set("clock", "2027-03-01 12:00:00");
    ASSERT_TRUE(device.WaitText("2027-03"));

    constexpr POINT kEdgeOfCard{44, 100};
    const COLORREF card = device.Pixel(kEdgeOfCard.x, kEdgeOfCard.y);
    // The pen goes 24 to the left and the card with it, to x 16. What was 4 inside its left edge
    // at x 44 is then at 20, while x 304 on the other side must be free of it.
    device.Drag({100, 150}, {76, 150});
    ASSERT_TRUE(device.WaitLog("Apply OSD_DRAG(2): OsdPos=16 x 80"));
    ASSERT_TRUE(AtHome());
    EXPECT_EQ(device.Pixel(kEdgeOfCard.x - 24, kEdgeOfCard.y), card);
    EXPECT_NE(device.Pixel(304, kEdgeOfCard.y), card);
}

TEST_F(Home, TheToolMenuOffersASingleWidgetSoThatItCanBeTakenAwayAndBack)
{
    SetLayout("EXP_ID_LIST", "2, 101, 130");
    SetLayout("TOOL_FLAG", "0,0,1,0,1,0");
    device.Put(kSettingsFile, "[APP_SETTING]\nDSKTP_TOOL_ID=0\n");
    Boot();
    const auto choose = [&] {
        device.ForgetTexts();
        device.Post(kHome, WM_DSKTP_CHANGE_TOOL);
        ASSERT_TRUE(device.WaitText("Digital"));
        ASSERT_TRUE(device.WaitIdle());
        device.Key("ok");
    };
    // `ok` without a step takes the entry that the menu opens on, the widget in use, and so
    // removes it: 101 is freed and the saved id goes from 0 to 5.
    choose();
    ASSERT_TRUE(device.WaitLog("FreeDsktpTool[0]: 101!"));
    ASSERT_TRUE(AtHome());
    EXPECT_THAT(device.Read(kSettingsFile), HasSubstr("DSKTP_TOOL_ID=5"));

    // The widget's first creation has logged the same line, so the number of such lines has to
    // grow.
    const int created = device.LogCount("InitDsktpTool[0]: 101!");
    choose();
    ASSERT_TRUE(device.WaitUntil([&] { return device.LogCount("InitDsktpTool[0]: 101!") > created; }));
}

// A change of the home screen's style, widget or skin, or of the programs list's switch between icons and names,
// that the storage does not keep is told once where the user is (the list in its new mode), the file stays as it
// was, and with the fault gone the same kind of change is kept without a word.
TEST_F(Home, AHomeScreenChangeThatTheStorageWillNotKeepIsToldOnceWhereTheUserIs)
{
    constexpr std::string_view kNotSaved = "The change to the home screen could not be saved.";
    constexpr std::string_view kList = "CQV_UserAppListDlg";
    constexpr UINT kSwitchMode = 33489;
    SetLayout("EXP_ID_LIST", "2, 101, 130");
    SetLayout("TOOL_FLAG", "0,0,1,1,1,0");
    // Makes the steps for a change chosen from a menu: post the message, wait for an entry to
    // show, take the one below the current. The arguments are copied into the function, which is
    // called after this one has returned.
    const auto fromMenu = [&](UINT message, std::string_view offered) {
        return [this, message, offered] {
            device.Post(kHome, message);
            ASSERT_TRUE(device.WaitText(offered));
            ASSERT_TRUE(device.WaitIdle());
            device.Key("down");
            device.Key("ok");
        };
    };
    // The second time the list is still open from the first, so it is started only if its window
    // is not there.
    const auto listMode = [this, kList] {
        if (std::ranges::none_of(device.Windows(), [&](const auto& window) { return window.title == kList; })) {
            device.Post(kHome, WM_DSKTP_RUN_APP, APP_ID_USERAPP);
            ASSERT_TRUE(device.WaitWindow(kList));
            ASSERT_TRUE(device.WaitIdle());
        }
        device.Post(kList, kSwitchMode);
    };
    // `again` says whether the change is made a second time with the fault gone, `where` which
    // window must be there once the box is answered.
    const struct {
        const char* change;
        std::function<void()> make;
        bool again;
        std::string_view where = kHome;
    } changes[] = {
        {"style", fromMenu(WM_DSKTP_CHANGE_STYLE, "Grid"), true},
        {"widget", fromMenu(WM_DSKTP_CHANGE_TOOL, "Digital"), true},
        {"skin", fromMenu(WM_PUB_CHANGE_SKIN, "Light"), false},
        {"programs list", listMode, true, kList},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        device.Put(kSettingsFile, "[APP_SETTING]\nDSKTP_STYLE_ID=0\nDSKTP_TOOL_ID=0\n");
        Boot();
        // Read after the start, so that whatever the start itself saves is part of it. The fault
        // is set later still, or such a save would use it up.
        const std::string before = device.Read(kSettingsFile);
        device.Set("storage-fault", "write 1 in QV_Main.exe under \\HideNand\\Sys\\Set\\MainSet.ini");
        device.ForgetTexts();
        change.make();
        ASSERT_TRUE(device.WaitText(kNotSaved));
        ASSERT_TRUE(device.WaitIdle());
        EXPECT_EQ(std::ranges::count(device.Texts(), std::string(kNotSaved)), 1);
        EXPECT_EQ(device.Read(kSettingsFile), before);
        device.Set("storage-fault", "none");
        Keys({"ok"});
        ASSERT_TRUE(device.WaitWindow(change.where));
        ASSERT_TRUE(device.WaitIdle());
        if (change.again) {
            device.ForgetTexts();
            change.make();
            ASSERT_TRUE(device.WaitUntil([&] { return device.Read(kSettingsFile) != before; }));
            ASSERT_TRUE(device.WaitIdle());
            EXPECT_THAT(device.Texts(), Not(Contains(HasSubstr(kNotSaved))));
        }
        device.Stop();
    }
}

TEST_F(Home, ASwipeBringsTheShelfUnlessABoxOpensOverIt)
{
    Boot();
    const COLORREF books = ColorOf(kBooks);
    device.Pen("down", kFreeSpace.x, kFreeSpace.y);
    // The home screen follows the pen, so another colour at the place of the icon shows that the
    // swipe has begun before the box opens over it.
    device.Pen("move", kFreeSpace.x - 400, kFreeSpace.y);
    ASSERT_TRUE(device.WaitUntil([&] { return ColorOf(kBooks) != books; }));
    device.Set("usb", "pc");
    ASSERT_TRUE(device.WaitWindow("CQV_UsbAttachDlg"));
    device.Pen("up", kFreeSpace.x - 400, kFreeSpace.y);
    device.Set("usb", "out");
    ASSERT_TRUE(AtHome());
    EXPECT_EQ(ColorOf(kBooks), books);
    EXPECT_THAT(device.Log(), testing::AllOf(Not(HasSubstr("SlideScreen")), Not(HasSubstr("OnChangeBkgndPic"))));

    // The same swipe without a box does open the shelf, so the first one was dropped because of
    // the box.
    device.Drag(kFreeSpace, {kFreeSpace.x - 400, kFreeSpace.y});
    ASSERT_TRUE(device.WaitWindow("CQV_EBookListDlg"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("home");
    OpenTools();
}

TEST_F(Home, TheMenuOffersTheLastBookOnlyWhileItExists)
{
    device.Put("NandFlash/Books/Tale.txt", "Once.");
    device.Put("HideNand/Sys/Set/EBookSet.ini", "[APP_SETTING]\nLAST_PLAY_PATH=\\NandFlash\\Books\\Tale.txt\n");
    Boot();
    Keys({"menu", "ok"});
    ASSERT_TRUE(device.WaitText("Books: Tale.txt"));
    Keys({"exit", "exit"});

    device.Remove("NandFlash/Books/Tale.txt");
    device.ForgetTexts();
    Keys({"menu"});
    // "Standby" shows that the menu is there; without it, the missing entry would prove nothing.
    EXPECT_THAT(device.Texts(), testing::AllOf(testing::Contains("Standby"), Not(testing::Contains("Recent"))));
}

TEST_F(Home, ASwipeChangesTheWallpaperAndANewSkinStartsWithItsOwnPages)
{
    device.Put(kSettingsFile, "[APP_SETTING]\nDSKTP_STYLE_ID=0\n[APP_LIST]\nAPP_PAGE_NUM=1\nAPP_ID_LIST_00=2,15,10\n");
    Boot();
    const auto ground = [&] { return device.Pixel(kFreeSpace.x, kFreeSpace.y); };
    const COLORREF plain = ground();
    // Upwards, since a swipe to the left leads to the book shelf.
    device.Drag(kFreeSpace, {kFreeSpace.x, kFreeSpace.y - 300});
    ASSERT_TRUE(device.WaitUntil([&] { return ground() != plain; }));
    device.Drag({kFreeSpace.x - 300, kFreeSpace.y}, kFreeSpace);
    ASSERT_TRUE(device.WaitUntil([&] { return ground() == plain; }));

    device.Post(kHome, WM_PUB_CHANGE_SKIN);
    ASSERT_TRUE(device.WaitText("Light"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("down");
    device.Key("ok");
    ASSERT_TRUE(device.WaitLog("After ReInitDesktop"));
    EXPECT_GT(GetRValue(ground()), 200);
    // The settings put in at first have a page of two programs, neither of them the tools. Opening
    // the tools at their usual place works only if the new skin has replaced that page with its
    // own.
    OpenTools();
}

} // namespace
