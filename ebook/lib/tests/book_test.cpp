/*
 * Tests the EPUB reader and the bookmark store on a device whose files are made up by the tests.
 * The book fixture lays out an unpacked tree of six chapters; its tests may replace files before
 * they open it with Init(), and they read through Text(), which turns a refusal into the word
 * "failed". One test goes through a real archive and ZipFileToDisk() instead. The bookmark fixture
 * starts without a bookmark file, so a test that needs one puts it there first.
 */
#include "ebook/lib/ebook_mark.h"
#include "ebook/lib/epub_book.h"
#include "ebook/lib/testing/make_book.h"
#include "ebook/lib/zip/unzip.h"
#include "host/simulator/fixture/device.h"
#include "platform/storage/file.h"
#include "platform/text/code_page.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

namespace {

constexpr std::size_t kRoom = 1000;

class EpubBook : public testing::Test {
protected:
    EpubBook()
    {
        // Chapter 2 holds a bare < before a blank, at which the parser gives up; it serves as the
        // chapter that cannot be read.
        const std::vector<std::string> bodies{"zero", "one one one", "1 < 2", "three", "four", "five"};
        // The first href differs in case from the manifest's c1.xhtml and must still match. The
        // second title is 256 units long, 254 letters and a surrogate pair, so the limit of 255
        // falls inside the pair.
        const std::string guide = "<reference href='C1.XHTML' title='第一章'/><reference href='c3.xhtml' title='"
                                  + std::string(254, 'a') + "😀'/>";
        for (const auto& file : qv::EpubFiles(bodies, guide))
            Put(file.name, file.content);
    }

    void Put(const std::string& name, std::string_view content) { device.Put("NandFlash/tree/" + name, content); }
    // a.epub need not exist: Init() stores its path and reads just the unpacked tree.
    bool Init() { return book.Init(u"\\NandFlash\\tree\\", u"\\NandFlash\\a.epub", kRoom); }
    std::u16string Text(UINT id, std::size_t len = kRoom)
    {
        return book.GetFileDataWithLen(id, len) ? book.GetDispData() : u"failed";
    }

