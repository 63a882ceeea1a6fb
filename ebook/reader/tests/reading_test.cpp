/*
 * Opens books on a simulated device and checks what the reading page does with keys, taps, drags,
 * menus, rotation, the pen and faulty or vanishing storage. Most tests use a book of numbered
 * lines, so the first number on the page tells exactly where the reader stands: TopLine asks for a
 * redraw and reads it. A place or bookmark is proved by moving away or restarting before going
 * back to it, and drawings are checked by single pixels against the paper's colour.
 * FullScreenReading runs the same book in the layout without bars, where a console comes and goes
 * over the page.
 */
#include "ebook/reader/tests/reader_test.h"
#include "platform/graphics/pixels.h"
#include "platform/text/code_page.h"

namespace qv::ebook {
namespace {

using namespace std::string_literals;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr POINT kLeftOfPage{60, 260}, kMiddleOfPage{400, 260}, kRightOfPage{740, 260};

class Reading : public ReaderTest {
protected:
    // At 8 lines a page this makes 250 pages, enough for each page number the tests ask for.
    Reading() { device.Put("NandFlash/Books/long.txt", NumberedLines(2000)); }

    void GoToPage(int page) { Command(WM_EBK_GOTO_NUMBER, page, true); }
};

TEST_F(Reading, TurnsPagesByKeyTapAndCurlAndGoesToATypedPage)
{
    Open("long.txt");
    EXPECT_EQ(TopLine(), 0);
    Keys({"right", "right", "left"});
    EXPECT_EQ(TopLine(), kLinesPerPage);

    for (const POINT tap : {kRightOfPage, kRightOfPage, kMiddleOfPage, kLeftOfPage})
        Tap(tap);
    EXPECT_EQ(TopLine(), 2 * kLinesPerPage);

    device.Drag({760, 440}, {300, 300});
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(TopLine(), 3 * kLinesPerPage);

    Command(WM_EBK_GOTO);
    ASSERT_TRUE(device.WaitText("Go to page"));
    Tap({350, 368}); // the digit 8, on a panel that leaves the bars above the page in sight
    Keys({"ok"});
    EXPECT_EQ(TopLine(), 7 * kLinesPerPage);
}

TEST_F(Reading, ComesBackToItsPlaceAfterAPowerCutUnlessTheUserDeclines)
{
    Open("long.txt");
    GoToPage(100);
    Leave();
    device.Stop();
    device.Start();

    Launch("LAST_ACCESS");
    Answer("Go on from where you left off?", true);
    EXPECT_EQ(TopLine(), 99 * kLinesPerPage);

    Keys({"exit", "ok"});
    Answer("Go on from where you left off?", false);
    EXPECT_EQ(TopLine(), 0);
}

TEST_F(Reading, KeepsThePlaceWhenItIsClosedWhileItAsks)
{
    Open("long.txt");
    GoToPage(5);
    Leave();
    const std::string marks = device.Read("NandFlash/Books/ebkbookmark.qvf");

    Open("long.txt");
    ASSERT_TRUE(device.WaitText("Go on from"));
    device.Post("", WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitWindow(kNormalTitle));
    Leave();
    // The file must be the same to the byte. Had closing the question counted as reading, the
    // place on page 5 would have been overwritten with the first page.
    EXPECT_EQ(device.Read("NandFlash/Books/ebkbookmark.qvf"), marks);
}

TEST_F(Reading, StartsABookThatHasChangedFromItsBeginning)
{
    Open("long.txt");
    GoToPage(20);
    Leave();
    device.Put("NandFlash/Books/long.txt", NumberedLines(3000));

    Open("long.txt");
    Answer("Go on from", true);
    EXPECT_EQ(TopLine(), 0);
}

TEST_F(Reading, SetsAndOpensABookmarkThroughTheMenus)
{
    Open("long.txt");
    GoToPage(30);
    device.ForgetTexts();
    // The fourth row of the menu opens the bookmark slots, and one "down" there picks the second.
    Keys({"menu", "down", "down", "down", "ok", "down", "ok"});
    // The page says that the bookmark took, and shows itself whole again a moment later.
    EXPECT_TRUE(device.WaitText("Bookmark 2 is set on page 30."));
    const COLORREF paper = device.Pixel(4, 300);
    // The message covers the middle of the page, so paper at that spot means that it has gone.
    EXPECT_TRUE(device.WaitUntil([&] { return device.Pixel(400, 240) == paper; }));
    GoToPage(2);

    device.ForgetTexts();
    Command(WM_EBK_OPEN_BM);
    EXPECT_THAT(device.Texts(), ::testing::AllOf(Contains("Bookmark 2"), Not(Contains("Bookmark 1"))));
    Keys({"ok"});
    EXPECT_EQ(TopLine(), 29 * kLinesPerPage);
}

TEST_F(Reading, ASubMenuLeavesThePageNumberWhole)
{
    Open("long.txt");
    const qv::Surface before = device.Screen();
    // The rows of the page number's letters.
    const COLORREF paper = device.Pixel(4, 300);
    std::vector<int> rows;
    // Collects each row of the lower middle that holds anything but paper. The break enters a row
    // once, however many of its pixels are inked.
    for (int y = 240; y < 480; ++y) {
        for (int x = 300; x < 500; ++x) {
            if (qv::ColorAt(before.Pixels(), x, y) != paper) {
                rows.push_back(y);
                break;
            }
        }
    }
    // With no rows at all, the comparison at the end would be 0 == 0 and pass without having
    // looked at anything.
    ASSERT_FALSE(rows.empty());
    Keys({"menu", "down", "down", "down", "down", "ok"});
    ASSERT_TRUE(device.WaitText("Erase all pages"));
    const qv::Surface after = device.Screen();
    const auto covered = std::ranges::count_if(rows, [&](int y) {
        for (int x = 300; x < 500; ++x) {
            if (qv::ColorAt(after.Pixels(), x, y) != qv::ColorAt(before.Pixels(), x, y))
                return true;
        }
        return false;
    });
    // The sub-menu may miss the number or hide it altogether. With 14 rows of letters, 5 changed
    // ones would mean that it cuts the number in two, and that fails.
    EXPECT_TRUE(covered == 0 || covered == std::ssize(rows)) << covered << " of " << rows.size();
}

TEST_F(Reading, ABookmarkGoesOnlyIntoASlotThatTheFolderKeeps)
{
    Configure(kConfigFile, "EBOOK", "BOOKMARK_FLAG", "0,3,1");
    Open("long.txt");
    GoToPage(3);
    // Items count from zero and the keys in the file from one, so item 1 is kept under "2=" and
    // item 2 would be under "3=". The newline in the expectations ties the key to the start of a
    // line.
    for (const int item : {1, 2})
        Command(WM_EBK_SAVE_BM, kMenuChoice, item);
    const std::string marks = device.Read("NandFlash/Books/ebkbookmark.qvf");
    EXPECT_THAT(marks, HasSubstr("\n2="));
    EXPECT_THAT(marks, Not(HasSubstr("\n3=")));
}

// A bookmark that the storage could not keep says so, and the next one, with the storage sound again, takes.
TEST_F(Reading, ABookmarkThatCannotBeKeptSaysSo)
{
    Open("long.txt");
    GoToPage(3);
    device.Set("storage-fault", "rename 1+ in QV_EBook.exe under \\NandFlash\\Books\\");
    device.ForgetTexts();
    Command(WM_EBK_SAVE_BM, kMenuChoice, 1);
    EXPECT_TRUE(device.WaitText("The operation failed."));
    device.Set("storage-fault", "none");
    // Dismisses the message about the failure, so that the second attempt starts from the page as
    // the first one did.
    Keys({"ok"});
    device.ForgetTexts();
    Command(WM_EBK_SAVE_BM, kMenuChoice, 1);
    EXPECT_TRUE(device.WaitText("Bookmark 2 is set on page 3."));
}

TEST_F(Reading, ACentralBookmarkLeadsToItsBookInAnotherFolder)
{
    Configure(kConfigFile, "EBOOK", "BOOKMARK_FLAG", "1,5,1");
    device.Put("NandFlash/Books/Poems/odes.txt", NumberedLines(100, "verse"));
    Open("Poems\\odes.txt");
    GoToPage(3);
    Command(WM_EBK_SAVE_BM, kMenuChoice, 1);
    Leave();
    // The entry carries the page before the file's name, here page 3 of odes.txt. With this
    // setting it goes into the reader's own settings, and no bookmark file appears beside the
    // book.
    EXPECT_THAT(device.Read("HideNand/Sys/Set/EBookSet.ini"), HasSubstr("2=\\NandFlash\\Books\\Poems\\3_odes.txt"));
    EXPECT_FALSE(device.Exists("NandFlash/Books/Poems/ebkbookmark.qvf"));

    Open("long.txt");
    Command(WM_EBK_OPEN_BM);
    // No question this time: Answer waits until the list of bookmarks has drawn this entry and
    // then presses "ok" on it.
    Answer("3_odes.txt", true);
    EXPECT_EQ(TopLine("verse"), 2 * kLinesPerPage);

    Command(WM_EBK_OPEN_BM);
    // The book goes while the list of bookmarks is already open, so the entry can still be chosen
    // but leads nowhere.
    device.Remove("NandFlash/Books/Poems/odes.txt");
    Keys({"ok"});
    EXPECT_TRUE(device.WaitText("The file does not exist."));
}

TEST_F(Reading, StepsRoundTheTextsOfAFolderInEveryEncodingAndSkipsOtherBooks)
{
    // The fixture's own book would otherwise take its turn among the others.
    device.Remove("NandFlash/Books/long.txt");
    device.Put("NandFlash/Books/a.txt", "\xEF\xBB\xBF"
                                        "Grüße");
    device.Put("NandFlash/Books/b.pdf", "%PDF");
    device.Put("NandFlash/Books/c.txt", "\xFF\xFEw\0i\0d\0e\0"s);
    device.Put("NandFlash/Books/d.epub", "PK");
    device.Put("NandFlash/Books/e.html", "<html><body><p>No title</p></body></html>");
    device.Put("NandFlash/Books/f.fb2", "<FictionBook><body><p>Once upon</p></body></FictionBook>");
    device.Put("NandFlash/Books/g.txt", WideCharToMultiByte(CP_GBK, u"白日依山尽"));
    device.Put("NandFlash/Books/h.txt", "");

    Open("a.txt");
    // The pdf and the epub are passed over, the empty h.txt shows its name, and after it the round
    // begins again at a.txt.
    for (const char* text : {"Grüße", "wide", "No title", "Once upon", "白日依山尽", "h.txt", "Grüße"}) {
        EXPECT_THAT(Page(), Contains(HasSubstr(text)));
        Command(WM_EBK_NEXT_FILE);
    }
    // The loop has gone one file past the second greeting, to c.txt, so one step back must show
    // a.txt.
    Command(WM_EBK_PREV_FILE);
    EXPECT_THAT(Page(), Contains("Grüße"));
}

TEST_F(Reading, SaysSoWhenAWebPageGivesNoTextBecauseItCannotBeRead)
{
    device.Put("NandFlash/Books/bad.html", "plain words < and more");
    device.Put("NandFlash/Books/empty.html", "<html><body></body></html>");
    Open("bad.html");
    Answer("damaged", true);
    EXPECT_THAT(Page(), Contains("bad.html"));

    Command(WM_EBK_NEXT_FILE);
    // A page that is sound but has no text shows its name without a complaint. Returning to the
    // damaged one brings the message up again.
    EXPECT_THAT(Page(), AllOf(Contains("empty.html"), Not(Contains(HasSubstr("damaged")))));
    Command(WM_EBK_PREV_FILE);
    Answer("damaged", true);
}

TEST_F(Reading, ReadsByteTextInTheChosenCodePage)
{
    const struct {
        UINT codePage;
        LPARAM item;
        std::u16string_view text;
        const char* shown;
    } cases[] = {{CP_BIG5, 3, u"黃河入海流", "黃河入海流"}, {CP_WESTERN, 4, u"Déjà vu", "Déjà vu"}};

    for (const auto& [codePage, item, text, shown] : cases) {
        // The bytes are written in the code page that the menu item stands for, so the text comes
        // out right only if the reader decodes with that same one.
        device.Put("NandFlash/Books/bytes.txt", WideCharToMultiByte(codePage, text));
        Open("bytes.txt");
        Command(WM_EBK_CODEPAGE, kMenuChoice, item);
        Answer("in the new encoding?", true);
        EXPECT_THAT(Page(), Contains(shown));
        Leave();
    }
}

TEST_F(Reading, AWebPageLeavesTheCodePageOfPlainTextAsItWas)
{
    constexpr LPARAM kWestern = 4, kBig5 = 3;
    device.Put("NandFlash/Books/bytes.txt", WideCharToMultiByte(CP_WESTERN, u"Déjà vu"));
    device.Put("NandFlash/Books/page.html", "<html><body><p>Plain words</p></body></html>");
    Open("bytes.txt");
    Command(WM_EBK_CODEPAGE, kMenuChoice, kWestern);
    Answer("in the new encoding?", true);
    Leave();

    Open("page.html");
    // The web page keeps its text, and no question has to be answered. If this choice were kept
    // for plain text too, bytes.txt would be read as Big5 below and lose its accents.
    Command(WM_EBK_CODEPAGE, kMenuChoice, kBig5);
    EXPECT_THAT(Page(), Contains(HasSubstr("Plain words")));
    Leave();
    Open("bytes.txt");
    EXPECT_THAT(Page(), Contains("Déjà vu"));
    Leave();
}

TEST_F(Reading, OffersEachEncodingOnceByItsName)
{
    device.Put("NandFlash/Books/bytes.txt", WideCharToMultiByte(CP_WESTERN, u"Déjà vu"));
    Open("bytes.txt");
    device.ForgetTexts();
    // Going up from the first row reaches the encodings from the far end of the menu.
    Keys({"menu", "up", "up", "ok"});
    const auto items = device.Texts();
    EXPECT_THAT(items, AllOf(Contains("Chinese (GBK)"), Contains("As the system"), Contains("Western European")));
    EXPECT_THAT(items, Not(Contains("English"))) << "both languages read GBK, under the one name of that encoding";

    Keys({"down", "down", "ok"});
    Answer("in the new encoding?", true);
    EXPECT_THAT(Page(), Contains("Déjà vu"));
}

TEST_F(Reading, TheRotationButtonShowsEveryOrientationPastTheMenusLineLimit)
{
    // Set before the book is opened, as the layout is read when the program starts.
    Configure(kLayoutFile, "EBKDSP", "POPMENU_MAX_LINE", "2");
    Open("long.txt");
    device.ForgetTexts();
    Command(WM_EBK_ROTATE);
    EXPECT_THAT(device.Texts(), AllOf(Contains("Landscape"), Contains("Portrait, inverted")));
}

TEST_F(Reading, AsksBeforeTurningTheScreenAwayFromItsPlaceAndTurnsItBackAtTheEnd)
{
    // Started on the list and not on the book, so that the last "exit" of the test returns to the
    // list, where the screen must be upright again.
    Launch();
    Keys({"ok", "right"});
    Command(WM_PUB_GSENSOR, 1, 1);
    Answer("Turning the screen", false);
    EXPECT_EQ(Screen(), (SIZE{800, 480}));

    Command(WM_PUB_GSENSOR, 1, 2);
    EXPECT_EQ(TopLine(), kLinesPerPage) << "upside down, the lines are the same";

    Command(WM_PUB_GSENSOR, 1, 1);
    Answer("Turning the screen", true);
    EXPECT_EQ(Screen(), (SIZE{480, 800}));
    Keys({"right"});
    EXPECT_EQ(TopLine(), 16);

    Command(WM_EBK_SETTING);
    // The settings are shown across the screen even while the book is read upright, and leaving
    // them must restore the reader's orientation.
    EXPECT_EQ(Screen(), (SIZE{800, 480}));
    Keys({"exit"});
    EXPECT_EQ(Screen(), (SIZE{480, 800}));
    Keys({"exit"});
    EXPECT_EQ(Screen(), (SIZE{800, 480}));
}

TEST_F(Reading, ABookmarkMadeTheOtherWayUpOpensTheBookAtItsStartWithoutAsking)
{
    Open("long.txt");
    GoToPage(30);
    Command(WM_EBK_SAVE_BM, kMenuChoice, 0);
    Command(WM_PUB_GSENSOR, 1, 1);
    Answer("Turning the screen", true);
    Keys({"right"});

    device.ForgetTexts();
    Command(WM_EBK_OPEN_BM);
    EXPECT_THAT(device.Texts(), Contains("Bookmark 1"));
    Keys({"ok"});
    EXPECT_THAT(device.Texts(), Not(Contains("Yes")));
    EXPECT_EQ(TopLine(), 0);
}

TEST_F(Reading, ANewFontSizeNeedsConsentButTheOtherSettingsHoldAnyway)
{
    const auto enlargeOnOtherPaper = [&] {
        Command(WM_EBK_SETTING);
        // Changes the first row, the text size, and the third, the paper. The tap then confirms
        // both.
        Keys({"right", "down", "down", "right"});
        Tap({400, 446});
    };

    Open("long.txt");
    GoToPage(100);
    const COLORREF paper = device.Pixel(4, 300);
    enlargeOnOtherPaper();
    Answer("A new text size", false);
    EXPECT_EQ(TopLine(), 99 * kLinesPerPage);
    EXPECT_NE(device.Pixel(4, 300), paper);
    // The margin and a spot well inside the page must agree, so the new paper has to cover all of
    // the page and not just its edge.
    EXPECT_EQ(device.Pixel(600, 300), device.Pixel(4, 300));

    Command(WM_EBK_SAVE_BM, kMenuChoice, 0);
    enlargeOnOtherPaper();
    Answer("A new text size", true);
    Keys({"right"});
    // The larger text starts the book again and leaves room for only 7 lines on a page.
    EXPECT_EQ(TopLine(), 7);

    Command(WM_EBK_OPEN_BM);
    Keys({"ok"});
    Answer("another text size", true);
    EXPECT_EQ(TopLine(), 99 * kLinesPerPage);
    Keys({"right"});
    // Moving on by 8 lines and not by 7 shows that the bookmark has brought its text size back
    // along with its place.
    EXPECT_EQ(TopLine(), 100 * kLinesPerPage);
}

TEST_F(Reading, TurnsThePagesByItselfUpToTheLast)
{
    Configure(kConfigFile, "EBOOK", "SCROLL_TIME_LIST", "2,0,200");
    Configure(kDefaultsFile, "APP_SETTING", "SCROLL_TIME", "1");
    device.Put("NandFlash/Books/short.txt", NumberedLines(3 * kLinesPerPage + 1));
    Open("short.txt");
    // Only watched: a redraw that the test asks for would start the interval again.
    ASSERT_TRUE(device.WaitText(Format("line %d", 3 * kLinesPerPage)));
    EXPECT_EQ(TopLine(), 3 * kLinesPerPage);
}

TEST_F(Reading, WhatThePenWritesStaysWithItsPage)
{
    Open("long.txt");
    const COLORREF paper = device.Pixel(500, 300);
    Keys({"menu", "down", "down", "down", "down", "ok", "down", "ok"});
    // With the pen on, a drag draws instead of curling the page. The point (500, 300) lies on this
    // stroke.
    device.Drag({400, 300}, {700, 300});
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(500, 300), RGB(255, 0, 0));
    Keys({"right"});
    EXPECT_EQ(device.Pixel(500, 300), paper);
    // Goes back before leaving, so that the book opens again on the page that carries the stroke.
    Keys({"left"});
    Leave();

