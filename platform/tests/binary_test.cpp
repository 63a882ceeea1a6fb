#include "platform/binary.h"

#include <gtest/gtest.h>

namespace qv {

TEST(Binary, RecordsKeepTheirByteOrderAndPadding)
{
    ByteWriter out;
    out.U16(0x0102).BigU24(0x030405).PaddedChars("abcdef", 4).PaddedWide(u"x", 2);
    EXPECT_EQ(out.Data(), (Bytes{2, 1, 3, 4, 5, 'a', 'b', 'c', 0, 'x', 0, 0, 0}));

    ByteReader in(out.Data());
    EXPECT_EQ(in.U16(), 0x0102);
    EXPECT_EQ(in.BigU24(), 0x030405u);
    EXPECT_EQ(in.PaddedChars(4), "abc");
    EXPECT_EQ(in.PaddedWide(2), u"x");
    EXPECT_TRUE(in.Ok());
}

TEST(Binary, AReadPastTheEndFailsForGood)
{
    const Bytes data{1, 2, 3};
    ByteReader in(data);
    EXPECT_EQ(in.U32(), 0u);
    in.Seek(0);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_FALSE(in.Ok());

    ByteReader huge(data);
    EXPECT_TRUE(huge.Wide(SIZE_MAX / 2 + 1).empty());
    EXPECT_FALSE(huge.Ok());
}

} // namespace qv
