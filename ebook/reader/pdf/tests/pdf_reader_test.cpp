/*
 * Runs the PDF reader on a simulated device with small generated documents and checks screen
 * pixels, drawn texts, log lines and the bookmark file. The fixture puts a five-page a.pdf in
 * place, one plain colour to a page, so that a single pixel tells which page is showing. Tests
 * write their settings or other documents first, then open the book, send keys, taps or window
 * commands and wait for the outcome. The waits matter because the program draws in its own time: a
 * pixel read too early could still belong to the picture before.
 */
#include "apppub/pub/pub_constants.h"
#include "ebook/reader/tests/reader_test.h"
#include "platform/engines/pdf/testing/make_pdf.h"
#include "platform/graphics/pixels.h"

#include <cstdlib>
#include <sstream>

namespace qv::ebook {
namespace {

using testing::HasSubstr;

constexpr COLORREF kWhite = RGB(255, 255, 255);
// The components are 0 or 255 only, because the fixture divides them by 255 as whole numbers for
// the PDF's fill colour: 255 gives 1, but 128 would give 0. The five differ from one another, from
// white and from black, so no page can pass for another or for an empty screen.
constexpr COLORREF kPageColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};
constexpr std::string_view kMarks = "NandFlash/Books/ebkbookmark.qvf";
constexpr std::string_view kResumeQuestion = "Go on from where";
// The dark skin's ground, around the page and where the bars stand while they are hidden.
constexpr COLORREF kGround = qv::ScreenColor(RGB(16, 24, 32));

class PdfReader : public ReaderTest {
protected:
    PdfReader()
    {
        // Close and the storage card test post their messages to the window of this name.
        screen = "CQV_PdfReaderDlg";
        std::vector<PdfTestPage> pages;
        for (const COLORREF color : kPageColors) {
            pages.push_back({Format("%d %d %d rg 0 0 600 800 re f", GetRValue(color) / 255, GetGValue(color) / 255,
                                    GetBValue(color) / 255)});
        }
        device.Put("NandFlash/Books/a.pdf", MakePdf(pages));
    }

    // Polls one pixel until it has the colour or the wait runs out. The default point has to lie
    // on the page itself, clear of the bars; tests with another page shape or a turned screen pass
    // their own point.
    testing::AssertionResult Shows(COLORREF color, POINT at = {100, 380})
    {
        return device.WaitUntil([&] { return device.Pixel(at.x, at.y) == color; });
    }
    // Pages count from 1 here and the table from 0, so page 5 reads kPageColors[4]; only 1 to 5
    // are valid.
    testing::AssertionResult ShowsPage(int number) { return Shows(kPageColors[number - 1]); }

    /// Input is dropped while a page is awaited, so this repeats it until the page comes.
    testing::AssertionResult Reaches(int number, const std::function<void()>& input)
    {
        // The inner wait gives one input five seconds to bring its page before the input is sent
        // again. With a much shorter wait, a slow page would get a second input and the reader
        // could go one page too far.
        return device.WaitUntil([&] {
            input();
            return device.WaitUntil([&] { return device.Pixel(100, 380) == kPageColors[number - 1]; }, 5000);
        });
    }

    /// The update timer's own period is a minute, so only the ticks that the test posts count (a wait of
    /// kWellWithinAPeriodMs is well within the timer's first tick).
    void OpenCountingPostedTicks(std::string_view barsMs)
    {
        Configure("HideNand/Sys/Config.ini", "APP_CONFIG", "UI_UPDATE_TIME", "60000");
        Configure("HideNand/Sys/UI/Dark/PublicUI.ini", "OSD", "CONSOLE_HIDE_CD", barsMs);
        Open("a.pdf");
        ASSERT_TRUE(ShowsPage(1));
        ASSERT_TRUE(device.WaitIdle());
    }
    static constexpr int kWellWithinAPeriodMs = 10'000;

