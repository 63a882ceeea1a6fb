// A user's whole paths through a device that the launcher has started: from the home screen into the
// programs and back, across power cuts, languages, skins, volumes and an upgrade.
#include "apppub/pub/inbuilt_apps.h"
#include "host/journeys/tests/home_grid.h"
#include "host/simulator/fixture/desktop_page.h"
#include "host/simulator/fixture/device.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kHome = "CQV_DsktpDlg";
constexpr std::string_view kBookList = "CQV_EBookListDlg";

// The rows of the settings.
constexpr POINT kLanguageRow{400, 156}, kSkinRow{400, 212};
// The buttons of the file manager.
constexpr POINT kCopy{548, 72}, kPaste{660, 72};
constexpr POINT kKeypadOk{720, 446};
constexpr int kPowerOffHoldMs = 3000;

/// Where each letter lies on the keypad of the text editor.
const std::map<char, POINT>& Keypad()
{
    static const std::map<char, POINT> keys = [] {
        std::map<char, POINT> keys;
        const std::pair<std::string_view, POINT> rows[] = {
            {"qwertyuiop", {40, 272}}, {"asdfghjkl", {40, 330}}, {"zxcvbnm", {120, 390}}};
        constexpr int kPitch = 80;
        for (const auto& [letters, first] : rows) {
            for (std::size_t at = 0; at < letters.size(); ++at)
                keys[letters[at]] = {first.x + static_cast<int>(at) * kPitch, first.y};
        }
        return keys;
    }();
    return keys;
}

/// "line 0", "line 1" and so on.
std::string NumberedLines(int count)
{
    std::string text;
    for (int line = 0; line < count; ++line)
        text += "line " + std::to_string(line) + "\r\n";
    return text;
}

/// Paragraphs "WORD 0", "WORD 1" and so on, each in its own element.
std::string NumberedParagraphs(std::string_view word, int count)
{
    std::string text;
    for (int paragraph = 0; paragraph < count; ++paragraph)
        text += "<p>" + std::string(word) + ' ' + std::to_string(paragraph) + "</p>";
    return text;
}

class Journey : public testing::Test {
protected:
    /// The programs that the journeys tap, all in view without scrolling the home screen.
    void SetUp() override
    {
        qv::PinDesktopPage(
            device, {APP_ID_EBOOK, APP_ID_NOTEBOOK, APP_ID_FILMNG, APP_ID_TOOLBX, APP_ID_USERAPP, APP_ID_SYSMNG});
    }

    void TearDown() override
    {
        const std::string log = device.Log();
        EXPECT_THAT(log, Not(HasSubstr("---ASSERT---"))) << "a failed assertion or a crash";
        EXPECT_THAT(log, Not(HasSubstr(" ended with code "))) << "a sanitizer's report ends its process so";
    }

    void SwitchOn()
    {
        device.Start();
        ASSERT_TRUE(AtHome());
    }

    testing::AssertionResult AtHome() { return InFront(kHome); }

    /// Waits for the window in front of all that are shown, and for the device to be quiet.
    testing::AssertionResult InFront(std::string_view title)
    {
        return InFrontWhere([&](const qv::Device::Window& window) { return window.title == title; }) << title;
    }

    testing::AssertionResult InFrontWhere(const std::function<bool(const qv::Device::Window&)>& wanted)
    {
        auto front = device.WaitUntil([&] {
            for (const auto& window : device.Windows()) {
                if (window.shown)
                    return wanted(window);
            }
            return false;
        });
        return front ? device.WaitIdle() : front << " in front: ";
    }

    /// On a Monday at ten to seven, with the alarm switched on in the tools: it rings at seven, and
    /// again after its snooze until it is answered.
    void SwitchOnWithTheAlarmAtSeven()
    {
        SwitchOn();
        device.Set("clock", "2027-02-08 06:50:00");
        Open(APP_ID_TOOLBX);
        Reach("CQV_AppListDlg");
        Keys({"right", "right", "ok"});
        Reach("CQV_AlarmDlg");
        Keys({"right", "exit"});
        ASSERT_TRUE(device.WaitUntil([&] { return device.Get("wake-up") == "2027-02-08 07:00:00"; }));
        Reach("CQV_AppListDlg");
        Keys({"exit"});
        ASSERT_TRUE(AtHome());
    }

    /// Says yes when the reader offers to go on from where the book was left.
    void GoOn()
    {
        ASSERT_TRUE(device.WaitText("Go on from where you left off?"));
        ASSERT_TRUE(device.WaitIdle());
        device.ForgetTexts();
        Keys({"ok"});
    }

    /// From a chapter of an EPUB book, through its chapters, back to the books.
    void LeaveTheChapters()
    {
        Keys({"exit"});
        Reach("CQV_EPubListDlg");
        Keys({"exit"});
        Reach(kBookList);
    }

