/*
 * Runs PrepareEPub against a simulated device and checks what it unpacks, keeps and deletes. Open
 * writes a small zip where none exists, moves the clock on and returns the text found in the
 * unpacked tree, or an error number. The tests then compare the trees below __EpubTmp and the list
 * file with what that sequence of openings should leave. The order of the Open calls matters,
 * since it decides which book makes room for the next.
 */
#include "ebook/lib/testing/make_book.h"
#include "ebook/reader/epub/epub_cache.h"
#include "host/simulator/fixture/device.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/text/unicode.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class EpubCache : public testing::Test {
protected:
    // Small enough that a fourth book forces a replacement.
    static constexpr std::size_t kCapacity = 3;
    static constexpr std::string_view kList = "NandFlash/__EpubTmp/EpubUnzipFile.qvf";

    EpubCache() { device.Set("card", "in"); }

    static std::u16string PathOf(const std::string& name) { return u"\\NandFlash\\" + qv::FromUtf8(name); }
    static void Write(const std::string& name, const std::string& content)
    {
        qv::ReplaceFile(PathOf(name), qv::MakeZip({{"text", content}}));
    }

    /// Each on a later day, but at an earlier hour, than the last. Gives the text in the tree.
    std::string Open(const std::string& name)
    {
        // A book already there is left alone, so a test can write its own content first and then
        // open it.
        if (!qv::PathExists(PathOf(name)))
            Write(name, name);
        ++day;
        // Day 1 is opened at 22:00 and day 5 at 18:00, so comparing hours without the date would
        // give the wrong order. The hour stays valid up to day 23.
        SetLocalTime({.wYear = 2030, .wMonth = 1, .wDay = day, .wHour = static_cast<WORD>(23 - day)});
        const auto book = qv::ebook::PrepareEPub(PathOf(name), {u"\\NandFlash\\", u"\\Storage Card\\"}, kCapacity);
        return book.error ? "error " + std::to_string(book.error) : *qv::ReadWholeText(book.rootDir + u"text");
    }

    // The pattern leaves out the list file, which lies in the same folder.
    static std::vector<std::string> Trees(const std::u16string& storage = u"\\NandFlash")
    {
        std::vector<std::string> names;
        for (const qv::FileInfo& entry : qv::FindFiles(storage + u"\\__EpubTmp\\*.epub"))
            names.push_back(qv::ToUtf8(entry.name));
        return names;
    }

    qv::LocalDevice device;
    WORD day = 0;
};

TEST_F(EpubCache, ReplacesTheBookOpenedLongestAgo)
{
    // The second opening of a.epub on day 4 makes the book of day 2 the oldest when d.epub needs
    // room on day 5.
    for (const char* name : {"a.epub", "한.epub", "c.epub", "a.epub", "d.epub"})
        EXPECT_EQ(Open(name), name);
    EXPECT_THAT(Trees(), ElementsAre("a.epub", "c.epub", "d.epub"));
    EXPECT_THAT(device.Read(kList), HasSubstr("TOTAL=3\r\n"));
    EXPECT_THAT(device.Read(kList), HasSubstr("[2]\r\nFILE_NAME=d.epub\r\n"));

    // The next book is dated day 1, before the three kept ones of days 3, 4 and 5. It must still
    // stay, and c.epub of day 3 must go.
    day = 0; // the clock is set back
    EXPECT_EQ(Open("e.epub"), "e.epub");
    EXPECT_THAT(Trees(), ElementsAre("a.epub", "d.epub", "e.epub"));
}

TEST_F(EpubCache, UnpacksAgainOnlyWhenTheBookHasChangedOrItsTreeIsGone)
{
    Open("a.epub");
    // The marker differs from the zip's text, so the result tells whether the tree was reused or
    // unpacked again.
    device.Put("NandFlash/__EpubTmp/a.epub/text", "from the cache");
    EXPECT_EQ(Open("a.epub"), "from the cache");

    device.Remove("NandFlash/__EpubTmp/a.epub");
    EXPECT_EQ(Open("a.epub"), "a.epub");
    Write("a.epub", "second edition");
    EXPECT_EQ(Open("a.epub"), "second edition");
    // Unpacking again renews the book's entry and adds no second one.
    EXPECT_THAT(device.Read(kList), HasSubstr("TOTAL=1\r\n"));
}

TEST_F(EpubCache, ADamagedBookLeavesNothingAndSpoilsNoOther)
{
    for (const char* name : {"a.epub", "b.epub", "c.epub"})
        Open(name);
    // The first entry is good and the second climbs out of the tree, so the failure comes with
    // part of the book readable. The cache is full here, yet no other book may be lost.
    qv::ReplaceFile(PathOf("bad.epub"), qv::MakeZip({{"text", "first"}, {"../../evil", "second"}}));
    EXPECT_EQ(Open("bad.epub"), "error 1");
    EXPECT_EQ(Open("a.epub"), "a.epub");
    EXPECT_THAT(Trees(), ElementsAre("a.epub", "b.epub", "c.epub"));
}

TEST_F(EpubCache, AnUnpackingCutShortLeavesNoTreeBehind)
{
    Open("a.epub");
    // Neither of these trees has been opened through the cache, so no list names them. The one on
    // the card must go too, although b.epub is unpacked to the flash.
    device.Put("NandFlash/__EpubTmp/half.epub/OEBPS/chapter.xhtml", "cut short");
    device.Put("Storage Card/__EpubTmp/other.epub/text", "cut short");
    EXPECT_EQ(Open("b.epub"), "b.epub");
    EXPECT_THAT(Trees(), ElementsAre("a.epub", "b.epub"));
    EXPECT_THAT(Trees(u"\\Storage Card"), IsEmpty());
}

TEST_F(EpubCache, DeletesNothingThatAForgedListNames)
{
    device.Put("NandFlash/Books/keep.txt", "keep");
    // Names in the list are used to find trees to delete; these would lead from __EpubTmp to the
    // folder beside it or to its parent.
    device.Put(kList,
               "[MESSAGE]\r\nTOTAL=3\r\n[1]\r\nFILE_NAME=..\\Books\r\n[2]\r\nFILE_NAME=..\r\n[3]\r\nFILE_NAME=\r\n");
    for (const char* name : {"a.epub", "b.epub", "c.epub"})
        EXPECT_EQ(Open(name), name);
    EXPECT_THAT(Trees(), ElementsAre("a.epub", "b.epub", "c.epub"));
    EXPECT_EQ(device.Read("NandFlash/Books/keep.txt"), "keep");
}

TEST_F(EpubCache, TurnsToTheCardAndThenEmptiesTheCachesWhenRoomRunsOut)
{
    Write("big.epub", std::string(3'000'000, 'x'));
    Open("big.epub");
    device.Set("flash-free", "9000000");
    EXPECT_EQ(Open("b.epub"), "b.epub");
    EXPECT_THAT(Trees(u"\\Storage Card"), ElementsAre("b.epub"));

    // Without the card, the flash has to make room by giving up the big book's tree.
    device.Set("card", "out");
    EXPECT_EQ(Open("c.epub"), "c.epub");
    EXPECT_FALSE(device.Exists("NandFlash/__EpubTmp/big.epub/text"));

    device.Set("flash-free", "1000000");
    EXPECT_EQ(Open("d.epub"), "error 2");
}

} // namespace