    // Waits until the program has ended, so that the bookmark file can be read and the book opened
    // again afterwards.
    void Close()
    {
        device.Post(screen, WM_PUB_CLOSE_WND);
        WaitForEnd();
    }
};

TEST_F(PdfReader, TurnsPagesByKeyTapDragAndNumber)
{
    Open("a.pdf");
    ASSERT_TRUE(ShowsPage(1));
    // Both sizes have the page's ratio of 3 to 4: 600 by 800 points times 100 on the left, 1536 by
    // 2048 on the right.
    EXPECT_THAT(device.Log(), HasSubstr("PageSize: 60000 x 80000 ==> 1536 x 2048"));
    // There is no page before the first, so this key must change nothing; the next one still has
    // to lead to page 2.
    Keys({"left"});
    ASSERT_TRUE(Reaches(2, [&] { Keys({"right"}); }));
    ASSERT_TRUE(Reaches(3, [&] { Tap({400, 450}); }));
    // A drag from left to right goes back, here from page 3 to 2.
    ASSERT_TRUE(Reaches(2, [&] { device.Drag({200, 240}, {600, 240}); }));
    ASSERT_TRUE(device.WaitText("2/5"));

    Command(WM_EBK_GOTO);
    ASSERT_TRUE(device.WaitText("Go to page"));
    Keys({"up", "up", "up", "up", "up", "ok"});
    ASSERT_TRUE(ShowsPage(5));
    // Page 5 is the last, so the step forward has nowhere to go and the step back must end on 4.
    Command(WM_EBK_NEXT_PAGE);
    Command(WM_EBK_PREV_PAGE);
    EXPECT_TRUE(ShowsPage(4));
}

TEST_F(PdfReader, WhileTheMenuIsOpenItsButtonShowsNoFocusAndGetsItBackAfter)
{
    // A point of the menu button's plate, beside its glyph.
    constexpr POINT kMenuButton{176, 432};
    Open("a.pdf");
    ASSERT_TRUE(ShowsPage(1));
    Keys({"menu"});
    ASSERT_TRUE(device.WaitIdle());
    // The same row is read twice, on the menu button and 70 pixels to its right, where no focus is
    // shown. The check that the two differ keeps the later comparisons from passing on a skin
    // where focus cannot be seen.
    const COLORREF focused = device.Pixel(kMenuButton.x, kMenuButton.y);
    const COLORREF plain = device.Pixel(kMenuButton.x + 70, kMenuButton.y);
    ASSERT_NE(focused, plain);

    // Clears the texts noted so far, so that the wait below is met only by a menu drawn after the
    // key.
    device.ForgetTexts();
    Keys({"ok"});
    ASSERT_TRUE(device.WaitText("Go to\u2026"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(kMenuButton.x, kMenuButton.y), plain);
    Keys({"exit"});
    EXPECT_TRUE(Shows(focused, kMenuButton));
}

TEST_F(PdfReader, WhileThePageNumberIsEnteredTheGoToButtonShowsNoFocusAndGetsItBackAfter)
{
    // The kind of each mark that can be seen, from the simulator's lines: program, window, kind, rectangle.
    const auto marks = [&] {
        EXPECT_TRUE(device.WaitIdle());
        std::istringstream lines(device.Command({"focus"}));
        std::vector<std::string> kinds;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string kind;
            // Each read overwrites the last, so after three tab-separated fields the string holds
            // the third, the kind.
            for (int field = 0; field < 3; ++field)
                std::getline(fields, kind, '\t');
            kinds.push_back(kind);
        }
        return kinds;
    };
    Open("a.pdf");
    ASSERT_TRUE(ShowsPage(1));
    Keys({"menu"});
    const auto before = marks();
    ASSERT_THAT(before, testing::ElementsAre("button"));

    Command(WM_EBK_GOTO);
    ASSERT_TRUE(device.WaitText("Go to page"));
    EXPECT_THAT(marks(), testing::ElementsAre("number entry")) << "the entry has the keys alone";
    Keys({"exit"});
    // The whole lists are compared, so the button must be the only mark again, with none left over
    // from the entry.
    EXPECT_TRUE(device.WaitUntil([&] { return marks() == before; }));
}

TEST_F(PdfReader, WhereTheHiddenBarsStoodThePageKeepsItsPlaceOnTheGroundAroundIt)
{
    // Above the page's top edge, where the title bar stands while the bars show.
    constexpr POINT kAbovePage{400, 24};
    Open("a.pdf");
    ASSERT_TRUE(ShowsPage(1));
    // The bars came with page 1. Once page 2 stands, the strip where the title bar was must have
    // the ground's colour, neither the bar's nor black.
    Command(WM_EBK_NEXT_PAGE);
    ASSERT_TRUE(ShowsPage(2));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(kAbovePage.x, kAbovePage.y), kGround) << "no black hole";
}