    qv::LocalDevice device;
    CQV_EPubBook book;
};

TEST_F(EpubBook, ListsAndReadsItsChapters)
{
    ASSERT_TRUE(Init());
    EXPECT_EQ(book.GetTotal(), 6u);
    EXPECT_EQ(book.GetListByID(0), u"c0.xhtml");
    EXPECT_EQ(book.GetListByID(1), u"第一章");
    EXPECT_EQ(book.GetListByID(3), std::u16string(254, u'a')) << "a name is cut between characters";
    EXPECT_EQ(Text(5), u"five");
    EXPECT_EQ(book.GetTitle(), u"Title 5");
    EXPECT_EQ(Text(2), u"failed");
    EXPECT_EQ(Text(6), u"failed");
    EXPECT_EQ(book.GetListByID(6), u"");
}

TEST_F(EpubBook, FindsAChapterByAnHrefWithAFragmentOrEscapes)
{
    // %35 is the digit 5, so b leads to c5.xhtml; %E4%B8%80 is 一 in UTF-8; %zz is no escape and
    // has to stay as it is.
    Put("OEBPS/book.opf", "<package><manifest><item id='a' href='c1.xhtml#o8'/><item id='b' href='c%35.xhtml'/>"
                          "<item id='c' href='%E4%B8%80.xhtml#start'/><item id='d' href='c%zz.xhtml'/></manifest>"
                          "<spine><itemref idref='a'/><itemref idref='b'/><itemref idref='c'/><itemref idref='d'/>"
                          "</spine></package>");
    Put("OEBPS/一.xhtml", "<body>escaped</body>");
    Put("OEBPS/c%zz.xhtml", "<body>not an escape</body>");
    ASSERT_TRUE(Init());
    EXPECT_EQ(Text(0), u"one one one");
    EXPECT_EQ(Text(1), u"five");
    EXPECT_EQ(Text(2), u"escaped");
    EXPECT_EQ(book.GetListByID(2), u"一.xhtml");
    EXPECT_EQ(Text(3), u"not an escape");
}

/// Chapters named in one code page in the archive, and in another in the package.
struct NamedBook {
    std::vector<std::u16string> names;
    UINT archivePage;
    WORD flags;
    UINT packagePage;
    std::string declaration;
};

std::string MakeNamedBook(const NamedBook& book)
{
    auto files = qv::EpubFiles({});
    files.pop_back(); // its package
    std::string manifest;
    std::string spine;
    for (std::size_t i = 0; i < book.names.size(); ++i) {
        manifest +=
            qv::Format("<item id='c%d' href='", i) + WideCharToMultiByte(book.packagePage, book.names[i]) + "'/>";
        spine += qv::Format("<itemref idref='c%d'/>", i);
        // The body is the chapter's own name, so the text that is read shows whether the href led
        // to the right file.
        files.push_back({.name = "OEBPS/" + WideCharToMultiByte(book.archivePage, book.names[i]),
                         .content = "<body>" + qv::ToUtf8(book.names[i]) + "</body>",
                         .flags = book.flags});
    }
    files.push_back({"OEBPS/book.opf", book.declaration + "<package><manifest>" + manifest + "</manifest><spine>"
                                           + spine + "</spine></package>"});
    return qv::MakeZip(files);
}

TEST_F(EpubBook, ReadsEachChapterWhateverTheScriptAndCodePageOfItsName)
{
    constexpr WORD kUtf8Names = 1 << 11;
    const std::vector<std::u16string> japanese{u"一.xhtml", u"二.xhtml", u"三.xhtml", u"七.xhtml", u"章/十.xhtml"};
    const std::vector<std::u16string> chinese{u"第一章.xhtml", u"第二章.xhtml", u"目录/封面.xhtml"};
    const std::string utf8 = "<?xml version='1.0' encoding='UTF-8'?>";
    // The second row holds UTF-8 names without the flag, and the last has GBK hrefs without a
    // declaration, so there the encoding has to be recognised by other means.
    const NamedBook cases[] = {
        {japanese, CP_UTF8, kUtf8Names, CP_UTF8, utf8},
        {japanese, CP_UTF8, 0, CP_UTF8, ""},
        {chinese, CP_GBK, 0, CP_UTF8, utf8},
        {chinese, CP_GBK, 0, CP_GBK, "<?xml version='1.0' encoding='GBK'?>"},
        {chinese, CP_GBK, 0, CP_GBK, ""},
    };
    for (const NamedBook& named : cases) {
        SCOPED_TRACE(testing::Message() << named.archivePage << " " << named.flags << " " << named.declaration);
        qv::ReplaceFile(u"\\NandFlash\\a.epub", MakeNamedBook(named));
        ASSERT_EQ(ZipFileToDisk(u"\\NandFlash\\a.epub", u"\\NandFlash\\named\\"), 0);
        ASSERT_TRUE(book.Init(u"\\NandFlash\\named\\", u"\\NandFlash\\a.epub", kRoom));
        ASSERT_EQ(book.GetTotal(), named.names.size());
        for (UINT i = 0; i < book.GetTotal(); ++i)
            EXPECT_EQ(Text(i), named.names[i]);
        // The Chinese cases share their names, so files left behind could let a later case pass
        // although its own were unpacked wrongly.
        device.Remove("NandFlash/named");
    }
}

TEST_F(EpubBook, RemembersOnlyAChapterThatItHoldsWhole)
{
    ASSERT_TRUE(Init());
    // A limit of 4 leaves room for 3 characters. The text is cut, so the chapter is not remembered
    // and the next call reads it whole.
    EXPECT_EQ(Text(1, 4), u"one");
    EXPECT_EQ(Text(1), u"one one one");

    Put("OEBPS/c0.xhtml", "<!-- no element -->");
    // The failed parse has overwritten the text, so chapter 1 must be forgotten too; the next line
    // reads it from its file again.
    EXPECT_EQ(Text(0), u"failed");
    EXPECT_EQ(Text(1), u"one one one");

    device.Remove("NandFlash/tree/OEBPS/c1.xhtml");
    EXPECT_EQ(Text(1), u"one one one");
}

TEST_F(EpubBook, ReadsNothingOutsideItsTree)
{
    device.Put("NandFlash/secret.xhtml", "<body>secret</body>");
    Put("beside.xhtml", "<body>beside</body>");
    // Three of the four references count: the one without an idref is dropped, while the unlisted
    // id keeps its place and fails on reading. The path ../BESIDE.xhtml leaves OEBPS but not the
    // tree.
    Put("OEBPS/book.opf", "<package><manifest><item id='in' href='../BESIDE.xhtml'/>"
                          "<item id='out' href='../../secret.xhtml'/></manifest><spine><itemref idref='IN'/><itemref/>"
                          "<itemref idref='out'/><itemref idref='unlisted'/></spine></package>");
    ASSERT_TRUE(Init());
    EXPECT_EQ(book.GetTotal(), 3u);
    EXPECT_EQ(Text(0), u"beside");
    EXPECT_EQ(Text(1), u"failed");
    EXPECT_EQ(Text(2), u"failed");

    // This path ends inside the tree but passes through its parent, and is refused for that.
    Put("META-INF/container.xml", "<container><rootfile full-path='../tree/OEBPS/book.opf'/></container>");
    EXPECT_FALSE(Init());
}

TEST_F(EpubBook, AcceptsOnlyAWholeBook)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"mimetype", "APPLICATION/EPUB+ZIP\r\nmore", true},
        {"mimetype", "\napplication/epub+zip", false},
        {"META-INF/container.xml", "", false},
        {"META-INF/container.xml", "<container><rootfile/></container>", false},
        {"OEBPS/book.opf", "<package><manifest/><spine/></package>", false},
        {"OEBPS/book.opf", "<package><spine><itemref idref='a'/></spine></package>", false},
    };
    for (const auto& [name, content, valid] : cases) {
        const std::string original = device.Read("NandFlash/tree/" + std::string(name));
        Put(name, content);
        EXPECT_EQ(Init(), valid) << content;
        EXPECT_EQ(book.IsValid(), valid);
        Put(name, original);
    }
}