    /// Taps the program's icon on the home screen.
    void Open(APP_ID program)
    {
        const auto icon = qv::journeys::HomeGrid(device).IconOf(program);
        ASSERT_TRUE(icon) << "program " << program << " is not in view on the home screen";
        Tap(*icon);
    }

    void Tap(POINT point)
    {
        device.Tap(point.x, point.y);
        ASSERT_TRUE(device.WaitIdle());
    }

    void Keys(std::initializer_list<std::string_view> keys)
    {
        for (const std::string_view key : keys) {
            device.Key(key);
            ASSERT_TRUE(device.WaitIdle());
        }
    }

    /// Types lower-case letters on the editor's keypad and confirms them.
    void Type(std::string_view word)
    {
        for (const char letter : word)
            Tap(Keypad().at(letter));
        Tap(kKeypadOk);
    }

    void Reach(std::string_view title) { ASSERT_TRUE(InFront(title)); }

    qv::Device device{{.hardware = {{"card", "in"}}, .start = false}};
};

TEST_F(Journey, AReaderReadsEachKindOfBookSwitchesOffAndFindsEachOneAndHerBookmarkWhereSheLeftThem)
{
    constexpr int kParagraphs = 300;
    device.Put("NandFlash/Books/Long.txt", NumberedLines(2000));
    device.Put("NandFlash/Books/Notes.html", "<html><head><title>Notes</title></head><body>"
                                                 + NumberedParagraphs("para", kParagraphs) + "</body></html>");
    device.Put("NandFlash/Books/Tale.fb2", "<?xml version=\"1.0\" encoding=\"utf-8\"?><FictionBook><body><section>"
                                               + NumberedParagraphs("verse", kParagraphs)
                                               + "</section></body></FictionBook>");
    SwitchOn();

    Open(APP_ID_EBOOK);
    Reach(kBookList);
    Keys({"ok"});
    Reach("CQV_EBookDispDlg");
    ASSERT_TRUE(device.WaitText("line 0"));
    Keys({"right", "right", "menu", "down", "down", "down", "ok", "ok"});
    ASSERT_TRUE(device.WaitText("line 16"));
    EXPECT_TRUE(device.WaitUntil([&] { return device.Exists("NandFlash/Books/ebkbookmark.qvf"); }));
    Keys({"exit"});
    Reach(kBookList);

    // The web page and the book of fiction, each a page on.
    for (const std::string_view second : {"para 8", "verse 8"}) {
        device.ForgetTexts();
        Keys({"down", "ok"});
        Reach("CQV_EBookDispDlg");
        device.ForgetTexts();
        Keys({"right"});
        ASSERT_TRUE(device.WaitText("Page 2,"));
        EXPECT_THAT(device.Texts(), Contains(HasSubstr(second)));
        Keys({"exit"});
        Reach(kBookList);
    }

    Keys({"down", "ok"});
    Reach("CQV_EPubListDlg");
    Keys({"ok"});
    Reach("CQV_EBookDispDlg");
    device.ForgetTexts();
    Keys({"right"});
    ASSERT_TRUE(device.WaitText("Page 2,"));
    LeaveTheChapters();

    device.ForgetTexts();
    Keys({"down", "ok"});
    Reach("CQV_PdfReaderDlg");
    Keys({"right"});
    ASSERT_TRUE(device.WaitText("2/"));
    device.Key("power", kPowerOffHoldMs);
    ASSERT_TRUE(device.WaitUntil([&] { return !device.IsOn(); }));

    SwitchOn();
    Open(APP_ID_EBOOK);
    Reach(kBookList);
    device.ForgetTexts();
    Keys({"down", "down", "down", "down", "ok"});
    GoOn();
    Reach("CQV_PdfReaderDlg");
    EXPECT_THAT(device.Texts(), Contains(HasSubstr("2/")));
    Keys({"exit", "up", "ok"});
    Reach("CQV_EBookDispDlg");
    EXPECT_THAT(device.Texts(), Contains(HasSubstr("Page 2,")));
    LeaveTheChapters();
    for (const std::string_view second : {"verse 8", "para 8"}) {
        Keys({"up", "ok"});
        GoOn();
        Reach("CQV_EBookDispDlg");
        EXPECT_THAT(device.Texts(), AllOf(Contains(HasSubstr("Page 2,")), Contains(HasSubstr(second))));
        Keys({"exit"});
        Reach(kBookList);
    }
    Keys({"up", "ok"});
    GoOn();
    EXPECT_THAT(device.Texts(), Contains("line 16"));

    Keys({"left", "left"});
    ASSERT_TRUE(device.WaitText("line 0"));
    device.ForgetTexts();
    Keys({"menu", "down", "down", "down", "down", "ok"});
    EXPECT_THAT(device.Texts(), AllOf(Contains("Bookmark 1"), Not(Contains("Bookmark 2"))));
    Keys({"ok"});
    EXPECT_TRUE(device.WaitText("line 16"));
}

