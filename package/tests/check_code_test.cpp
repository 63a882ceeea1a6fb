#include "package/check_code.h"
#include "package/format.h"

#include <gtest/gtest.h>

namespace qv::package {
namespace {

// Packages that users already have must stay valid, so the scheme is pinned.
TEST(CheckCode, IsTheStandardCrcAndNeverZero)
{
    EXPECT_EQ(FoldCheckCode(0, AsBytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(FoldCheckCode(FoldCheckCode(0, AsBytes("12")), AsBytes("3456789")), 0xCBF43926u);
    EXPECT_NE(FoldCheckCode(0, AsBytes("123456789"), 1), 0xCBF43926u);
    EXPECT_EQ(FinishCheckCode(0), 0xA5u);
    EXPECT_EQ(FinishCheckCode(0xCBF43926), 0xCBF43926u);
}

} // namespace
} // namespace qv::package