TEST_F(EpubBook, ReadsALooseFileWithOrWithoutATitle)
{
    std::u16string text;
    std::u16string title;
    Put("a.html", "<html><title>\n A\n  tale </title><body>text</body></html>");
    EXPECT_TRUE(CQV_EPubBook::GetFileDataBytePath(u"\\NandFlash\\tree\\a.html", text, kRoom, &title));
    EXPECT_EQ(title, u"A tale");

    // 257 letters and a pair make 259 units. A cut at 258 would split the pair, so 257 remain.
    Put("a.html", "<html><title>" + std::string(257, 'a') + "😀</title><body>text</body></html>");
    EXPECT_TRUE(CQV_EPubBook::GetFileDataBytePath(u"\\NandFlash\\tree\\a.html", text, kRoom, &title));
    EXPECT_EQ(title, std::u16string(257, u'a'));

    Put("a.html", "<body>untitled</body>");
    EXPECT_FALSE(CQV_EPubBook::GetFileDataBytePath(u"\\NandFlash\\tree\\a.html", text, kRoom, &title));
    EXPECT_EQ(text, u"untitled");
    EXPECT_TRUE(CQV_EPubBook::GetFileDataBytePath(u"\\NandFlash\\tree\\a.html", text, kRoom));
}

class Bookmarks : public testing::Test {
protected:
    static constexpr std::u16string_view kDir = u"\\NandFlash\\";
    static constexpr std::string_view kFile = "NandFlash/ebkbookmark.qvf";

