/*
 * Checks that text survives the trip between code-page bytes and UTF-16, and that comparison
 * ignores case as far as it should. Rows of a table are converted in both directions, so each must
 * be lossless. Substitutions lose information and are therefore tested one way.
 */
#include "platform/text/code_page.h"

#include "platform/text/case.h"

#include <gtest/gtest.h>

using namespace std::literals;

namespace {

struct Case {
    UINT codePage;
    std::string_view bytes;
    std::u16string_view text;
};

TEST(CodePage, ConvertsBothWays)
{
    // The sv suffix matters in the first row: without it the text would end at the embedded zero.
    // That row also has 0x5C, an ASCII backslash, as the second byte of a pair.
    const Case cases[] = {
        {CP_GBK, "a\0\xBA\xBA\xD5\x5C"sv, u"a\0汉誠"sv},
        {CP_ACP, "\xBA\xBA", u"汉"},
        {CP_BIG5, "\xBA\x7E!", u"漢!"},
        {CP_UTF8, "\xE6\xB1\x89\xF0\x9F\x93\x96", u"汉📖"},
        {1251, "\xC4\xE0", u"Да"},
        {1252, "\x80\xE9", u"€é"},
        {1255, "\xE0\xE1", u"אב"},
        {4711, "\xE9", u"é"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MultiByteToWideChar(c.codePage, c.bytes), c.text) << c.codePage;
        EXPECT_EQ(WideCharToMultiByte(c.codePage, c.text), c.bytes) << c.codePage;
    }
}

TEST(CodePage, SubstitutesWhatIsBadCutOrMissing)
{
    EXPECT_EQ(MultiByteToWideChar(CP_GBK, "a\xBA"), u"a\uFFFD");
    EXPECT_EQ(MultiByteToWideChar(1252, "\x81z"), u"\uFFFDz");
    // The book sign is two UTF-16 units but one character, so it costs one question mark.
    EXPECT_EQ(WideCharToMultiByte(1252, u"a汉📖z"), "a??z");
    // The host knows a single byte for this sign, which would not read back as a pair.
    EXPECT_EQ(WideCharToMultiByte(CP_GBK, u"€a"), "?a");
}

TEST(CodePage, EveryPairIsOneCharacterAbove127)
{
    for (const UINT codePage : {CP_GBK, CP_BIG5}) {
        for (int pair = 0x8000; pair <= 0xFFFF; ++pair) {
            const auto text = MultiByteToWideChar(codePage, std::string{char(pair >> 8), char(pair)});
            ASSERT_TRUE(text.size() == 1 && text[0] > 127) << codePage << " " << std::hex << pair;
        }
    }
}

TEST(LetterCase, IsIgnoredInEveryAlphabetButNotInNarrowHighBytes)
{
    EXPECT_TRUE(qv::EqualsNoCase(u"Été ДА.TXT", u"éTÉ да.txt"));
    EXPECT_FALSE(qv::EqualsNoCase("\xC9", "\xE9"));
    EXPECT_LT(qv::CompareNoCase(u"a", u"B"), 0);
    EXPECT_LT(qv::CompareNoCase(u"AB", u"abc"), 0);
    // Bytes must compare as unsigned: as a signed char, 0xE9 would be -23 and sort before "z".
    EXPECT_GT(qv::CompareNoCase("\xE9", "z"), 0);
    EXPECT_TRUE(qv::EndsWithNoCase(u"a.EXE", u".exe"));
    EXPECT_FALSE(qv::EndsWithNoCase(u"xe", u".exe"));
    EXPECT_FALSE(qv::StartsWithNoCase("a", "ab"));
}

} // namespace
