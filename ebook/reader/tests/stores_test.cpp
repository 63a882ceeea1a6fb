// The reader's files, without its screens.
#include "apppub/pub/upgrade.h"
#include "apppub/testing/app_test.h"
#include "ebook/reader/bookmarks.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/ebook_ui.h"

#include <gmock/gmock.h>

namespace qv::ebook {
namespace {

// Each test starts with notebook mode off and the layout of EBookUI.ini loaded, because the flag
// and g_EBookUI are globals that an earlier test may have changed. The flag is cleared before the
// layout is read, since the same file gives other values in notebook mode.
class ReaderFiles : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        g_NotebookMode = false;
        CQV_Ini ini;
        ASSERT_TRUE(CQV_Upgrade::OpenUiIniFile(u"EBookUI.ini", ini));
        EBook_LoadUI(ini);
    }

    void LoadLayout(std::string_view text)
    {
        device.Put("NandFlash/layout.ini", text);
        CQV_Ini ini;
        ASSERT_TRUE(ini.Open(u"\\NandFlash\\layout.ini"));
        EBook_LoadUI(ini);
    }
};

// One text is loaded twice, so the differences between the two halves come from g_NotebookMode
// alone. Outside notebook mode the list width of 10 comes out as 30; in notebook mode it comes out
// as 50.
TEST_F(ReaderFiles, ALayoutIsBroughtIntoRangeAndTheNotebookMovesButtons)
{
    constexpr std::string_view kLayout = "[EBKLST]\nLIST_CX_PER=10\n[NOTEBOOK]\nLIST_CX_PER=40\n"
                                         "[EBKDSP]\nMAX_DEC_BUF_LEN=9\nMAX_EPUB_FILE_SIZE=100\nREPLACE_WORDS_NUM=150\n"
                                         "[CONSOLE]\nCONSOLE_RECT=0,0,9,9\nPOP_MENU_RECT=5,0,1,1\nEXIT_RECT=6,0,1,1\n"
                                         "NOTEBOOK_BTN_X=-2,-1\n[CONSOLE_V]\nPOP_MENU_RECT=5,0,1,1\n";
    LoadLayout(kLayout);
    EXPECT_EQ(g_EBookUI.EBKLST.LIST_CX_PER, 30);
    // The layout does not name this key, and it must still come out as 1 rather than 0.
    EXPECT_EQ(g_EBookUI.EPUBLST.EPUB_UNZIP_MAX_NUM, 1u);
    EXPECT_EQ(g_EBookUI.EBKDSP.MAX_DEC_BUF_LEN, 4'194'304u);
    EXPECT_EQ(g_EBookUI.EBKDSP.MAX_EPUB_FILE_SIZE, 512'000u);
    EXPECT_EQ(g_EBookUI.EBKDSP.REPLACE_WORDS.size(), 99u);
    // The layout gives this button a rectangle, yet outside notebook mode it has to end up empty.
    EXPECT_TRUE(g_EBookUI.CONSOLE_V.BTN_RECT[CONSOLE_BTN_POP_MENU].IsEmpty());

    g_NotebookMode = true;
    LoadLayout(kLayout);
    EXPECT_EQ(g_EBookUI.EBKLST.LIST_CX_PER, 50);
    // With NOTEBOOK_BTN_X=-2,-1 the menu button keeps the x of 5 from its own rectangle, while the
    // exit button goes from 6 to -1.
    EXPECT_EQ(g_EBookUI.CONSOLE.BTN_RECT[CONSOLE_BTN_POP_MENU].x, 5);
    EXPECT_EQ(g_EBookUI.CONSOLE.BTN_RECT[CONSOLE_BTN_EXIT].x, -1);
}

TEST_F(ReaderFiles, SettingsAreBroughtIntoRangeAndKeepNoSystemPath)
{
    device.Put("HideNand/Sys/Set/EBookSet.ini", "[APP_SETTING]\nFONT_SIZE_ID=900\nFONT_COLOR_ID=25\nBKGND_TRANS=-1\n"
                                                "SCROLL_TIME=70\nLAST_LIST_DIR=\\NandFlash\\Gone\\\n"
                                                "LAST_PLAY_PATH=\\HideNand\\Sys\\a.txt\n");
    // Loading, saving and loading again makes the expectations hold for values that have also been
    // through the file, not just for those corrected in memory.
    EBOOK_SETTING settings;
    EBook_LoadAppSetting(settings);
    ASSERT_TRUE(EBook_SaveAppSetting(settings));
    EBook_LoadAppSetting(settings);

    // An id of 900 lies far beyond the list of sizes and gives its last entry.
    EXPECT_EQ(settings.FontSize(), g_EBookUI.EBKSET.FONT_SIZE_LIST.back());
    EXPECT_EQ(settings.FONT_COLOR_ID, 10u);
    // The -1 in the file would be a huge number once unsigned, so the test asks for a value below
    // 5.
    EXPECT_LT(settings.BKGND_TRANS, 5u);
    EXPECT_EQ(settings.ScrollInterval(), 60'000u);
    EXPECT_EQ(settings.LAST_LIST_DIR, u"\\NandFlash\\Books\\");
    EXPECT_EQ(settings.LAST_PLAY_PATH, u"");
}

// With an empty list the 7 must survive loading and saving unchanged, while ScrollInterval gives
// 0, which CQV_EBookDisp::ResumeAutoScroll takes as no scrolling.
TEST_F(ReaderFiles, WithoutScrollIntervalsTheChosenOneIsKeptButScrollsNothing)
{
    g_AppConfig.EBOOK.SCROLL_TIME_LIST = {};
    device.Put("HideNand/Sys/Set/EBookSet.ini", "[APP_SETTING]\nSCROLL_TIME=7\n");
    EBOOK_SETTING settings;
    EBook_LoadAppSetting(settings);
    ASSERT_TRUE(EBook_SaveAppSetting(settings));
    EBook_LoadAppSetting(settings);

    EXPECT_EQ(settings.SCROLL_TIME, 7u);
    EXPECT_EQ(settings.ScrollInterval(), 0u);
}

TEST_F(ReaderFiles, ASettingsFileWithoutItsSectionGivesWayToTheFactorysWithTheLayoutsOrientation)
{
    LoadLayout("[EBKDSP]\nROTATE_MODE=1,0\n");
    // Both keys stand under a foreign section, so neither the 3 nor the 7 may get through. The
    // orientation expected below is the 1 from the layout's ROTATE_MODE=1,0.
    device.Put("HideNand/Sys/Set/EBookSet.ini", "[OTHER]\nROTATE_MODE=3\nSCROLL_TYPE=7\n");
    EBOOK_SETTING settings;
    EBook_LoadAppSetting(settings);
    EXPECT_EQ(settings.ROTATE_MODE, 1u);
    EXPECT_EQ(settings.SCROLL_TYPE, 0u);
    EXPECT_EQ(settings.LANGUAGE_ID, 255u);
    // Nothing here saves or deletes, so it is the loading itself that removes the file.
    EXPECT_FALSE(device.Exists("HideNand/Sys/Set/EBookSet.ini"));
}

TEST_F(ReaderFiles, CleaningDropsOnlyTheBooksThatAreGone)
{
    constexpr int kBooks = 600;
    const int lastSlot = BookmarkSlotCount();
    const auto path = [](int book) { return Format(u"\\NandFlash\\Books\\%d.pdf", book); };

    std::string marks;
    for (int book = 0; book < kBooks; ++book) {
        // The eight numbers follow the order of EBOOK_MARK_RECORD: the fifth, 9, is the text size
        // and the eighth, 3, is the index. Book 0 gets a mark like the others but no file.
        marks += Format("<%d.pdf>\r\n%d=0,0,0,0,9,0,0,3\r\n", book, lastSlot);
        if (book != 0)
            device.Put(Format("NandFlash/Books/%d.pdf", book));
    }
    device.Put("NandFlash/Books/ebkbookmark.qvf", marks);
    // Shows that the mark of book 0 can be read at first; otherwise its absence after the cleaning
    // would prove nothing.
    ASSERT_TRUE(ReadFolderMark(path(0), lastSlot));

    CleanFolderMarks(u"\\NandFlash\\Books\\");
    EXPECT_FALSE(ReadFolderMark(path(0), lastSlot));
    for (const int book : {1, 99, kBooks - 1})
        EXPECT_EQ(ReadFolderMark(path(book), lastSlot), (EBOOK_MARK_RECORD{.textSize = 9, .index = 3})) << book;
}

TEST_F(ReaderFiles, ACentralBookmarkFindsItsBookBehindThePageNumber)
{
    // The title joins page number and name with an underscore, so the names try what could confuse
    // splitting it: an underscore inside, one in front, a character outside ASCII, and a book in
    // the root folder.
    const std::u16string_view books[] = {u"\\NandFlash\\my_书.txt", u"\\NandFlash\\_a.txt", u"\\in_root.txt"};
    for (int slot = 1; const auto book : books)
        ASSERT_TRUE(SaveCentralMark(book, slot++, 12, {.address = 77}));

    const auto marks = ListCentralMarks();
    ASSERT_EQ(marks.size(), std::size(books));
    EXPECT_EQ(marks[0].title, u"12_my_书.txt");
    for (const CentralMark& held : marks) {
        EXPECT_EQ(held.book, books[held.slot - 1]);
        EXPECT_EQ(held.mark.address, 77u);
    }
}

} // namespace
} // namespace qv::ebook