    bool Save(std::u16string_view book, int slot, const EBOOK_MARK_RECORD& record)
    {
        mark.SetBookMark(record);
        return mark.SaveBookMark(kDir, book, slot);
    }

    qv::LocalDevice device;
    CQV_EBookMark mark;
};

TEST_F(Bookmarks, AreKeptByBookAndSlotInAFileThatExists)
{
    const EBOOK_MARK_RECORD record{1, 2, 3, 4, 0xFFFFFFFE, 6, 7, 8};
    EXPECT_FALSE(Save(u"a.txt", 0, record));
    EXPECT_FALSE(device.Exists(kFile));

    device.Put(kFile, "<short>\r\n0=1,2,3,4,5,6,7\r\n");
    // Slot 2 of a.txt is saved after b[1].txt, yet has to land in the section of a.txt, right
    // below slot 0.
    EXPECT_TRUE(Save(u"a.txt", 0, record) && Save(u"b[1].txt", 0, record) && Save(u"a.txt", 2, {}));
    EXPECT_NE(device.Read(kFile).find("<a.txt>\r\n0=1,2,3,4,-2,6,7,8\r\n2=0,0,0,0,0,0,0,0\r\n"), std::string::npos);
    EXPECT_FALSE(CQV_EBookMark::IsNeedClean(kDir));
    EXPECT_TRUE(Save(u"c.txt", 0, record) && CQV_EBookMark::IsNeedClean(kDir));

    // The line for this book has seven numbers where a record has eight, so the read fails and the
    // record is left zeroed.
    EXPECT_FALSE(mark.ReadBookMark(kDir, u"short", 0));
    EXPECT_EQ(mark.GetBookMark(), EBOOK_MARK_RECORD{});
    EXPECT_TRUE(mark.ReadBookMark(kDir, u"a.txt", 0, true));
    EXPECT_EQ(mark.GetBookMark(), record);
    // Slot 2 is in the file, but a record of zeros does not count as a bookmark.
    EXPECT_FALSE(mark.ReadBookMark(kDir, u"a.txt", 2));
    EXPECT_TRUE(mark.ReadBookMark(kDir, u"b[1].txt", 0));
}

TEST_F(Bookmarks, AFirstPageIsNotSavedAgainUnlessItIsAnotherChapters)
{
    device.Put(kFile);
    // The second save reports success but leaves the file alone, as both records are at the first
    // page of the same index; the font size still being 1 shows it.
    EXPECT_TRUE(Save(u"a.epub", 0, {.fontSize = 1, .index = 3}) && Save(u"a.epub", 0, {.fontSize = 2, .index = 3}));
    EXPECT_TRUE(mark.ReadBookMark(kDir, u"a.epub", 0));
    EXPECT_EQ(mark.GetBookMark().fontSize, 1u);

    EXPECT_TRUE(Save(u"a.epub", 0, {.index = 4}) && mark.ReadBookMark(kDir, u"a.epub", 0));
    EXPECT_EQ(mark.GetBookMark().index, 4u);
}

TEST_F(Bookmarks, KnowAPositionThatCannotBeReturnedTo)
{
    // In the first two records a leading 6 exceeds the third value, 5. The other two have a zero
    // as third or fourth value, where the good record below has 9 and 1.
    for (const EBOOK_MARK_RECORD& record :
         {EBOOK_MARK_RECORD{6, 1, 5, 1, 9}, {1, 6, 5, 1, 9}, {0, 0, 0, 1, 9}, {1, 1, 5, 0, 9}}) {
        mark.SetBookMark(record);
        EXPECT_TRUE(mark.IsError(false));
    }
    mark.SetBookMark({1, 1, 9, 1, 9});
    EXPECT_FALSE(mark.IsError(false));
    EXPECT_TRUE(mark.IsError(true));
}

} // namespace