    Open("long.txt");
    EXPECT_EQ(device.Pixel(500, 300), RGB(255, 0, 0));
    Command(WM_EBK_ERASE_POSTIL);
    Answer("Erase the handwriting", true);
    EXPECT_EQ(device.Pixel(500, 300), paper);
}

// Each choice of the handwriting menu shows that it took: the bar names the pen while it is on, and a save says so.
TEST_F(Reading, TheBarSaysWhileThePenIsOnAndSavingWhatItWroteSaysItIsSaved)
{
    constexpr std::string_view kPenOn = "Pen on";
    const auto handwriting = [&](std::initializer_list<std::string_view> choice) {
        Keys({"menu", "down", "down", "down", "down", "ok"});
        Keys(choice);
    };
    Open("long.txt");
    device.ForgetTexts();
    handwriting({"down", "ok"});
    EXPECT_TRUE(device.WaitText(kPenOn));
    device.Drag({400, 300}, {700, 300});
    ASSERT_TRUE(device.WaitIdle());

    device.ForgetTexts();
    handwriting({"down", "down", "ok"});
    EXPECT_TRUE(device.WaitText("The handwriting is saved."));
    // Looks near the right end of the stroke, as the message may still lie over the middle of the
    // page.
    EXPECT_EQ(device.Pixel(680, 300), RGB(255, 0, 0)) << "what the pen wrote stays on the page, beside the word";

    device.ForgetTexts();
    // The same choice again takes the pen off, and the bar returns to the name of the book.
    handwriting({"down", "ok"});
    EXPECT_TRUE(device.WaitText("long.txt"));
    EXPECT_THAT(device.Texts(), Not(Contains(HasSubstr(kPenOn))));
}

// What the pen wrote and the storage could not keep as the page turned: the user hears of it then, once, and it is
// kept for the next turn, which takes once the storage is sound again.
TEST_F(Reading, HandwritingThatCannotBeSavedAtAPageTurnSaysSoOnceAndIsSavedAtALaterTurn)
{
    constexpr std::string_view kNotSaved = "Where you left this book, or what you wrote on it, could not be saved.";
    Open("long.txt");
    Keys({"menu", "down", "down", "down", "down", "ok", "down", "ok"});
    device.Set("storage-fault", "open 1+ in QV_EBook.exe under \\NandFlash\\Books\\long_");
    device.Drag({400, 300}, {700, 300});
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    Keys({"right"});
    Answer(kNotSaved, true);

    Keys({"left"});
    device.Drag({400, 340}, {700, 340});
    ASSERT_TRUE(device.WaitIdle());
    Keys({"right", "left"});
    // Answer forgot the texts before it dismissed the first message, so this covers the two failed
    // turns since then: neither may complain again.
    EXPECT_THAT(device.Texts(), Not(Contains(HasSubstr(kNotSaved))));

    device.Set("storage-fault", "none");
    // The turn away from the page is the one that saves. Both strokes must be kept by it, the one
    // that failed earlier and the one added after.
    Keys({"right", "left"});
    device.ForgetTexts();
    Leave();
    EXPECT_THAT(device.Texts(), Not(Contains(HasSubstr(kNotSaved))));
    Open("long.txt");
    EXPECT_EQ(device.Pixel(500, 300), RGB(255, 0, 0));
    EXPECT_EQ(device.Pixel(500, 340), RGB(255, 0, 0));
}

TEST_F(Reading, LooksASelectedWordUp)
{
    device.Put("NandFlash/Books/word.txt", "elephant");
    Open("word.txt");
    // The stroke runs along the first line of the page, over the only word in the book.
    device.Drag({42, 136}, {140, 136}, 6000);
    Answer("English dictionary", true);
    EXPECT_TRUE(device.WaitText("pachyderm"));
}

TEST_F(Reading, SurvivesThePullingOfItsCard)
{
    device.Set("card", "in");
    device.Put("Storage Card/tale.txt", NumberedLines(5000));
    Launch("\\Storage Card\\tale.txt");
    Command(WM_PUB_EXT_STORAGE_ATTACH, 0, 1);
    EXPECT_EQ(TopLine(), 0) << "that was the USB disk";

    device.Set("card", "out");
    Command(WM_PUB_EXT_STORAGE_ATTACH, 0, 0);
    // Nothing is expected of these keys but that the reader lives through them; TearDown searches
    // the log for a crash.
    Keys({"right", "menu", "exit"});
    EXPECT_EQ(TopLine(), -1);
    Leave();
}

TEST_F(Reading, AMenuAskedForWhileTheOutputLeavesTheTelevisionGivesWayAndInputComesBack)
{
    // An empty book, on the television and then back on the panel.
    device.Put("NandFlash/Books/empty.txt");
    device.Set("hdmi", "in");
    Open("empty.txt");
    Keys({"tv-out"});
    ASSERT_EQ(device.Get("output"), "3");
    Keys({"tv-out"});
    ASSERT_EQ(device.Get("output"), "0");

    // Input that came while the menu was being made is all there before the menu can draw itself: the
    // hold switch asks for the key lock, and the menu gives way to it without having been drawn.
    device.ForgetTexts();
    device.Set("hold-at-log", "WM_KEYUP, wParam: 6!");
    // Sent through the device itself, because Keys waits for idle after each key, while here the
    // next input has to pile up behind the held program.
    device.Key("menu");
    ASSERT_TRUE(device.WaitLog("WM_KEYUP, wParam: 6!"));
    device.Key("down");
    device.Set("hold-switch", "on");
    device.Key("up");
    device.Set("hold-at-log", "none");
    ASSERT_TRUE(device.WaitLog("CQV_Pub::PopPubDlg: DialogID: 306"));
    device.Set("hold-switch", "off");
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_THAT(device.Texts(), Not(Contains("Go to…")));

    // Now that the lock is off, the same key must open the menu as usual.
    device.Key("menu");
    EXPECT_TRUE(device.WaitWindow("CQV_PopMenuDlg"));
    Keys({"exit"});
    Leave();
}

class FullScreenReading : public Reading {
protected:
    FullScreenReading()
    {
        Configure(kLayoutFile, "EBKDSP", "USE_OSD_STYLE", "1");
        // This layout shows the page in another window, so Command, and with it Page and TopLine,
        // must be pointed there.
        screen = kOsdTitle;
    }

