#include "apppub/recording/record_names.h"

#include <gmock/gmock.h>

#include <set>

TEST(RecordNames, FillTheFirstGapAndRunOutRatherThanOverwrite)
{
    const std::set<std::u16string> taken = {u"Rec0000.mp3", u"Rec0002.mp3"};
    const auto isTaken = [&](std::u16string_view name) { return taken.contains(std::u16string(name)); };
    EXPECT_THAT(qv::FirstFreeRecordName(u"Rec", isTaken), ::testing::Optional(std::u16string(u"Rec0001.mp3")));
    EXPECT_THAT(qv::FirstFreeRecordName(u"ReFM", isTaken), ::testing::Optional(std::u16string(u"ReFM0000.mp3")));
    EXPECT_EQ(qv::FirstFreeRecordName(u"Rec", [](std::u16string_view) { return true; }), std::nullopt);
}
