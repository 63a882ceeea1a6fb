/*
 * Drives the chapter list through the simulated device with keys and commands, and checks the
 * texts and windows that appear. Books are built in memory and put in the flash as a.epub, then
 * opened directly or, at the end, from the folder list. Together the tests cover resuming, missing
 * chapters, marks that do not fit, and refused books.
 */
#include "ebook/lib/testing/make_book.h"
#include "ebook/reader/tests/reader_test.h"

namespace qv::ebook {
namespace {

constexpr std::string_view kChaptersTitle = "CQV_EPubListDlg";

class EpubList : public ReaderTest {
protected:
    // The hundred lines make the second chapter longer than a page, so a place inside it can be
    // left and found again. The reference gives that chapter its title.
    static std::string Book()
    {
        return MakeZip(EpubFiles({"opening words", NumberedLines(100), "closing words"},
                                 "<reference href='c1.xhtml' title='The long one'/>"));
    }
};

TEST_F(EpubList, PreviewsAChapterOpensItAndComesBackToThePlace)
{
    device.Put("NandFlash/Books/a.epub", Book());
    Open("a.epub");
    ASSERT_TRUE(device.WaitText("The long one"));
    ASSERT_TRUE(device.WaitText("opening words"));
    EXPECT_THAT(device.Texts(), testing::AllOf(testing::Contains("a.epub"),
                                               testing::Not(testing::Contains(testing::HasSubstr("Books\\")))))
        << "the bar names the book as the lists name a file";
    Keys({"down"});
    ASSERT_TRUE(device.WaitText("line 1"));
    Keys({"ok"});
    Command(WM_EBK_NEXT_PAGE);
    const int place = TopLine();
    EXPECT_GT(place, 0);
    Keys({"exit"});
    Leave();

    // The second opening must go straight to the text, without a key being pressed in the list.
    Open("a.epub");
    ASSERT_TRUE(device.WaitWindow(kNormalTitle));
    EXPECT_EQ(TopLine(), place);
    Command(WM_EBK_NEXT_FILE);
    // The title was drawn earlier; forgetting it makes the wait below prove that the list is drawn
    // anew.
    device.ForgetTexts();
    Command(WM_PUB_CLOSE_WND);
    ASSERT_TRUE(device.WaitText("The long one"));
    EXPECT_TRUE(device.WaitText("closing words")) << "the chapter read last has the focus";
}

TEST_F(EpubList, AMissingChapterIsReportedAndLeavesNoOldText)
{
    auto files = EpubFiles({NumberedLines(3), "lost words", "closing words"});
    // Only the file goes; the book still lists the chapter.
    std::erase_if(files, [](const auto& file) { return file.name.ends_with("c1.xhtml"); });
    device.Put("NandFlash/Books/a.epub", MakeZip(files));
    Open("a.epub");
    Keys({"ok"});
    Command(WM_EBK_NEXT_FILE);
    Answer("damaged", true);
    // The first chapter's numbered lines must not stay on the page under the failed one.
    EXPECT_THAT(Page(), ::testing::Not(::testing::Contains(::testing::HasSubstr("line"))));
    Command(WM_EBK_NEXT_FILE);
    EXPECT_TRUE(device.WaitText("closing words"));
}

TEST_F(EpubList, IgnoresAPlaceInAChapterThatIsNotThere)
{
    device.Put("NandFlash/Books/a.epub", Book());
    // The mark is found by the book's name, but its chapter is not among the three, so the list
    // stays open.
    device.Put("NandFlash/Books/ebkbookmark.qvf", "<a.epub>\r\n0=0,0,5,1,9,8,0,3\r\n");
    Open("a.epub");
    ASSERT_TRUE(device.WaitText("opening words"));
    EXPECT_EQ(device.Windows().front().title, kChaptersTitle);
}

/// Its last entry would take the place of a chapter.
std::string TwoChaptersInOneFile()
{
    auto files = EpubFiles({"opening words", "closing words"});
    // The name differs from the second chapter's only in case.
    files.push_back({"OEBPS/C1.XHTML", "<body>words of another chapter</body>"});
    return MakeZip(files);
}

TEST_F(EpubList, SaysWhyABookIsRefusedWhetherOrNotTheListOpenedIt)
{
    const std::pair<std::string, const char*> cases[] = {
        {Book().substr(0, 300), "damaged"},
        {MakeZip({{"mimetype", "text/plain"}}), "damaged"},
        {TwoChaptersInOneFile(), "damaged"},
        {Book() + std::string((4 << 20) + 1 - Book().size(), ' '), "too large"},
    };
    for (const auto& [content, reason] : cases) {
        device.Put("NandFlash/Books/a.epub", content);
        Open("a.epub");
        Answer(reason, true);
        WaitForEnd();
    }

    // The file of the last case, the one that is too large, is still in place and is now opened
    // from the folder list.
    Launch();
    Keys({"ok"});
    Answer("too large", true);
    EXPECT_EQ(device.Windows().front().title, kListTitle);
}

} // namespace
} // namespace qv::ebook
