/*
 * Checks that rectangles read from a console's section are moved by its area, and that a button
 * without a usable place comes back empty.
 */
#include "skeleton/console.h"

#include <gtest/gtest.h>

#include <string_view>

TEST(ConsoleLayout, ButtonsCountFromTheConsoleAndThoseWithoutAPlaceAreLeftOut)
{
    constexpr std::string_view kLayout = "[CONSOLE]\nA=8,16,80,64\nB=-1,16,80,64\nC=8,16,0,64\nLIST=2,4,10,20\n";
    CQV_Ini ini;
    ASSERT_TRUE(ini.Load({reinterpret_cast<const BYTE*>(kLayout.data()), kLayout.size()}));
    const auto console = ini.Section("CONSOLE");
    const RECT area = RECT::At(300, 200, 480, 160);
    // 300 + 8 and 200 + 16 give the corner; the size stays.
    EXPECT_EQ(qv::ReadButtonRect(area, console, "A"), RECT::At(308, 216, 80, 64));
    for (const std::string_view key : {"B", "C", "MISSING"})
        EXPECT_TRUE(qv::ReadButtonRect(area, console, key).IsEmpty()) << key;
    EXPECT_EQ(qv::ReadRectIn(area, console, "LIST"), RECT::At(302, 204, 10, 20));
}