TEST_F(PdfReader, KeepsThePlaceAndTheBookmarks)
{
    Open("a.pdf");
    Command(WM_EBK_NEXT_PAGE);
    ASSERT_TRUE(ShowsPage(2));
    Command(WM_EBK_SAVE_BM, kMenuChoice, 1);
    Command(WM_EBK_NEXT_PAGE);
    ASSERT_TRUE(ShowsPage(3));
    Close();
    // Page 2 was saved as a bookmark and page 3 was showing at the close. Counted from zero these
    // are the 1 and the 2 in the third and fourth fields, followed by the document's 5 pages. The
    // bookmark saved with number 1 stands under key 2, and the place that was left under key 1.
    const std::string marks = "<a.pdf>\r\n2=0,0,1,1,5,0,0,0\r\n1=0,0,2,2,5,0,0,0\r\n";
    EXPECT_EQ(device.Read(kMarks), marks);

    Open("a.pdf");
    ASSERT_TRUE(device.WaitText(kResumeQuestion));
    // No page of the document is black, so black at this point means that none has been drawn yet.
    EXPECT_TRUE(Shows(RGB(0, 0, 0))) << "no sheet of the document lies behind the question";
    Close();
    EXPECT_EQ(device.Read(kMarks), marks) << "the question was not answered";

    Open("a.pdf");
    Answer(kResumeQuestion, true);
    ASSERT_TRUE(ShowsPage(3));
    // The same number 1 that was given when page 2 was saved, so the jump from page 3 must lead
    // back there.
    Command(WM_EBK_OPEN_BM, kMenuChoice, 1);
    ASSERT_TRUE(ShowsPage(2));
    Close();

    Open("a.pdf");
    // Turning the question down starts at page 1, although the last session ended on page 2.
    Answer(kResumeQuestion, false);
    EXPECT_TRUE(ShowsPage(1));
}

TEST_F(PdfReader, ADocumentThatCannotBeOpenedKeepsItsBookmarks)
{
    const std::string marks = "<a.pdf>\r\n1=0,0,2,2,5,0,0,0\r\n";
    device.Put(kMarks, marks);
    // Three ways to fail: an empty file, one that breaks off inside its first object, and a
    // complete document without pages. The bookmarks must come through each of them unchanged,
    // byte for byte.
    for (const std::string& content : {std::string(), std::string("%PDF-1.4\n1 0 obj\n<<"), MakePdf({})}) {
        device.Put("NandFlash/Books/a.pdf", content);
        device.Launch("HideNand/Sys/App/QV_EBook.exe", "\\NandFlash\\Books\\a.pdf");
        Answer("This document cannot be opened", true);
        WaitForEnd();
        EXPECT_EQ(device.Read(kMarks), marks);
    }
    EXPECT_THAT(device.Log(), HasSubstr("FPDFEMB_StartLoadDocument return 2"));
}

TEST_F(PdfReader, ShowsChineseWithoutAnEmbeddedFontAndZooms)
{
    // The character for "middle" has a stroke down its centre, which neither a blank nor a missing-glyph box has.
    device.Put("NandFlash/Books/a.pdf", MakePdf({{"BT/Chinese 300 Tf 150 510 Td<4E2D>Tj ET"}}));
    Open("a.pdf");
    ASSERT_TRUE(Shows(kWhite));
    // The page's 600 points fill 800 columns, so a point is 4/3 of a pixel. The character starts
    // at 150 points, column 200, and is 300 points or 400 columns wide, which puts its centre
    // stroke at column 400. Column 350 lies beside the stroke, inside the character, and must stay
    // white.
    EXPECT_EQ(device.Pixel(400, 200), RGB(0, 0, 0));
    EXPECT_EQ(device.Pixel(350, 200), kWhite);

    Command(WM_EBK_ZOOM_OUT);
    // With the command above this makes three steps, enough to shrink the page until column 100
    // lies beside it.
    Keys({"zoom-out", "zoom-out"});
    EXPECT_TRUE(Shows(kGround));
}

TEST_F(PdfReader, OpensAWidePageWithItsSidesInView)
{
    // The page is as wide as the screen has columns, so its red strip of 50 points covers columns
    // 0 to 49 when the whole width is in view. Column 25 is the strip's middle; a page enlarged
    // and cut at the sides would lose it.
    device.Put("NandFlash/Books/a.pdf", MakePdf({{"1 0 0 rg 0 0 50 480 re f", 800, 480}}));
    Open("a.pdf");
    EXPECT_TRUE(Shows(kPageColors[0], {25, 240}));
}

TEST_F(PdfReader, StepsOverAPageThatIsASliver)
{
    device.Put("NandFlash/Books/a.pdf", MakePdf({{"", 5000, 1}, {}}));
    Open("a.pdf");
    // The first page never shows a colour to wait for, so the log line tells that it has been
    // tried before the step to the next.
    ASSERT_TRUE(device.WaitLog("FPDFEMB_GetPageSize return 0"));
    Command(WM_EBK_NEXT_PAGE);
    EXPECT_TRUE(Shows(kWhite));
}

