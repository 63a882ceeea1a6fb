/*
 * Saves pen strokes through the store on a simulated device and compares the files, word by word,
 * with what is expected. Opening the store again makes a later read come from those files and not
 * from what the store still holds. The tests for damage put broken files in place first and then
 * open the store over them.
 */
#include "apppub/text/annotation_store.h"

#include "host/simulator/fixture/device.h"
#include "platform/binary.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string Words(std::initializer_list<DWORD> words)
{
    qv::ByteWriter out;
    for (const DWORD word : words)
        out.U32(word);
    return std::string(qv::AsChars(out.Data()));
}

class Annotations : public testing::Test {
protected:
    // Only the last extension of the book's name gives way: a.b.txt becomes a.b_Index.qvf, and the
    // dot in the folder's name does no harm.
    static constexpr char kIndex[] = "NandFlash/my.books/a.b_Index.qvf";
    static constexpr char kData[] = "NandFlash/my.books/a.b_Data.qvf";
    static constexpr qv::text::PageKey kPage{3, 8, 0};

    Annotations()
    {
        device.Put("NandFlash/my.books/");
        Reopen();
    }
    void Reopen() { store.Open(u"\\NandFlash\\my.books\\a.b.txt"); }
    bool Write(qv::text::PageKey page, const tagQV_POSTILSTROKE& stroke)
    {
        store.Add(page, stroke);
        return store.Save();
    }

    qv::LocalDevice device;
    qv::text::AnnotationStore store;
    const tagQV_POSTILSTROKE first{{{1, 2}, {3, 4}, {5, 6}}, 2, 0xFF};
    const tagQV_POSTILSTROKE second{{{7, 8}, {9, 9}}, 4, 0};
};

TEST_F(Annotations, HaveTheirFileFormatAndAddUp)
{
    ASSERT_TRUE(Write(kPage, first));
    // The second word equals the file's length in bytes: nine words make 36. A second record of
    // seven words would make it 64.
    EXPECT_EQ(device.Read(kIndex), Words({1, 36, 3, 8, 0, 1, 1, 8, 8}));
    EXPECT_EQ(device.Read(kData), Words({1, 32, 1, 3, 1, 2, 3, 4, 5, 6, 2, 0xFF}));

    ASSERT_TRUE(Write(kPage, second));
    Reopen();
    EXPECT_THAT(store.Read(kPage), ElementsAre(first, second));
    EXPECT_THAT(store.Read({3, 9, 0}), IsEmpty());
}

TEST_F(Annotations, AnErasedPageStaysErasedAndFreesItsRecord)
{
    ASSERT_TRUE(Write(kPage, first) && store.Erase(kPage));
    Reopen();
    EXPECT_THAT(store.Read(kPage), IsEmpty());
    ASSERT_TRUE(Write({5, 8, 0}, second));
    EXPECT_EQ(device.Read(kIndex).size(), 36u);
}

TEST_F(Annotations, APageThatADamagedIndexNamesTwiceIsErasedWhole)
{
    device.Put(kIndex, Words({2, 64, 3, 8, 0, 1, 1, 8, 8, 3, 8, 0, 1, 1, 36, 8}));
    device.Put(kData, Words({1, 32, 1, 3, 1, 2, 3, 4, 5, 6, 2, 0xFF}));
    Reopen();
    ASSERT_THAT(store.Read(kPage), ElementsAre(first));
    // Both records have to go, since one left in the file could bring the strokes back at the next
    // opening.
    ASSERT_TRUE(store.Erase(kPage));
    EXPECT_THAT(store.Read(kPage), IsEmpty());
    Reopen();
    EXPECT_THAT(store.Read(kPage), IsEmpty());
}

TEST_F(Annotations, AFailedSaveLosesNothing)
{
    ASSERT_TRUE(Write(kPage, first));
    const std::string index = device.Read(kIndex);
    device.Set("flash-free", "0");
    EXPECT_FALSE(Write(kPage, {std::vector<POINT>(9000), 1, 0}));
    EXPECT_EQ(device.Read(kIndex), index);
    // The stroke that could not be saved is still held in memory, so the page reads as two strokes
    // until the store is opened again.
    EXPECT_EQ(store.Read(kPage).size(), 2u);
    Reopen();
    EXPECT_THAT(store.Read(kPage), ElementsAre(first));
}

TEST_F(Annotations, DamagedFilesAreNotTrusted)
{
    device.Put(kIndex, Words({0xFFFFFFFF, 36, 3, 8, 0, 1, 1, 8, 8}));
    // The last stroke claims 0x20000000 points; at eight bytes each that is 2^32, which wraps to 0
    // in 32 bits.
    device.Put(kData, Words({1, 0, 0xFFFFFFFF, 2, 7, 8, 9, 9, 4, 0, 0x20000000, 1, 2}));
    Reopen();
    EXPECT_THAT(store.Read(kPage), ElementsAre(second));

    // The length says 64 where nine words make 36, and both files are gone after the opening.
    device.Put(kIndex, Words({1, 64, 3, 8, 0, 1, 1, 8, 8}));
    Reopen();
    EXPECT_FALSE(device.Exists(kIndex) || device.Exists(kData));
}

} // namespace
