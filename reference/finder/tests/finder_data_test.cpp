// The code finder's files and its search.
#include "apppub/testing/app_test.h"
#include "core/state/core_param.h"
#include "platform/text/code_page.h"
#include "platform/text/unicode.h"
#include "reference/finder/finder_data.h"

namespace {

using namespace qv::finder;
using ::testing::ElementsAre;

/// Both files, in the default code page.
class Finder : public qv::AppTest {
protected:
    void Load(std::string_view china, std::string_view world = "[World]\nChina 86\nFrance 33\n")
    {
        auto& files = data.Root().m_Children;
        // Both slots exist before either is filled: the Chinese places go to index 0, the
        // countries to index 1.
        files.resize(2);
        auto first = CQV_FinderData::LoadFile(Bytes(china));
        auto second = CQV_FinderData::LoadFile(Bytes(world));
        // A failed assertion returns from Load alone; the calling test goes on with the slots
        // unfilled.
        ASSERT_TRUE(first && second);
        files[0] = std::move(*first);
        files[1] = std::move(*second);
    }

    static std::string Bytes(std::string_view utf8)
    {
        // The literals are UTF-8, so they pass through UTF-16 into the default code page before
        // LoadFile gets them.
        return WideCharToMultiByte(Core_GetDefCodePage(), qv::FromUtf8(utf8));
    }

    std::u16string Find(std::u16string_view key, FINDER_TYPE type)
    {
        // The return value of Search is dropped, so a miss shows as an empty string.
        std::u16string result;
        data.Search(key, type, result);
        return result;
    }

    CQV_FinderData data;
};

} // namespace

TEST_F(Finder, FindsPlacesByTheirCodeAndCodesByAPartOfTheName)
{
    Load("[北京]\n北京 100000 010\n海淀区 100080 010\n[上海]\n上海 200000 021\n浦东新区 200120 021\n");
    // Both records carry 010 as their third field, so both names are listed, joined by a comma in
    // file order.
    EXPECT_EQ(Find(u"010", FINDER_TYPE_DIST_CODE), u"北京,海淀区");
    EXPECT_EQ(Find(u"200000", FINDER_TYPE_POSTCODE), u"上海");
    // A part of a name lists the code of every place that holds it.
    EXPECT_EQ(Find(u"海", FINDER_TYPE_DIST_CODE), u"010,021");
    EXPECT_EQ(Find(u"北京", FINDER_TYPE_POSTCODE), u"100000");
    // The countries have only their dialling codes, which a postcode search never finds.
    EXPECT_EQ(Find(u"86", FINDER_TYPE_DIST_CODE), u"China");
    EXPECT_EQ(Find(u"86", FINDER_TYPE_POSTCODE), u"");
    // Blanks around the key do not count, and a key of nothing but blanks makes Search return
    // false.
    EXPECT_EQ(Find(u"  France\t", FINDER_TYPE_DIST_CODE), u"33");
    std::u16string result;
    EXPECT_FALSE(data.Search(u"   ", FINDER_TYPE_DIST_CODE, result));
}

TEST_F(Finder, ReadsRecordsOfOneToThreeFieldsAndAFourthAsAPlaceOfItsOwn)
{
    const auto file = CQV_FinderData::LoadFile(Bytes("[A]\nOne 1\nTwo  2   22 Four\nNone\n[B]\nLast 9 99"));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->m_Children.size(), 2u);
    const auto& group = file->m_Children[0];
    EXPECT_EQ(group.m_szData[FINDER_PLACE], u"A");
    // Three lines give four records, because Four is the fourth field on its line and begins
    // another.
    ASSERT_EQ(group.m_Children.size(), 4u);
    EXPECT_THAT(group.m_Children[0].m_szData, ElementsAre(u"One", u"1", u""));
    // The second and third fields change places: "Two 2 22" is stored as Two, 22, 2. With only two
    // fields, the code goes to the middle slot, as in One, 1.
    EXPECT_THAT(group.m_Children[1].m_szData, ElementsAre(u"Two", u"22", u"2"));
    EXPECT_THAT(group.m_Children[2].m_szData, ElementsAre(u"Four", u"", u""));
    EXPECT_THAT(group.m_Children[3].m_szData, ElementsAre(u"None", u"", u""));
    // Without a line end at the end of the file, the last record is whole.
    EXPECT_THAT(file->m_Children[1].m_Children[0].m_szData, ElementsAre(u"Last", u"99", u"9"));
}

TEST_F(Finder, AnEmptyGroupSpoilsTheFileUnlessItIsTheLast)
{
    // [B] begins while [A] has no record yet, and that refuses the whole file.
    EXPECT_FALSE(CQV_FinderData::LoadFile("[A]\n[B]\nOne 1\n"));
    // Stray stands before the first group and is dropped, and so is the empty [B] at the end; one
    // group with one record remains.
    const auto file = CQV_FinderData::LoadFile("Stray 5\n[A]\nOne 1\n[B]\n");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->m_Children.size(), 1u);
    EXPECT_EQ(file->m_Children[0].m_Children.size(), 1u);
    EXPECT_FALSE(CQV_FinderData::LoadFile(""));
}

TEST(FinderMatch, ComparesWholeNamesAndParts)
{
    // The result is 1 for the whole name, 2 for a part of it and 0 for no match. The name comes
    // first and the key second, and case counts.
    EXPECT_EQ(CQV_FinderElement::MatchPlace(u"Haidian", u"Haidian"), 1);
    EXPECT_EQ(CQV_FinderElement::MatchPlace(u"Haidian", u"dian"), 2);
    EXPECT_EQ(CQV_FinderElement::MatchPlace(u"Hai", u"Haidian"), 0);
    EXPECT_EQ(CQV_FinderElement::MatchPlace(u"Haidian", u"haidian"), 0);
}
