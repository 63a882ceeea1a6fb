/*
 * Checks that arguments are formatted by their own type, that mismatched formats do no harm, and
 * that UTF-8 and UTF-16 convert both ways with replacements for ill-formed input.
 */
#include "platform/text/fixed_string.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <gtest/gtest.h>

namespace qv {

TEST(Format, TakesEachArgumentAsWhatItIs)
{
    enum class Shade { Dark = 3 };
    EXPECT_EQ(Format("%02d:%-3u|%#x|%I64d|%.2f", 7, 5u, -1, 1LL << 40, 1.5), "07:5  |0xffffffff|1099511627776|1.50");
    EXPECT_EQ(Format("%s %S %4s %c %d", u"书", "b", FixedString<3>(u"cut"), u'é', Shade::Dark), "书 b   cu é 3");
    EXPECT_EQ(Format(u"%s%03d%%", "页", 42), u"页042%");
}

TEST(Format, SurvivesFormatsThatDoNotMatchTheArguments)
{
    EXPECT_EQ(Format("%s %d %s %n 100%", 1, "two"), "1 two %s %n 100%");
    // The unknown %m uses up no argument, so 4 is still there for %d.
    EXPECT_EQ(Format("%m_pIcon[%d]", 4), "%m_pIcon[4]");
    EXPECT_LE(Format("%99999999999d", 1).size(), 1024u);
}

TEST(Unicode, ConvertsBothWaysAndReplacesWhatIsIllFormed)
{
    EXPECT_EQ(FromUtf8("aé书😀"), u"aé书😀");
    EXPECT_EQ(ToUtf8(u"aé书😀"), "aé书😀");
    // C0 80 is an overlong zero: the lead is replaced alone, then the stray trail byte.
    EXPECT_EQ(FromUtf8("\xC0\x80x\xE4\xB9"), u"\uFFFD\uFFFDx\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string{0xD800, u'x'}), "\uFFFDx");
}

} // namespace qv
