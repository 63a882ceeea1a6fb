/*
 * Drives the whole text display over a simulated device: a test stores a book or hands over a
 * text, moves by calls, keys or taps, and looks at the texts and pixels that were drawn. Most
 * books are made of numbered lines of ten bytes, so that an address, a line number and the text on
 * the screen can be checked against each other. A file is laid out block by block, partly in the
 * background; tests that need the whole table wait for it. The later tests cover page breaks
 * around blank lines and headings.
 */
#include "apppub/text/font.h"
#include "apppub/text/tests/display_test.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_param.h"
#include "platform/binary.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/code_page.h"

#include <random>

namespace {

using namespace std::literals;
using testing::ElementsAre;

class Paging : public DisplayTest {};

std::string WithoutBlanks(std::string text)
{
    // The byte is taken as unsigned, because the bytes of characters beyond ASCII could be
    // negative as char and would then be erased with the blanks.
    std::erase_if(text, [](unsigned char byte) { return byte <= ' '; });
    return text;
}

// Builds random books, pages through each to its end and then back. Going forwards, the pages
// together must hold the text with nothing lost or repeated; going backwards, each page must show
// the same lines as before. Blanks are left out of the first comparison.
TEST_F(Paging, ShowsAnyBytesOnceForwardsAndTheSameBackwards)
{
    const struct {
        // A code page of 0 stands for UTF-16 told by its mark. For the code pages other than
        // UTF-8, these first bytes are part of the text and are expected on the screen.
        std::string mark;
        UINT codePage;
    } encodings[] = {{"\xEF\xBB\xBF", CP_UTF8}, {"\xFF\xFE", 0},      {"\xB0\xA1", CP_GBK},
                     {"\xB0\xA1", CP_BIG5},     {"\xB0", CP_WESTERN}, {"\xB0", 1251}};
    const std::string fragments[] = {
        "word", " ", "\r\n", "\n", "\0"s, "12.5", "é", "中", "😀", "\x3D\xD8\0\xDE"s, std::string(70, 'm')};
    // The fixed seed gives the same books on each run, so the traced round number is enough to
    // find a failure again.
    std::mt19937 random(1);
    for (int round = 0; round < 36; ++round) {
        SCOPED_TRACE(round);
        const auto& [mark, codePage] = encodings[round % std::size(encodings)];
        std::string bytes = mark;
        for (int i = 300 + random() % 300; i > 0; --i)
            bytes += random() % 2 ? fragments[random() % std::size(fragments)] : std::string(1, char(random()));
        std::u16string whole;
        if (codePage != 0)
            whole = MultiByteToWideChar(codePage, bytes.substr(codePage == CP_UTF8 ? mark.size() : 0));
        // Pairs are put together low byte first, and an odd byte at the end is left out.
        for (std::size_t i = mark.size(); codePage == 0 && i + 1 < bytes.size(); i += 2)
            whole += char16_t(BYTE(bytes[i]) | BYTE(bytes[i + 1]) << 8);

        // The first six rounds take each encoding once in a very narrow window; the later ones are
        // 100 to 799 pixels wide.
        const LONG width = round < 6 ? 70 : 100 + random() % 700;
        // Blocks of 1 to 100 bytes let characters and line ends fall across the border between two
        // reads.
        Create(TXTDSP_TYPE_FILE | TXTDSP_SCRBAR_NEVER, {0, 0, width, 480}, 1 + random() % 100);
        text.SetReadBlockSize(1 + random() % 100);
        text.SetCodePage(codePage);
        Open(bytes);

        std::vector<std::vector<std::string>> pages;
        std::string seen;
        // Page numbers count from 1 here, so the starting 0 lets the loop in. On the last page a
        // turn leaves the number as it is, and that ends the loop.
        for (DWORD page = 0; page != text.GetCurPageID(); text.DispNextPage(false)) {
            page = text.GetCurPageID();
            for (const auto& line : pages.emplace_back(Shown()))
                seen += line;
        }
        ASSERT_EQ(WithoutBlanks(seen), WithoutBlanks(qv::ToUtf8(whole)));
        ASSERT_EQ(pages.size(), text.GetTotalPageNum());
        // The display still stands on the last page when this begins, so each page is compared
        // before the turn back.
        for (; !pages.empty(); pages.pop_back(), text.DispPrevPage())
            ASSERT_EQ(Shown(), pages.back());
    }
}

TEST_F(Paging, OpensAtABookmarkAndFillsInTheRestInTheBackground)
{
    Create(TXTDSP_TYPE_FILE);
    for (const DWORD storedLine : {3000, 1234}) {
        Open(NumberedLines(5000));
        ASSERT_TRUE(text.SetBeginAddress(29'800, storedLine - 20, 30'000, storedLine));
        EXPECT_EQ(Shown().front(), "line 3000");
        ASSERT_TRUE(device.WaitUntil([&] { return text.IsDecodedAll(); }));
        EXPECT_EQ(text.GetAbsAddr(7), 70u) << "the table is whole before anything is drawn";
        EXPECT_EQ(text.GetCurLineID(), 3000u);
        EXPECT_EQ(text.GetTotalPageNum(), 500u);
        EXPECT_EQ(Shown().front(), "line 3000");
    }
    EXPECT_THAT(window.Take(), testing::Contains(qv::Listener::Heard{kProgress, kProgress}));
    EXPECT_FALSE(text.SetBeginAddress(0, 0, 100, 0xFFFFFFF0));

    // The turn back comes at once, without a wait for the lines before the starting address.
    ASSERT_TRUE(text.SetBeginAddress(30'000, 3000, 30'000, 3000));
    text.DispPrevPage();
    EXPECT_EQ(Shown().front(), "line 2990");
}

TEST_F(Paging, MovesStayWithinThePages)
{
    Create(TXTDSP_TYPE_FILE);
    EXPECT_FALSE(text.DispNextPage());
    Open(NumberedLines(25));
    // Twenty-five lines make three pages, which this call numbers from 0, so 3 is one too many.
    EXPECT_FALSE(text.DispSpecificPage(3));
    EXPECT_TRUE(text.DispSpecificLine(24) && text.DispNextLine() && text.DispNextPage());
    EXPECT_EQ(text.GetCurLineID(), 20u);
    EXPECT_TRUE(text.DispPrevLine() && text.DispPrevPage());
    EXPECT_EQ(text.GetCurAbsAddr(), 90u);

    text.SetMinTurnPageDelay(60'000);
    EXPECT_FALSE(text.DispNextPage());
}

TEST_F(Paging, TheLinesEndWhereTheTableIsFull)
{
    // Ten lines a page: a file has room for 10,000 lines, or for one in five bytes; a handed-over text for 10,000.
    for (const auto& [size, pages] : {std::pair{30'000, 1000u}, {60'000, 1200u}}) {
        // At two bytes a line both files hold more lines than fit. For 30,000 bytes a fifth is
        // 6,000, so the room of 10,000 lines applies and makes 1000 pages; for 60,000 bytes a
        // fifth is 12,000, which makes 1200.
        Create(TXTDSP_TYPE_FILE);
        std::string lines;
        while (lines.size() < static_cast<std::size_t>(size))
            lines += "x\n";
        Open(lines);
        // The highest line number there is makes the display lay out lines as far as the table
        // goes.
        ASSERT_TRUE(text.DispSpecificLine(~DWORD{}));
        ASSERT_TRUE(device.WaitUntil([&] { return text.IsDecodedAll(); }));
        EXPECT_EQ(text.GetTotalPageNum(), pages) << size;
    }
    // Room for 12,000 lines ends at number 11,999.
    EXPECT_FALSE(text.SetBeginAddress(0, 0, 50'000, 12'000));

    Create(TXTDSP_TYPE_BUFF);
    text.AttachText(std::u16string(10'050, u'\n'));
    EXPECT_EQ(text.GetTotalPageNum(), 1000u);
}

TEST_F(Paging, KeysScrollLinesOnlyWhereNothingIsAnnotated)
{
    Create(TXTDSP_TYPE_FILE);
    Open(NumberedLines(50));
    Send(WM_KEYUP, APP_KEY_DOWN, 0);
    EXPECT_EQ(text.GetCurLineID(), 10u);
    g_AppConfig.SUPPORT_EBOOK_POSTIL = 0;
    Send(WM_KEYUP, APP_KEY_DOWN, 0);
    Send(WM_KEYDOWN, APP_KEY_RIGHT, 1);
    Send(WM_KEYUP, APP_KEY_RIGHT, 1);
    EXPECT_EQ(text.GetCurLineID(), 21u);
    EXPECT_FALSE(Send(WM_KEYUP, APP_KEY_OK, 0));
}

TEST_F(Paging, TheKeysFollowTheKindOfKeypad)
{
    g_AppConfig.SUPPORT_EBOOK_POSTIL = 0;
    const struct {
        bool exchanged, twoKeys;
        UINT message;
        APP_KEY key;
        DWORD line;
    } presses[] = {
        {true, false, WM_KEYUP, APP_KEY_DOWN, 10},
        {true, false, WM_KEYUP, APP_KEY_RIGHT, 1},
        {false, true, WM_KEYUP, APP_KEY_DOWN, 10},
        {false, true, WM_KEYDOWN, APP_KEY_DOWN, 1},
    };
    for (const auto& [exchanged, twoKeys, message, key, line] : presses) {
        // The settings are read, changed and set as a whole, so those not named here keep their
        // values.
        CORE_PARAM core = Core_GetParam();
        core.KeyTrans.TXTDSP_EXCH_DIR = exchanged;
        core.KeyTrans.NO_LEFTRIGHT_KEY = twoKeys;
        ASSERT_TRUE(Core_SetParam(core));
        Create(TXTDSP_TYPE_FILE);
        Open(NumberedLines(50));
        Send(message, key, 0);
        EXPECT_EQ(text.GetCurLineID(), line) << exchanged << twoKeys << ' ' << key;
    }
}

TEST_F(Paging, APictureFileFillsTheBackground)
{
    // The pixels begin after a file header of 14 bytes and an info header of 40.
    constexpr DWORD kPixelsOffset = 54, kInfoSize = 40;
    qv::ByteWriter redDot;
    redDot.Chars("BM").U32(kPixelsOffset + 4).U32(0).U32(kPixelsOffset);
    // The fields written up to the 24 zeros fill the 40 bytes: 4 + 4 + 4 + 2 + 2 + 24. The one
    // pixel is stored as blue, green, red, with a fourth byte because a row is padded to four; low
    // byte first, 0x00FF0000 is 00 00 FF 00, which is red.
    redDot.U32(kInfoSize).U32(1).U32(1).U16(1).U16(24).Zeros(24).U32(0x00FF0000);
    device.Put("NandFlash/paper.bmp", qv::AsChars(redDot.Data()));

    g_PubUI.COM.DLG_BKGND_STYLE = 0; // no panel over the picture
    const TXTDSP_ADVPM advanced{.szBkgndPic = u"\\NandFlash\\paper.bmp"};
    ASSERT_TRUE(text.Create(window.GetSafeHwnd(),
                            {.dwBkgndType = TXTDSP_BKGND_FILE, .dwType = TXTDSP_TYPE_BUFF, .rect = {0, 0, 800, 480}},
                            nullptr, &advanced));
    text.Update();
    // The picture is a single pixel, so red in the middle of the window shows that it was spread
    // over the area.
    EXPECT_EQ(device.Pixel(400, 240), qv::ScreenColor(RGB(255, 0, 0)));
}

TEST_F(Paging, AnAnimatedTurnEndsOnTheNewPage)
{
    Create(TXTDSP_TYPE_FILE);
    // A line of a blank, which no page keeping takes away.
    Open(NumberedLines(10) + " \n" + NumberedLines(9));
    text.SetTurnPageAnimation(true);
    // Looks along one row of pixels through the first line of text; any colour but the paper's
    // there means that a character was drawn.
    const auto firstLineIsBlank = [&] {
        for (int x = 32; x < 100; ++x) {
            if (device.Pixel(x, 86) != qv::ScreenColor(kPaper))
                return false;
        }
        return true;
    };
    for (const bool curl : {false, true}) {
        text.SetSlideTurnPage(curl);
        // The pixels are checked with no Update in between, so the turn itself must leave the new
        // page on the screen when it returns.
        EXPECT_TRUE(text.DispNextPage() && firstLineIsBlank());
        EXPECT_TRUE(text.DispPrevPage() && !firstLineIsBlank());
    }
}

TEST_F(Paging, ANewFontKeepsThePlace)
{
    Create(TXTDSP_TYPE_FILE);
    Open(NumberedLines(900));
    text.DispSpecificLine(555);
    text.ChangeFontInfo(0, 200);
    EXPECT_THAT(Shown(), testing::AllOf(testing::Contains("line 0555"), testing::SizeIs(3)));
}

TEST_F(Paging, AttachedTextHasImageLinesAndAScrollBarWhenLong)
{
    Create(TXTDSP_TYPE_BUFF);
    int imageTop = 0;
    text.RegisterDrawImgTextCBFunc([&](const IMG_TEXT_PARAM& image) { imageTop = image.rect.top; }, {});
    // The line that holds U+FFFE is drawn by the registered function, so it is missing from the
    // texts, and the rectangle handed to that function gives its place.
    text.AttachText(u"word\r\uFFFE\rmeaning");
    EXPECT_THAT(Shown(), ElementsAre("word", "meaning"));
    EXPECT_EQ(imageTop, 56);
    // The same point is tapped below. A short text leaves it as paper; with fifty lines a scroll
    // bar stands there and the tap moves to page 2.
    EXPECT_EQ(device.Pixel(788, 400), qv::ScreenColor(kPaper));

    text.AttachText(qv::FromUtf8(NumberedLines(50)));
    text.Update();
    EXPECT_TRUE(Tap({788, 400}));
    EXPECT_EQ(text.GetCurPageID(), 2u);

    Create(TXTDSP_TYPE_BUFF_BM);
    text.SetBeginAddress(0, 0, 200, 20);
    text.AttachText(qv::FromUtf8(NumberedLines(50)));
    EXPECT_EQ(Shown().front(), "line 0020");
}

TEST_F(Paging, APulledCardEndsTheLayout)
{
    device.Set("card", "in");
    device.Put("Storage Card/book.txt", NumberedLines(5000));
    Create(TXTDSP_TYPE_FILE);
    ASSERT_TRUE(text.OpenFile(u"\\Storage Card\\book.txt") && text.LoadOneBlock());
    device.Set("card", "out");
    // Page 400 begins near byte 40,000, far past the one block that was read, so the display has
    // to read on from a card that is gone. It must give up and say so.
    EXPECT_FALSE(text.DispSpecificPage(400));
    EXPECT_FALSE(text.LoadOneBlock());
}

TEST_F(Paging, ABookWhoseFirstBytesCannotBeReadTellsThatItsReadFailed)
{
    // Without its first bytes the book would be taken for one in the default code page.
    device.Put("NandFlash/wide.txt", "\xFF\xFEw\0i\0d\0e\0");
    Create(TXTDSP_TYPE_FILE);
    using qv::platform::StorageOperation;
    qv::platform::SetStorageFault({.operation = StorageOperation::Read, .nth = 1, .path = u"\\NandFlash\\wide.txt"});
    ASSERT_TRUE(text.OpenFile(u"\\NandFlash\\wide.txt"));
    // The fault is lifted before the first block is loaded, so what is reported afterwards is the
    // failure met while opening.
    qv::platform::ClearStorageFault();
    text.LoadOneBlock();
    EXPECT_TRUE(text.HasReadFailed());

    // Read again, it is the book it is.
    ASSERT_TRUE(text.OpenFile(u"\\NandFlash\\wide.txt") && text.LoadOneBlock());
    // Opening the book again clears the failure left by the earlier attempt.
    EXPECT_FALSE(text.HasReadFailed());
    EXPECT_EQ(text.GetCodeType(), TXTDSP_CODE_UNICODE);
}

TEST_F(Paging, TheFontCarvesLinesAndDrawsAhead)
{
    const qv::WindowDC dc(window.GetSafeHwnd());
    const qv::ScopedFont face(dc, CQV_GdiObj::CreateHFONT(6));
    CQV_Font font;
    ASSERT_TRUE(font.SetHDC(dc));
    EXPECT_EQ(font.CalWStrWidth(u"Wide, 汉字 и é"), font.GetStrWidth(u"Wide, 汉字 и é"));
    // A blanked code is shown as a full-width blank, and so takes the width of a Chinese character.
    font.SetReplaceInfo(u"\u00B7");
    for (const char16_t character : {u'\u4E00', u'\u3000', u'\u00B7'})
        EXPECT_EQ(font.GetCharWidth(character), font.GetCharWidth(u'汉')) << int(character);
    // "one two three" is wider than the limit, so the first line ends after "two ". The limit of
    // two lines leaves "five" out.
    EXPECT_THAT(font.CarveToMultiLines(u"one two three four five", font.GetStrWidth(u"three four "), 2),
                ElementsAre(u"one two ", u"three four "));

    CQV_Font::PrintHighFreqCharToMem(window.GetSafeHwnd(), 8);
    // The characters are drawn by a background thread, and its last log line is the sign that it
    // has come to its end.
    EXPECT_TRUE(device.WaitLog("PrintHighFreqCharThreadFunc, End!"));
}

} // namespace

TEST_F(Paging, APageBeginsWithTextAndAHeadingGoesOverWithTheTextAfterIt)
{
    // Ten lines a page. The last line of the first page, and the first of the second.
    const std::string kText = "text 0\ntext 1\n";
    const std::string kLong = "This line is far too long to be taken for a heading.";
    const struct {
        const char* what;
        std::string book;
        std::string firstEnds;
        const char* secondPage;
    } cases[] = {
        {"blank lines at the break", NumberedLines(10) + "\n\n" + kText, "line 0009", "text 0"},
        {"a heading on the last line", NumberedLines(8) + "\nCHAPTER TWO\n\n" + kText, "line 0007", "CHAPTER TWO"},
        {"a heading with only a blank line under it", NumberedLines(7) + "\nCHAPTER TWO\n\n" + kText, "line 0006",
         "CHAPTER TWO"},
        {"a heading with its text under it", NumberedLines(6) + "\nCHAPTER TWO\n\n" + kText, "text 0", "text 1"},
        {"a long line is no heading", NumberedLines(8) + "\n" + kLong + "\n\n" + kText, kLong, "text 0"},
    };
    for (const auto& c : cases) {
        Create(TXTDSP_TYPE_FILE);
        Open(c.book + NumberedLines(20));
        // Empty lines leave no text behind, so the last text shown is the last line with
        // characters on the page.
        EXPECT_EQ(Shown().back(), c.firstEnds) << c.what;
        ASSERT_TRUE(text.DispNextPage());
        EXPECT_EQ(Shown().front(), c.secondPage) << c.what;
        // The page's address is its first character, where a bookmark set now takes the reader back.
        const DWORD address = text.GetCurAbsAddr();
        EXPECT_EQ(c.book.substr(address, std::string_view(c.secondPage).size()), c.secondPage) << c.what;
        Open(c.book + NumberedLines(20));
        // The book is opened anew and entered at the address just found, so the page must begin
        // alike without the lines before it having been laid out first.
        ASSERT_TRUE(text.SetBeginAddress(address, text.GetCurLineID(), address, 10) && text.LoadOneBlock());
        EXPECT_EQ(Shown().front(), c.secondPage) << c.what;
    }

    // A bookmark of a page that began with a blank line still finds its text.
    Create(TXTDSP_TYPE_FILE);
    // Address 100 is the first of the two blank lines. With no line before the start that may be
    // changed, that blank line may stay at the top, so the text is looked for anywhere on the
    // page.
    Open(NumberedLines(10) + "\n\n" + kText);
    ASSERT_TRUE(text.SetBeginAddress(100, 10, 100, 10) && text.LoadOneBlock());
    EXPECT_THAT(Shown(), testing::Contains("text 0"));
}

TEST_F(Paging, AMarkedHeadingIsDrawnHeavierWithRoomAboveIt)
{
    const std::u16string kChapter = u"Before\nChapter Two\nAfter one\nAfter two\n";
    // "Before" and its line end take 7 characters and the heading 11, so it covers 7 to 18; the
    // line after it begins at 19.
    const std::vector<std::pair<DWORD, DWORD>> kHeading{{7, 18}};
    // Counts the pixels in the left part of the text area that differ from the paper. The same
    // words drawn heavier give a higher count.
    const auto ink = [&] {
        const qv::Surface screen = device.Screen();
        int dark = 0;
        for (int y = 48; y < 480; ++y) {
            for (int x = 0; x < 400; ++x)
                dark += qv::ColorAt(screen.Pixels(), x, y) != qv::ScreenColor(kPaper);
        }
        return dark;
    };

    Create(TXTDSP_TYPE_BUFF_BM);
    text.AttachText(kChapter);
    text.Update();
    const int plain = ink();
    EXPECT_EQ(text.GetAbsAddr(1), 7u);

    text.AttachText(kChapter, kHeading);
    text.Update();
    EXPECT_GT(ink(), plain);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Before", "Chapter Two", "After one", "After two"}));
    EXPECT_EQ(text.GetAbsAddr(1), 7u) << "an empty line above it";
    EXPECT_EQ(text.GetAbsAddr(2), 7u);
    EXPECT_EQ(text.GetAbsAddr(3), 19u) << "and one below it";
    EXPECT_EQ(text.GetAbsAddr(4), 19u);

    // At a page's foot it begins the next page; a place given by its address is found among the new lines.
    std::u16string book;
    // With the room below it, a heading needs two more lines of its page: on the last two it goes over.
    for (int i = 0; i < 8; ++i)
        book += u"Body\n";
    const auto heading = static_cast<DWORD>(book.size());
    book += u"Chapter Two\nAfter one\n";
    ASSERT_TRUE(text.SetBeginAddress(0, 0, heading, 8));
    text.AttachText(book, std::vector<std::pair<DWORD, DWORD>>{{heading, heading + 11}});
    EXPECT_EQ(text.GetCurLineID(), 10u);
    EXPECT_EQ(Shown().front(), "Chapter Two");

    // A text that is no book draws the headings given with it heavier too, its lines as they stand.
    Create(TXTDSP_TYPE_BUFF);
    text.AttachText(kChapter);
    text.Update();
    const int plainText = ink();
    text.AttachText(kChapter, kHeading);
    text.Update();
    EXPECT_GT(ink(), plainText);
    EXPECT_EQ(text.GetAbsAddr(2), 19u);
}