TEST_F(PdfReader, TheBarsComeWithTheFirstPageGoByThemselvesAndComeBackOnATapInTheMiddle)
{
    // The page's top lies below the bars, so without them the screen's ground shows there.
    constexpr POINT kTitleBar{400, 24};
    // Two seconds, after which the bars must go without any input.
    Configure("HideNand/Sys/UI/Dark/PublicUI.ini", "OSD", "CONSOLE_HIDE_CD", "2000");
    const auto barsShown = [&] { return device.Pixel(kTitleBar.x, kTitleBar.y) != kGround; };

    Open("a.pdf");
    ASSERT_TRUE(ShowsPage(1));
    EXPECT_TRUE(barsShown());
    EXPECT_TRUE(Shows(kGround, kTitleBar));
    Tap({400, 240});
    // The middle of the screen must bring the bars back and not turn the page, unlike the taps and
    // drags elsewhere.
    EXPECT_TRUE(barsShown());
}

TEST_F(PdfReader, TheBarsGoAtTheTickThatReachesTheirTime)
{
    // The bars stay two ticks.
    constexpr POINT kTitleBar{400, 24};
    // 120000 ms at 60000 ms a tick: the first posted tick leaves 60000, the second leaves nothing
    // and takes the bars away.
    OpenCountingPostedTicks("120000");
    ASSERT_NE(device.Pixel(kTitleBar.x, kTitleBar.y), kGround);

    Command(WM_TIMER, kUpdateTimer);
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_NE(device.Pixel(kTitleBar.x, kTitleBar.y), kGround) << "a minute is left";
    Command(WM_TIMER, kUpdateTimer);
    // The wait is shorter than the timer's period, so a tick of the timer's own cannot come to the
    // rescue and hide a miscount.
    EXPECT_TRUE(
        device.WaitUntil([&] { return device.Pixel(kTitleBar.x, kTitleBar.y) == kGround; }, kWellWithinAPeriodMs));
}

TEST_F(PdfReader, AnOpenMenuHoldsTheBarsUntilItIsLeft)
{
    // The bars' time runs out at the first tick.
    constexpr POINT kInMenu{650, 136}, kTitleBar{400, 24};
    OpenCountingPostedTicks("60000");
    const COLORREF page = device.Pixel(kInMenu.x, kInMenu.y);
    // The menu key takes the bars' menu button, which opens the menu.
    device.ForgetTexts();
    Keys({"menu", "ok"});
    ASSERT_TRUE(device.WaitText("Go to\u2026"));
    ASSERT_TRUE(device.WaitIdle());
    const COLORREF menu = device.Pixel(kInMenu.x, kInMenu.y);
    // Without this difference, the check after the ticks would pass even if the menu had gone and
    // left the page.
    ASSERT_NE(menu, page);

    // One tick would be enough to end the bars' time; the second shows that they are held for as
    // long as the menu is open.
    Command(WM_TIMER, kUpdateTimer);
    Command(WM_TIMER, kUpdateTimer);
    EXPECT_EQ(device.Pixel(kInMenu.x, kInMenu.y), menu) << "the menu went with the bars";
    Keys({"exit"});
    Command(WM_TIMER, kUpdateTimer);
    EXPECT_TRUE(
        device.WaitUntil([&] { return device.Pixel(kTitleBar.x, kTitleBar.y) == kGround; }, kWellWithinAPeriodMs));
}

TEST_F(PdfReader, ThePageNumberHasOneSizeWhicheverWayTheLayoutStands)
{
    constexpr int kMiddleOfBar = 72;
    // The console stays while the number is measured.
    Configure("HideNand/Sys/UI/Dark/PublicUI.ini", "OSD", "CONSOLE_HIDE_CD", "0");
    // Measures from the first to the last column whose colour differs from the leftmost one, so
    // the range must start on bare bar. With no ink at all the result is negative, 608 - 736 =
    // -128, which the check for more than 0 catches.
    const auto inkWidth = [&](int left, int right) {
        const COLORREF bar = device.Pixel(left, kMiddleOfBar);
        int first = right, last = left;
        for (int x = left; x < right; ++x) {
            if (device.Pixel(x, kMiddleOfBar) != bar) {
                first = std::min(first, x);
                last = x;
            }
        }
        return last - first;
    };

    // The console comes with the first page.
    Open("a.pdf");
    ASSERT_TRUE(ShowsPage(1));
    const int upright = inkWidth(608, 736);
    EXPECT_GT(upright, 0);
    Close();

    Configure(kLayoutFile, "EBKDSP", "ROTATE_MODE", "1, 0");
    Open("a.pdf");
    ASSERT_TRUE(device.WaitText("1/5"));
    // The number stands elsewhere in the turned bar, so the columns scanned differ; the text is
    // the same "1/5", and only its width is compared.
    EXPECT_EQ(inkWidth(304, 416), upright);
}

