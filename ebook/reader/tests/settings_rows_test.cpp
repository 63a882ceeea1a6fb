// How the reading settings lay their rows out in the list.
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/settings/setting_dlg.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingRows, RowsThatNearlyFitAreMadeLowerToShowWholeButNeverBelowATouchTarget)
{
    const auto shared = g_PubUI.SYSMNG;
    const auto own = g_EBookUI.EBKSET;
    g_PubUI.SYSMNG.ITEM_CY = 48;
    g_PubUI.SYSMNG.ITEM_YGAP = 2;
    g_PubUI.SYSMNG.ITEM_POS.y = 4;
    g_EBookUI.EBKSET.CTN_RECT.cy = 340;

    struct Case {
        int rows;
        int height;
    };
    // Six fit as they are; seven would end 12 px below the list; eight would need rows of 40 and so scroll.
    for (const auto [rows, height] : {Case{6, 48}, {7, 46}, {8, 48}, {0, 48}}) {
        EXPECT_EQ(CQV_EBookSetting::RowHeight(rows), height) << rows << " rows";
        if (height < 48) {
            EXPECT_LE(rows * (height + 2) - 2, 340 - 4);
        }
    }
    g_PubUI.SYSMNG = shared;
    g_EBookUI.EBKSET = own;
}

} // namespace
