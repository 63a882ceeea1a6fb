/*
 * Checks the state that the core library shares: layout, skin bitmaps, zoom keys, debug mode and
 * status items. The fixture runs LoadCoreForTest before each test, so the tests start from the
 * skin's layout, full bitmap tables and known status values whatever the one before has changed.
 * The tests then go through the public functions and compare what these return or store.
 */
#include "core/state/debug_mode.h"
#include "core/state/skin_bitmaps.h"
#include "core/state/top_bar.h"
#include "core/testing/core_test.h"
#include "platform/kernel/debug.h"
#include "platform/storage/file.h"
#include "pubmemory/pub_memory.h"

namespace {

class CoreState : public testing::Test {
protected:
    CoreState() { qv::LoadCoreForTest(); }
};

TEST_F(CoreState, TheSkinHasEveryKeyAndBitmap)
{
    // The log may already hold text from before, so only what this second load adds is compared.
    const std::size_t before = qv::platform::ReadDebugLog().size();
    qv::LoadCoreForTest();
    EXPECT_EQ(qv::platform::ReadDebugLog().substr(before), "");
}

TEST_F(CoreState, ADamagedLayoutGivesUsableValuesAndAMissingOneChangesNothing)
{
    // A file that cannot be found gives null and leaves the loaded layout in place, which the icon
    // bar's value shows.
    EXPECT_EQ(Core_LoadUI(u"\\NandFlash\\Missing.ini"), nullptr);
    EXPECT_EQ(g_pCoreUI->WINDOW.ICONBAR_BOTTOM, 96);

    // The file mixes values out of range with missing ones. 77 is cut to the last font size, 0 and
    // -4 both become 1, and 300 becomes 49. The frame delay is not in the file and gets its
    // standard value, 5. The wheel section lacks SUPPORT=1, so its 2 is ignored.
    qv::ReplaceFile(u"\\NandFlash\\CoreUI.ini", "[FONT]\nDEF_FONT_SIZE=77\n[GESTURE]\nDRAG_PIXEL_DIV=0,-4\n"
                                                "[PHOTOBAR]\nSUPPORT=1\nFOCUS_ANI_STEP=300\n[WHEEL]\nSEL_ANI_ROUND=2");
    ASSERT_EQ(Core_LoadUI(u"\\NandFlash\\CoreUI.ini"), g_pCoreUI);
    EXPECT_EQ(g_pCoreUI->FONT.DEF_FONT_SIZE, kLastFontSize);
    EXPECT_THAT(g_pCoreUI->GESTURE.DRAG_PIXEL_DIV, testing::Each(1));
    EXPECT_EQ(g_pCoreUI->PHOTOBAR.FOCUS_ANI_STEP, 49);
    EXPECT_EQ(g_pCoreUI->PHOTOBAR.SEL_ANI_FRAME_DELAY, 5);
    EXPECT_EQ(g_pCoreUI->WHEEL.SEL_ANI_ROUND, 0) << "a style that is not supported is not read";
}

TEST_F(CoreState, ReloadingAndReleasingTheBitmapsLeaksNothing)
{
    const int freeBlocks = PubMem_GetFreedBlock();
    ASSERT_TRUE(Core_LoadDsktpAlphaBmp(u"\\HideNand\\AlphaBmp\\"));
    // The reload frees the old pixels before it allocates the new ones, so the count of free
    // blocks ends where it began.
    EXPECT_EQ(PubMem_GetFreedBlock(), freeBlocks);
    EXPECT_TRUE(Core_GetAlphaBmp(CORE_ABMP_TITLE_BKGND));
    Core_ReleaseAlphaBmp();
    // The fixture leaves the bitmaps as the sole users of the pool; with them released, every
    // block is free again.
    EXPECT_EQ(PubMem_GetFreedBlock(), PubMem_GetTotalBlock());
    EXPECT_FALSE(Core_GetAlphaBmp(CORE_ABMP_TITLE_BKGND));
}

TEST_F(CoreState, MessageBoxesFitASmallScreenAndGrowBack)
{
    const SIZE large = g_pCoreUI->MSGBOX.LARGE_BKGND_SIZE;
    // The second argument is taken off the height: 240 - 8 = 232. The width is cut to the screen's
    // 320.
    Core_SetUiParam({.lcdSize = {320, 240}}, 8);
    EXPECT_EQ(g_pCoreUI->MSGBOX.LARGE_BKGND_SIZE, (SIZE{320, 232}));
    // The size from the layout comes back on a larger screen, so the cut for the small one must
    // not be lasting.
    Core_SetUiParam({.lcdSize = {800, 480}});
    EXPECT_EQ(g_pCoreUI->MSGBOX.LARGE_BKGND_SIZE, large);
}

TEST_F(CoreState, TheZoomKeysFollowTheBoard)
{
    Core_SetParam({.KeyTrans = {.ZOOM_KEY_FLAG = KEY_PAIR_RIGHT_LEFT}});
    // False because no resource module is given; LoadCoreForTest passes one and expects true.
    EXPECT_FALSE(Core_SetCallbacks({.pfnGetSysColor = std::identity{}}));
    EXPECT_EQ(Core_PreTranslateZoomKey(APP_KEY_RIGHT), APP_KEY_ZOOM_IN);
    EXPECT_EQ(Core_PreTranslateZoomKey(APP_KEY_LEFT), APP_KEY_ZOOM_OUT);
    // A key that is already a zoom key passes unchanged, and one that has no zoom meaning gives
    // none.
    EXPECT_EQ(Core_PreTranslateZoomKey(APP_KEY_ZOOM_OUT), APP_KEY_ZOOM_OUT);
    EXPECT_EQ(Core_PreTranslateZoomKey(APP_KEY_VOLUME_UP), APP_KEY_NONE);
}

TEST_F(CoreState, DebugModeBeginsWithTheLastInputOfItsSequence)
{
    Core_DebugMode(DEBUG_INPUT_CUT);
    for (const WORD input : qv::ListValues(g_pCoreUI->ACCESS_CODE.DEBUG_MODE_LIST)) {
        // Asked before each input is fed in, so the mode must still be off when only the last one
        // is lacking.
        EXPECT_FALSE(Core_DebugMode());
        Core_DebugMode(input);
    }
    // A further input does not end the mode.
    EXPECT_TRUE(Core_DebugMode(DEBUG_INPUT_COPY));
}

TEST_F(CoreState, TopBarValuesAreLimitedButForMute)
{
    const DWORD full = g_pCoreUI->TOPBAR.MAX_VALUE[TOPBAR_BATTERY];
    // Each value differs from the stored one, which starts at 3 for battery and volume and 0 for
    // the alarm, so the first call reports a change. The second does not, even for the alarm,
    // because 7 is fitted to 1 before it is compared.
    const std::tuple<UINT, DWORD, DWORD> cases[] = {
        {TOPBAR_BATTERY, TOPBAR_BATTERY_LOW, 0},
        {TOPBAR_BATTERY, TOPBAR_BATTERY_FULL, full},
        {TOPBAR_VOLUME, TOPBAR_VOLUME_MUTE, TOPBAR_VOLUME_MUTE},
        {TOPBAR_ALARM, 7, 1},
    };
    for (const auto& [item, value, stored] : cases) {
        EXPECT_TRUE(CQV_TopBar::SetValue(item, value));
        EXPECT_FALSE(CQV_TopBar::SetValue(item, value));
        EXPECT_EQ(CQV_TopBar::GetValue(item), stored);
    }
    EXPECT_FALSE(CQV_TopBar::SetValue(kTopBarItemCount, 1));

    CQV_TopBar::HandleUpdate(TOPBAR_MSG_FLASH | TOPBAR_BATTERY, 1);
    // The step counter may be odd or even here, so the test adds up two neighbouring steps instead
    // of expecting a certain one to be dark.
    const DWORD shown = CQV_TopBar::GetValueEx(TOPBAR_BATTERY);
    CQV_TopBar::HandleUpdate(TOPBAR_MSG_FLASH_STEP, 0);
    EXPECT_EQ(shown + CQV_TopBar::GetValueEx(TOPBAR_BATTERY), full) << "one step is lit and one is dark";
    CQV_TopBar::HandleUpdate(TOPBAR_MSG_FLASH | TOPBAR_BATTERY, 0);
    EXPECT_FALSE(CQV_TopBar::HasFlashingItem());
    EXPECT_EQ(CQV_TopBar::GetValueEx(TOPBAR_BATTERY), full);
}

} // namespace