TEST_F(Journey, AUserWritesANoteCopiesItToTheCardAndReadsTheDeviceInAnotherLanguageAndSkin)
{
    SwitchOn();
    Open(APP_ID_NOTEBOOK);
    Reach(kBookList);
    Keys({"menu", "ok"});
    Type("milk");
    Type("eggs");
    ASSERT_TRUE(device.WaitUntil([&] { return device.Read("NandFlash/Notebook/milk.txt") == "eggs"; }));
    Keys({"home"});
    ASSERT_TRUE(AtHome());

    Open(APP_ID_FILMNG);
    Reach("CQV_FileMngDlg");
    ASSERT_TRUE(device.WaitText("Card"));
    Keys({"exit", "up", "ok"});
    ASSERT_TRUE(device.WaitText("Notebook"));
    // Animations, Books, Games, Log, Music, Notebook
    Keys({"down", "down", "down", "down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("milk.txt"));
    Tap(kCopy);
    Keys({"exit", "exit", "down", "ok"});
    Tap(kPaste);
    ASSERT_TRUE(device.WaitUntil([&] { return device.Read("Storage Card/milk.txt") == "eggs"; }));
    Keys({"exit", "exit"});
    ASSERT_TRUE(AtHome());

    Open(APP_ID_SYSMNG);
    Reach("CQV_SysMngMenuDlg");
    Tap(kLanguageRow);
    Keys({"down", "ok"});
    ASSERT_TRUE(device.WaitText("设置"));
    Tap(kSkinRow);
    const COLORREF dark = device.Pixel(400, 460);
    Keys({"down", "ok"});
    EXPECT_TRUE(device.WaitText("记事本"));
    ASSERT_TRUE(AtHome());
    EXPECT_NE(device.Pixel(400, 460), dark);

    Open(APP_ID_NOTEBOOK);
    Reach(kBookList);
    EXPECT_THAT(device.Texts(), Contains("milk.txt"));
}

TEST_F(Journey, AnAlarmSetInTheToolsRingsOverTheNotebook)
{
    SwitchOnWithTheAlarmAtSeven();

    Open(APP_ID_NOTEBOOK);
    Reach(kBookList);
    device.ForgetTexts();
    device.Set("clock", "2027-02-08 06:59:58");
    ASSERT_TRUE(device.WaitText("Alarm!"));
    ASSERT_TRUE(device.WaitIdle());
    Keys({"ok"});
    Reach(kBookList);
    EXPECT_TRUE(device.WaitUntil([&] { return device.Get("wake-up") == "2027-02-09 07:00:00"; }));
}

TEST_F(Journey, AnAlarmAnsweredOverAGameRingsNoMoreInItsMinuteNorAfterItsSnooze)
{
    SwitchOnWithTheAlarmAtSeven();

    constexpr std::string_view kGame = "QV_Box.exe";
    device.Launch("HideNand/Sys/App/Game/QV_Box.exe"); // a game without a clock of its own
    ASSERT_TRUE(device.WaitProgram(kGame));
    ASSERT_TRUE(device.WaitIdle());
    const auto gameWindows = [&] {
        return std::ranges::count_if(device.Windows(), [&](const auto& w) { return w.shown && w.program == kGame; });
    };
    const auto before = gameWindows();
    device.ForgetTexts();
    device.Set("clock", "2027-02-08 06:59:58");
    // The box of an alarm with a snooze, which rings until it is answered.
    ASSERT_TRUE(device.WaitText("It will ring again until you choose OK."));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    Keys({"ok"});
    ASSERT_TRUE(device.WaitUntil([&] { return gameWindows() == before; }));

    // The rest of its minute, the next one, in which an alarm that was late to start would ring, and the
    // snooze's five minutes go by fast; the desktop's requests to show a box come five device seconds
    // apart while none is taken.
    device.Set("speed", "60");
    const bool passed = device.WaitUntil([&] { return device.Get("clock") >= "2027-02-08 07:06:00"; });
    device.Set("speed", "1");
    ASSERT_TRUE(passed);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.LogCount("PopPubDlg: DialogID: 304"), 1) << "the alarm was asked for once";
    EXPECT_THAT(device.Texts(), Not(Contains(HasSubstr("Alarm!"))));
    EXPECT_EQ(gameWindows(), before) << "no box is left over the game";
}

TEST_F(Journey, ATouchNowAndThenBesideAGamesLeaveBoxKeepsTheScreenOnAndTheBoxWaitsForItsAnswer)
{
    SwitchOn();
    constexpr std::string_view kGame = "QV_TileMatch.exe";
    device.Launch("HideNand/Sys/App/Game/QV_TileMatch.exe");
    ASSERT_TRUE(device.WaitProgram(kGame));
    ASSERT_TRUE(device.WaitIdle());
    const auto gameWindows = [&] {
        return std::ranges::count_if(device.Windows(), [&](const auto& w) { return w.shown && w.program == kGame; });
    };
    const auto board = gameWindows();
    Tap({740, 382}); // its exit button, which asks
    ASSERT_EQ(gameWindows(), board + 1) << "the leave box";
    const std::string lit = device.Get("back-light");
    ASSERT_NE(lit, "0");

    const auto pass = [&](int seconds) {
        std::tm time{};
        std::istringstream(device.Get("clock")) >> std::get_time(&time, "%Y-%m-%d %H:%M:%S");
        time.tm_sec += seconds;
        timegm(&time);
        std::ostringstream then;
        then << std::put_time(&time, "%Y-%m-%d %H:%M:%S");
        device.Set("speed", "20");
        const bool passed = device.WaitUntil([&] { return device.Get("clock") >= then.str(); });
        device.Set("speed", "1");
        return passed;
    };
    constexpr POINT kBesideTheBox{580, 440};
    // Well past the time after which an untouched device dims and sleeps, a touch every 100 s on the ground
    // beside the board, where the box is not.
    for (int touch = 0; touch < 9; ++touch) {
        ASSERT_TRUE(pass(100));
        ASSERT_EQ(device.Get("back-light"), lit) << "before touch " << touch;
        Tap(kBesideTheBox);
    }
    EXPECT_EQ(device.LogCount("SYS_STATE_HALF_BRIGHT!"), 0);
    EXPECT_EQ(device.LogCount("SYS_STATE_STANDBY!"), 0);

    // Untouched, it sleeps all the same; a touch there wakes it, and the box still waits.
    ASSERT_TRUE(pass(700));
    EXPECT_EQ(device.Get("back-light"), "0");
    Tap(kBesideTheBox);
    EXPECT_TRUE(device.WaitUntil([&] { return device.Get("back-light") == lit; }));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(gameWindows(), board + 1) << "the leave box";
}

TEST_F(Journey, AnUpgradeOnTheCardReplacesTheSystemAtTheNextStartAndKeepsTheUsersFiles)
{
    constexpr std::string_view kTexts = "HideNand/Sys/Language/English/MainLang.ini";
    SwitchOn();
    device.Put("NandFlash/Notebook/milk.txt", "eggs");

    // The new texts of the home screen, as their developer would pack them.
    const std::u16string before = u"Notebook", after = u"Jottings";
    std::string texts = device.Read(kTexts);
    const std::string_view from{reinterpret_cast<const char*>(before.data()), before.size() * 2};
    const std::size_t at = texts.find(from);
    ASSERT_NE(at, texts.npos);
    texts.replace(at, from.size(), reinterpret_cast<const char*>(after.data()), after.size() * 2);
    device.Put("Upgrade/Language/English/MainLang.ini", texts);
    const std::string command = std::string(PACKER_FILE) + " make system '" + device.HostPath("Upgrade") + "' '"
                                + device.HostPath("Storage Card/QVApp.dat") + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    device.Stop();
    device.Start();
    ASSERT_TRUE(device.WaitText("Upgrading"));
    ASSERT_TRUE(device.WaitText("Jottings"));
    ASSERT_TRUE(AtHome());
    EXPECT_FALSE(device.Exists("Storage Card/QVApp.dat"));
    EXPECT_EQ(device.Read(kTexts), texts);
    EXPECT_EQ(device.Read("NandFlash/Notebook/milk.txt"), "eggs");
}

TEST_F(Journey, EveryProgramOfTheSystemStartsShowsItsFirstScreenAndGoesBackHome)
{
    SwitchOn();
    // Each program that the build makes, by its path on the device. The launcher in the system's image
    // has started the device, and the desktop is the home screen.
    std::string_view programs = QV_PROGRAMS;
    int started = 0;
    while (!programs.empty()) {
        const std::string_view path = programs.substr(0, programs.find(','));
        programs.remove_prefix(std::min(programs.size(), path.size() + 1));
        const std::string name = std::filesystem::path(path).filename().string();
        if (!path.starts_with("HideNand/") || name == "QV_Main.exe")
            continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(device.Exists(path)) << "not in the image";
        device.Launch(path);
        // A program with a live picture, such as the camera's preview, never comes to rest: it is enough
        // that it has drawn its first screen in front.
        ASSERT_TRUE(device.WaitProgram(name));
        Keys({"home"});
        ASSERT_TRUE(AtHome());
        ++started;
    }
    EXPECT_GT(started, 0);
}

} // namespace