TEST_F(PdfReader, APagesFirstLineShowsWholeBelowTheBars)
{
    // The page's top 40 of its 800 points are its first line, in blue: 53 rows at the screen's width.
    constexpr COLORREF kLine = RGB(0, 0, 255);
    device.Put("NandFlash/Books/b.pdf", MakePdf({{"1 0 0 rg 0 0 600 800 re f 0 0 1 rg 0 760 600 40 re f"}}));
    Open("b.pdf");
    ASSERT_TRUE(device.WaitText("1/1"));
    // The red below the line shows that the page has been painted, so the count does not run on a
    // half-drawn screen.
    ASSERT_TRUE(Shows(RGB(255, 0, 0), {400, 240}));
    int rows = 0;
    for (int y = 0; y < 480; ++y)
        rows += device.Pixel(400, y) == kLine;
    // 32000 / 600 is 53 in whole numbers; the check allows one row either way for rounding at the
    // edge. A bar lying over part of the line would lower the count by more.
    constexpr int kLineRows = 800 * 40 / 600;
    EXPECT_LE(std::abs(rows - kLineRows), 1) << rows << " of the line's rows are in sight between the bars";
    Close();
}

TEST_F(PdfReader, APageLaidOutTurnedIsShownOnATurnedScreenWholeBetweenTheBars)
{
    constexpr COLORREF kLine = RGB(0, 0, 255), kPage = RGB(255, 0, 0);
    device.Put("NandFlash/Books/b.pdf", MakePdf({{"1 0 0 rg 0 0 600 800 re f 0 0 1 rg 0 760 600 40 re f"}}));
    Configure(kLayoutFile, "EBKDSP", "ROTATE_MODE", "1, 0");
    Open("b.pdf");
    ASSERT_TRUE(device.WaitText("1/1"));
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    ASSERT_EQ(Screen(), (SIZE{480, 800}));
    ASSERT_TRUE(Shows(kPage, {240, 400}));

    // On a screen as tall as this the whole page fits between the bars, its first line (a twentieth of it)
    // too.
    int lineRows = 0, pageRows = 0, firstRow = -1;
    for (int y = 0; y < 800; ++y) {
        const COLORREF color = device.Pixel(240, y);
        lineRows += color == kLine;
        pageRows += color == kLine || color == kPage;
        if (firstRow < 0 && (color == kLine || color == kPage))
            firstRow = y;
    }
    EXPECT_EQ(device.Pixel(240, firstRow), kLine) << "the page starts at row " << firstRow << " with its first line";
    EXPECT_LE(std::abs(lineRows - pageRows / 20), 1) << lineRows << " of " << pageRows << " rows are the line's";
    Close();
    EXPECT_EQ(Screen(), (SIZE{800, 480})) << "the screen is turned back for the list";
}

TEST_F(PdfReader, ShowsTheSystemsNoticesOverThePageAndClosesWithItsCard)
{
    device.Put("Storage Card/b.pdf", device.Read("NandFlash/Books/a.pdf"));
    device.Set("card", "in");
    Launch("\\Storage Card\\b.pdf");
    // The time is packed with the hour in the high byte and the minute in the low one: 7 << 8 | 5
    // is 1797 and reads "07:05".
    Command(WM_PUB_POP_PUB_DLG, 7 << 8 | 5, PUB_DLG_ALARM);
    ASSERT_TRUE(device.WaitText("07:05"));
    EXPECT_NE(device.Pixel(400, 240), kPageColors[0]);

    // The second notice ends by itself, so the single ok that follows is for the alarm, and the
    // page must then be painted again where it stood.
    Command(WM_PUB_POP_PUB_DLG, 1, PUB_DLG_USB_ATTACH);
    ASSERT_TRUE(device.WaitLog("CQV_UsbAttach::End by 7")) << "there is no cable";
    Keys({"ok"});
    EXPECT_TRUE(Shows(kPageColors[0], {400, 240}));

    // The card goes first and the message follows, so the reader finds it missing. WaitForEnd then
    // passes only if the program ends by itself, as no close is posted.
    device.Set("card", "out");
    device.Post(screen, WM_PUB_EXT_STORAGE_ATTACH, 0, 0);
    WaitForEnd();
}

} // namespace
} // namespace qv::ebook
