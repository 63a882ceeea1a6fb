/*
 * Plays a user at the book list and the notebook on a simulated device, and judges the outcome by
 * the texts drawn, the pixels, the open windows and the files left on the storage. A test first
 * puts its books in place, then launches the reader, then sends keys, taps or window messages,
 * each of which waits until the device is idle. BookList starts the program by itself, while
 * FromTheDesktop enters it from the desktop. Texts gather until they are forgotten, so where a
 * test forgets them decides which steps its next expectation covers.
 */
#include "ebook/reader/tests/reader_test.h"
#include "platform/text/code_page.h"

#include <cstdlib>

namespace qv::ebook {
namespace {

using namespace std::string_literals;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class BookList : public ReaderTest {
protected:
    // ReaderTest sets screen to the reading page, and Command posts to whatever window screen
    // names. Without this line the commands of these tests would be addressed to a window that is
    // not open.
    BookList() { screen = kListTitle; }

    std::vector<std::string> Menu()
    {
        // Forgetting first and copying before "exit" keeps the result to what was drawn while the
        // menu opened. The menu is closed again before returning, so the caller goes on with the
        // list.
        device.ForgetTexts();
        Keys({"menu"});
        auto items = device.Texts();
        Keys({"exit"});
        return items;
    }

    /// On the editor's keypad, and confirms it.
    void TypeQ(int backspaces = 0)
    {
        // The count is tested before it is lowered, so TypeQ(1) taps backspace once and the
        // default of 0 not at all.
        while (backspaces-- > 0)
            Tap({756, 330});
        Tap({40, 272});
        // Forgotten after the typing but before the confirming tap, so that a caller sees only the
        // texts that the confirmation brought about.
        device.ForgetTexts();
        Tap({720, 446});
    }
};

TEST_F(BookList, PreviewsEveryKindOfText)
{
    device.Put("NandFlash/Books/a.txt", "\xEF\xBB\xBF"
                                        "Grüße");
    // The s suffix makes a std::string of the literal's full ten bytes. Taken as a plain C string
    // it would end at the first zero, after three bytes.
    device.Put("NandFlash/Books/b.txt", "\xFF\xFEw\0i\0d\0e\0"s);
    device.Put("NandFlash/Books/c.txt", WideCharToMultiByte(CP_GBK, u"白日依山尽"));
    device.Put("NandFlash/Books/d.html", "<html><body><p>A page</p></body></html>");
    device.Put("NandFlash/Books/e.mp3");

    Launch();
    // The texts stand in the order of their file names, since each "down" moves the focus on by
    // one book and the preview follows it.
    for (const char* text : {"Grüße", "wide", "白日依山尽", "A page"}) {
        EXPECT_THAT(device.Texts(), AllOf(Contains(HasSubstr(text)), Not(Contains("e.mp3"))));
        Keys({"down"});
    }
}

TEST_F(BookList, ShowsSizesAndATitlePageForBooksWhoseTextItDoesNotPreview)
{
    device.Put("NandFlash/Books/Classics/Ivanhoe.txt", "Knights");
    device.Put("NandFlash/Books/Classics/Persuasion.txt", "Letters");
    device.Put("NandFlash/Books/Dune.pdf", std::string(2048, 'x'));
    device.Put("NandFlash/Books/Emma.epub", std::string(100, 'x'));
    device.Put("NandFlash/Books/Notes.txt", "Plain words");

    // A folder in focus is named with what it holds.
    Launch();
    // The sizes are those of the contents put above: 2048 bytes give 2.00 KB, and "Plain words"
    // has 11 letters and spaces. The two books are the ones in Classics, the folder in focus at
    // the start.
    EXPECT_THAT(device.Texts(), AllOf(Contains("2.00 KB"), Contains("100 B"), Contains("11 B"), Contains("2 books")));
    Keys({"down"});
    // Contains compares whole texts here, so a row reading "Dune.pdf" does not satisfy it; only a
    // title without the extension does. For the same reason "Notes.txt" in the list does not upset
    // the last expectation.
    EXPECT_THAT(device.Texts(), Contains("Dune"));
    Keys({"down"});
    EXPECT_THAT(device.Texts(), Contains("Emma"));
    Keys({"down"});
    EXPECT_THAT(device.Texts(), AllOf(Contains("Plain words"), Not(Contains("Notes"))));
}

TEST_F(BookList, AFolderWhoseBooksLieInFoldersWithinCountsThemAll)
{
    // Four novels, one poem and the pdf beside their folders make the 6 books expected; the mp3 is
    // not counted.
    for (const char* name : {"a", "b", "c", "d"})
        device.Put("NandFlash/Books/Shelf/Novels/"s + name + ".txt", "Words");
    device.Put("NandFlash/Books/Shelf/Poems/e.txt", "Words");
    device.Put("NandFlash/Books/Shelf/f.pdf", "x");
    device.Put("NandFlash/Books/Shelf/Empty/g.mp3");

    Launch();
    EXPECT_THAT(device.Texts(), Contains("6 books"));
}

TEST_F(BookList, WhileItsMenuIsOpenTheListShowsNoFocusAndGetsItBackAfter)
{
    constexpr POINT kFocusMark{22, 148}; // the accent at the left end of the first row
    device.Put("NandFlash/Books/Emma.txt", "Letters");

    Launch();
    // The colour is taken from the screen instead of being written down, so the test holds
    // whatever accent the skin uses. What matters is that it goes with the menu and comes back the
    // same.
    const COLORREF focused = device.Pixel(kFocusMark.x, kFocusMark.y);
    Keys({"menu"});
    EXPECT_NE(device.Pixel(kFocusMark.x, kFocusMark.y), focused);
    Keys({"exit"});
    EXPECT_EQ(device.Pixel(kFocusMark.x, kFocusMark.y), focused);
}

TEST_F(BookList, ThePreviewKeepsItsTextClearOfBothSidesOfItsPanel)
{
    constexpr int kMargin = 24;
    // A spot low in the panel that the short text does not reach. Its colour serves as the paper,
    // and its row is used to find the panel's edges.
    constexpr POINT kInsidePanel{700, 440};
    constexpr int kInk = 96;
    device.Put("NandFlash/Books/Notes.txt", "Words that run on well past the width of the column beside the list, "
                                            "so that the preview has to break them into lines of its own.");
    Launch();
    ASSERT_THAT(device.Texts(), Contains(HasSubstr("Words that run on")));

    const Surface screen = device.Screen();
    ASSERT_TRUE(screen.IsValid());
    const PixelView pixels = screen.Pixels();
    const COLORREF paper = ColorAt(pixels, kInsidePanel.x, kInsidePanel.y);
    int left = kInsidePanel.x;
    // Both walks stop at the first pixel of another colour, so left and right end on the outermost
    // columns that still belong to the panel.
    while (ColorAt(pixels, left - 1, kInsidePanel.y) == paper)
        --left;
    int right = kInsidePanel.x;
    while (ColorAt(pixels, right + 1, kInsidePanel.y) == paper)
        ++right;
    // Adds up the differences of the three channels, so that faint smoothing at a letter's edge
    // does not count. On white paper a grey of 224 differs by 3 * 31 = 93 and is passed over,
    // while 220 differs by 105 and is ink.
    const auto inked = [&](int x, int y) {
        const COLORREF color = ColorAt(pixels, x, y);
        return std::abs(GetRValue(color) - GetRValue(paper)) + std::abs(GetGValue(color) - GetGValue(paper))
                   + std::abs(GetBValue(color) - GetBValue(paper))
               > kInk;
    };
    // The two start crossed over. If no ink is found they stay so, and the ASSERT_LT below fails
    // instead of letting an empty preview pass.
    int firstInk = right, lastInk = left;
    for (int y = 0; y < kInsidePanel.y; ++y) {
        // A row whose pixel in the left column is not paper lies outside the panel, and its
        // contents must not be taken for the preview's ink.
        if (ColorAt(pixels, left, y) != paper)
            continue;
        for (int x = left; x <= right; ++x) {
            if (inked(x, y)) {
                firstInk = std::min(firstInk, x);
                lastInk = std::max(lastInk, x);
            }
        }
    }
    ASSERT_LT(firstInk, lastInk);
    EXPECT_GE(firstInk - left, kMargin);
    EXPECT_GE(right - lastInk, kMargin);
}

TEST_F(BookList, WalksThroughFoldersFollowsTheReaderAndRemembersWhereItWas)
{
    device.Put("NandFlash/Books/Plays/");
    device.Put("NandFlash/Books/Poems/first.txt", "Alpha");
    device.Put("NandFlash/Books/Poems/second.txt", "Beta");

    Launch();
    // Down to Poems, in, out and in again: the second "ok" finds Poems only if leaving a folder
    // puts the focus back on it. The last "ok" opens first.txt.
    Keys({"down", "ok", "exit", "ok", "ok"});
    ASSERT_TRUE(device.WaitWindow(kNormalTitle));
    // The second row of the reader's menu leads on to second.txt. Back in the list, the preview
    // must be of that book and not of the one that was opened from it.
    Keys({"menu", "down", "ok"});
    device.ForgetTexts();
    Keys({"exit"});
    EXPECT_THAT(device.Texts(), AllOf(Contains("Beta"), Not(Contains("Alpha"))));

    Command(WM_PUB_CLOSE_WND);
    // The next launch reads the place that this run saves as it ends, so it must not start
    // earlier.
    WaitForEnd();
    Launch();
    EXPECT_THAT(device.Texts(), Contains("second.txt"));
    // Three exits climb out of the folders one level at a time; the fourth, sent by Leave, ends
    // the program.
    Keys({"exit", "exit", "exit"});
    Leave();
}

TEST_F(BookList, DeletesOnlyWithConsentAndRenamesWithoutTheExtension)
{
    device.Put("NandFlash/Books/a.txt", "A");
    device.Put("NandFlash/Books/b.txt", "B");
    Launch();
    // The question names the book and starts on No.
    for (const bool consent : {false, true}) {
        Command(WM_PUB_FILE_DELETE);
        ASSERT_TRUE(device.WaitText("Delete \u201Ca.txt\u201D for good?"));
        ASSERT_TRUE(device.WaitIdle());
        device.ForgetTexts();
        // With the focus on No, "ok" alone keeps the book, and "left" moves to Yes. The refusal
        // comes first because the book has to be there still for the second question.
        Keys(consent ? std::initializer_list<std::string_view>{"left", "ok"}
                     : std::initializer_list<std::string_view>{"ok"});
        EXPECT_EQ(device.Exists("NandFlash/Books/a.txt"), !consent);
    }

    device.ForgetTexts();
    Command(WM_PUB_FILE_RENAME);
    // With a.txt gone the focus is on b.txt. One backspace and a q turn "b" into "q"; had the
    // field held the extension too, the name would have become "b.txq".
    TypeQ(1);
    EXPECT_EQ(device.Read("NandFlash/Books/q.txt"), "B");
    EXPECT_THAT(device.Texts(), Contains("q.txt"));

    Keys({"exit"});
    EXPECT_THAT(Menu(), AllOf(Contains("Open"), Not(Contains("Rename")), Not(Contains("Delete"))))
        << "the folder of books is the system's";
}

TEST_F(BookList, TheNotebookMakesAndEditsNotesAndStaysInItsFolder)
{
    Launch("NOTEBOOK");
    EXPECT_THAT(Menu(), AllOf(Contains("New note"), Not(Contains("Edit")), Not(Contains("Up one level"))));

    Command(WM_EBKLST_NEW_NOTEBOOK);
    // The first q is the name of the note, the second its text.
    TypeQ();
    TypeQ();
    EXPECT_THAT(device.Read("NandFlash/Notebook/q.txt"), HasSubstr("q"));
    // Its date is written with the whole year, as everywhere on the device.
    EXPECT_THAT(device.Texts(), Contains(::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
    EXPECT_THAT(Menu(), Contains("Edit"));

    Command(WM_EBKLST_NEW_NOTEBOOK);
    // Only the name is typed this time, as the refusal comes before there is any text to enter.
    // The old note must keep its contents.
    TypeQ();
    Answer("That name is already in use.", true);
    EXPECT_THAT(device.Read("NandFlash/Notebook/q.txt"), HasSubstr("q"));

    Command(WM_EBKLST_NEW_FOLDER);
    // A folder may be called q beside the note, whose full name is q.txt.
    TypeQ();
    EXPECT_TRUE(device.Exists("NandFlash/Notebook/q"));
    Leave();
}

// A notebook without notes says so and how to write one, and its edit and delete buttons are greyed until
// there is a note for them; the buttons that make a note or a folder stay lit.
TEST_F(BookList, AnEmptyNotebookSaysHowToFillItAndGreysWhatWouldActOnANote)
{
    constexpr POINT kNewNote{548, 72}, kNewFolder{604, 72}, kEdit{660, 72}, kDelete{716, 72};
    const auto lit = [&](POINT centre) {
        // The glyph of a lit button is drawn in the text colour, near white on the dark skin's bar.
        constexpr int kHalf = 12, kBright = 0xC0;
        int count = 0;
        // Reads a cross of 24 pixels each way through the button's centre. A single pixel with all
        // three channels above 0xC0 makes the button lit: (200, 200, 200) counts, (200, 200, 150)
        // does not.
        for (int step = -kHalf; step < kHalf; ++step) {
            for (const COLORREF pixel :
                 {device.Pixel(centre.x + step, centre.y), device.Pixel(centre.x, centre.y + step)})
                count += GetRValue(pixel) > kBright && GetGValue(pixel) > kBright && GetBValue(pixel) > kBright;
        }
        return count > 0;
    };

    Launch("NOTEBOOK");
    EXPECT_THAT(device.Texts(), AllOf(Contains("No notes here"), Contains("Press New note to write one.")));
    EXPECT_TRUE(lit(kNewNote) && lit(kNewFolder));
    EXPECT_FALSE(lit(kEdit));
    EXPECT_FALSE(lit(kDelete));

    Command(WM_EBKLST_NEW_NOTEBOOK);
    TypeQ();
    TypeQ();
    ASSERT_TRUE(device.Exists("NandFlash/Notebook/q.txt"));
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(lit(kEdit));
    EXPECT_TRUE(lit(kDelete));
    Leave();
}

TEST_F(BookList, TheSettingsDefaultsAreThoseOfTheDefaultsFileAndHoldOnlyOnConfirmation)
{
    constexpr POINT kDefaults{223, 444}, kOk{400, 444}, kCancel{575, 444};
    // An ASSERT that fails in here leaves only the lambda; the test itself goes on and fails
    // further down as well.
    const auto openSettings = [&] {
        device.ForgetTexts();
        Command(WM_EBKLST_SETTING);
        ASSERT_TRUE(device.WaitWindow("CQV_EBookSettingDlg"));
        ASSERT_TRUE(device.WaitIdle());
    };

    Launch();
    openSettings();
    Keys({"down", "right", "right"}); // the text colour, from black to yellow
    Tap(kOk);
    Command(WM_PUB_CLOSE_WND);
    WaitForEnd();
    // Neither the user's settings, now saved, nor the program's own defaults, which are black.
    Configure(kDefaultsFile, "APP_SETTING", "FONT_COLOR_ID", "4");
    Launch();

    // Cancel has to come first: the second pass expects to find yellow again, which shows that the
    // green defaults were dropped. After OK the dialog opens on green without the defaults button.
    for (const POINT confirmation : {kCancel, kOk}) {
        openSettings();
        EXPECT_THAT(device.Texts(), AllOf(Contains("Yellow"), Not(Contains("Green"))));
        Tap(kDefaults);
        EXPECT_THAT(device.Texts(), AllOf(Contains("Green"), Not(Contains("Yellow"))));
        Tap(confirmation);
    }
    openSettings();
    EXPECT_THAT(device.Texts(), AllOf(Contains("Green"), Not(Contains("Yellow"))));
}

TEST_F(BookList, RunsOnlyOnce)
{
    Launch();
    // Asks the device directly, because the fixture's Launch would also forget the texts and move
    // the point in the log from which WaitForEnd searches.
    device.Launch("HideNand/Sys/App/QV_EBook.exe", "NOTEBOOK");
    EXPECT_TRUE(device.WaitLog("One instance is already running!"));
    EXPECT_EQ(device.Windows().size(), 1u);
}

TEST_F(BookList, TheCommandLineChoosesTheScreenAndAnythingElseShowsTheList)
{
    device.Put("NandFlash/Books/a.txt", "Alpha");
    device.Put("NandFlash/Books/b.txt", "Beta");
    const struct {
        const char* commandLine;
        std::string_view expected;
        const char* shown;
    } cases[] = {
        {"\\NandFlash\\Books\\B.TXT", kNormalTitle, "Beta"},
        {"\\NandFlash\\Books\\gone.txt", kNormalTitle, "Alpha"},
        {"notebook", kListTitle, "a.txt"},
        {"LAST_ACCESS", kListTitle, "a.txt"},
    };
    for (const auto& [commandLine, expected, shown] : cases) {
        // Written anew for each case, since the run before has saved settings of its own. The path
        // names a book that is not there, so LAST_ACCESS has nothing to open and falls back to the
        // list.
        device.Put("HideNand/Sys/Set/EBookSet.ini", "[APP_SETTING]\r\nLAST_PLAY_PATH=\\NandFlash\\Books\\gone.txt\r\n");
        Launch(commandLine);
        std::vector<std::string> titles;
        for (const auto& window : device.Windows())
            titles.push_back(window.title);
        EXPECT_THAT(titles, Contains(std::string(expected))) << commandLine;
        EXPECT_THAT(titles, Not(Contains(std::string(expected == kListTitle ? kNormalTitle : kListTitle))));
        EXPECT_THAT(device.Texts(), Contains(HasSubstr(shown))) << commandLine;
        // Command would post to the list, but in half of the cases the reading page is the window
        // that is open.
        device.Post(expected, WM_PUB_CLOSE_WND);
        WaitForEnd();
    }
}

class FromTheDesktop : public ReaderTest {
protected:
    // Default options replace the empty boot entry of ReaderTest, so the desktop comes up. As
    // screen stays on the reading page, TopLine works here without further setup.
    FromTheDesktop() : ReaderTest(DeviceOptions{}) {}

    void OpenBooks()
    {
        ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
        ASSERT_TRUE(device.WaitIdle());
        device.Key("ok");
        ASSERT_TRUE(device.WaitWindow(kListTitle));
        ASSERT_TRUE(device.WaitIdle());
    }
};

TEST_F(FromTheDesktop, TheHomeKeyKeepsThePlace)
{
    device.Put("NandFlash/Books/long.txt", NumberedLines(100));
    OpenBooks();
    Keys({"ok", "right", "right", "home"});
    ASSERT_TRUE(device.WaitLog("End App"));

    OpenBooks();
    Keys({"ok"});
    Answer("Go on from", true);
    EXPECT_EQ(TopLine(), 2 * kLinesPerPage);
}

TEST_F(FromTheDesktop, TheListFallsBackToTheStoragesWhenTheCardIsPulledUnderABook)
{
    device.Put("Storage Card/tale.txt", NumberedLines(100));
    device.Set("card", "in");
    // The list then starts on the new card.
    ASSERT_TRUE(device.WaitLog("CheckDiskList: SD: 0 ==> 1"));
    OpenBooks();
    Keys({"ok"});
    EXPECT_EQ(TopLine(), 0);

    device.ForgetTexts();
    device.Set("card", "out");
    // The page goes with its card, and the reader says why: where the book was left cannot be kept beside it.
    EXPECT_TRUE(device.WaitText("The card holding the file was removed."));
    ASSERT_TRUE(device.WaitLog("CheckDiskList: SD: 1 ==> 0"));
    ASSERT_TRUE(device.WaitIdle());
    Keys({"ok"});
    // TopLine gives -1 when no numbered line is drawn. It is polled, as the page may take a moment
    // to go after the message is dismissed.
    EXPECT_TRUE(device.WaitUntil([&] { return TopLine() == -1; }));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    Keys({"exit"});
    EXPECT_THAT(device.Texts(), AllOf(Contains("Device"), Not(Contains("Card"))));
}

} // namespace
} // namespace qv::ebook