    // Compares two pixels at the left edge, one near the bottom and one halfway up. Without the
    // console both are paper; with it the lower one is covered.
    bool ConsoleShows() { return device.Pixel(2, 470) != device.Pixel(2, 240); }

    static constexpr int kLinesPerFullPage = 10;
};

TEST_F(FullScreenReading, TheConsoleComesOnATapAndGoesOnATapAKeyOrByItself)
{
    Open("long.txt");
    EXPECT_FALSE(ConsoleShows());
    for (const bool byKey : {false, true}) {
        Tap(kRightOfPage);
        EXPECT_TRUE(ConsoleShows());
        byKey ? Keys({"exit"}) : Tap(kLeftOfPage);
        EXPECT_FALSE(ConsoleShows());
    }
    // The taps fell on the sides that turn pages in the other layout, yet here they only fetched
    // the console and sent it away.
    EXPECT_EQ(TopLine(), 0);

    Keys({"ok"});
    EXPECT_TRUE(ConsoleShows());
    Tap({470, 444}); // next page
    EXPECT_EQ(TopLine(), kLinesPerFullPage);
    // Besides showing that the console goes by itself, this wait is needed for Leave: an "exit"
    // while it shows would only close it, and the program would not end.
    EXPECT_TRUE(device.WaitUntil([&] { return !ConsoleShows(); }));
    Leave();
}

TEST_F(FullScreenReading, WithThePenATapThatWritesNothingBringsTheConsoleAndTakesItAway)
{
    constexpr COLORREF kPen = RGB(255, 0, 0);

    Open("long.txt");
    // In this layout "menu" brings the console and "ok" opens the menu from it, so the path has
    // one more key than with the bars.
    Keys({"menu", "ok", "down", "down", "down", "down", "ok", "down", "ok"}); // write with the pen
    ASSERT_FALSE(ConsoleShows());
    device.Drag({300, 200}, {500, 200});
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_EQ(device.Pixel(400, 200), kPen);
    EXPECT_FALSE(ConsoleShows());

    for (const bool shows : {true, false}) {
        // The tap falls 60 pixels below the stroke. It brings the console first and takes it away
        // next, and the stroke must outlast both.
        Tap(kMiddleOfPage);
        EXPECT_EQ(ConsoleShows(), shows);
    }
    EXPECT_EQ(device.Pixel(400, 200), kPen);
}

TEST_F(FullScreenReading, WithoutTheCurlTheUpperAndLowerThirdsTurnPages)
{
    Configure(kDefaultsFile, "APP_SETTING", "TURN_PAGE_ANI", "0");
    Open("long.txt");
    for (const int y : {321, 321, 159, 160})
        Tap({400, y});
    EXPECT_TRUE(ConsoleShows());
    EXPECT_EQ(TopLine(), kLinesPerFullPage);
}

TEST_F(FullScreenReading, TheKeysReachTheMenuAndTheConsoleTurnsWithTheScreen)
{
    Open("long.txt");
    Keys({"menu", "ok", "down", "down", "ok", "down", "ok"});
    EXPECT_EQ(Screen(), (SIZE{480, 800}));
    // The middle of the screen as it is now held. The next tap must find the button at its new
    // place, and an upright page without bars holds 18 lines.
    Tap({240, 400});
    Tap({269, 764}); // next page
    EXPECT_EQ(TopLine(), 18);
}

} // namespace
} // namespace qv::ebook
