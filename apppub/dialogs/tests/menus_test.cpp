/*
 * Checks where a pop-up menu is placed, by arithmetic alone, and then how the pop-up menu and the
 * menu dialog behave when worked by keys, taps, time and messages. The Menus fixture builds a menu
 * with a sub menu; Pop runs it on the host's thread, and Result gives the chosen item's ID or
 * kNoChoice. The menu dialog differs: its Menu entry gives the index of a line. Several tests also
 * check that user input is enabled again once a menu has gone.
 */
#include "apppub/dialogs/menu_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/dialogs/pop_menu_place.h"
#include "apppub/dialogs/tests/dialog_test.h"
#include "core/state/core_ui.h"

TEST(PopMenuPlace, KeepsWholeLinesOnTheScreen)
{
    // A menu of n lines is n * 48 + 16 high, and the lowest row it may reach is 480 - 8 = 472.
    // Three centred lines are 160 high and start at (480 - 160) / 2 - 8 = 152.
    constexpr qv::PopMenuMetrics kMetrics{.screen = {800, 480}, .bottomMargin = 8, .lineHeight = 48, .padding = 16};
    // From y = 200 there is room for 272: (272 - 16) / 48 gives 5 whole lines, so the menu ends at
    // 200 + 256 = 456. Two lines from y = 400 would end at 512, so the menu turns up and spans 288
    // to 400. Above y = 60 not even one line fits, so that menu turns down.
    const struct {
        const char* what;
        // After the point come the width, the greatest height, the least number of lines and a
        // line to keep whole. Four least lines make 208 even for one item. A menu ending at 456
        // would cut through a line at 430 to 470, so it stops at 408; a line at 440 to 456 is
        // covered completely, so 456 stands.
        POPMENU_DLG_PARAM request;
        // Twenty items under a height limit of 250 fill exactly 250, ending in a partly shown
        // line, whereas two items need just 112.
        int items;
        // With sub menus a menu takes at most half the screen, leaving the other half for them: a
        // width of 600 becomes 400.
        bool subMenus;
        RECT rect;
    } cases[] = {
        {"centred", {POPMENU_CENTERED, {}, 280, 480}, 3, false, {260, 152, 540, 312}},
        {"least lines", {POPMENU_BELOW_POINT, {10, 20}, 280, 480, 4}, 1, false, {10, 20, 290, 228}},
        {"cut below", {POPMENU_BELOW_POINT, {10, 200}, 280, 480}, 20, false, {10, 200, 290, 456}},
        {"turns up", {POPMENU_BELOW_POINT, {10, 400}, 280, 480}, 2, false, {10, 288, 290, 400}},
        {"cut above", {POPMENU_ABOVE_POINT, {10, 300}, 280, 480}, 20, false, {10, 44, 290, 300}},
        {"turns down", {POPMENU_ABOVE_POINT, {10, 60}, 280, 200}, 20, false, {10, 60, 290, 220}},
        {"half the screen", {POPMENU_BELOW_POINT, {300, 0}, 600, 480}, 1, true, {400, 0, 800, 64}},
        {"cut at its foot, fills to it", {POPMENU_BELOW_POINT, {10, 100}, 280, 250}, 20, false, {10, 100, 290, 350}},
        {"whole above its foot", {POPMENU_BELOW_POINT, {10, 100}, 280, 250}, 2, false, {10, 100, 290, 212}},
        {"cut at its foot below the screen's",
         {POPMENU_BELOW_POINT, {10, 300}, 280, 250},
         20,
         false,
         {10, 300, 290, 460}},
        {"above the line it keeps whole",
         {POPMENU_BELOW_POINT, {10, 200}, 280, 480, 0, {0, 430, 800, 470}},
         20,
         false,
         {10, 200, 290, 408}},
        {"over the whole line",
         {POPMENU_BELOW_POINT, {10, 200}, 280, 480, 0, {0, 440, 800, 456}},
         20,
         false,
         {10, 200, 290, 456}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(qv::PlacePopMenu(row.request, row.items, row.subMenus, kMetrics).rect, row.rect) << row.what;

    // 700 + 280 would pass the right edge, so the menu is pushed back to 800 - 280 = 520.
    EXPECT_EQ(qv::PopMenuLeft(700, 280, 800, false), 520);
    // With sub menus the menu goes to the edge nearer its middle: 250 + 140 = 390 lies left of 400
    // and gives 0, while 270 + 140 = 410 gives 520.
    EXPECT_EQ(qv::PopMenuLeft(250, 280, 800, true), 0);
    EXPECT_EQ(qv::PopMenuLeft(270, 280, 800, true), 520);
}

class Menus : public DialogTest {
protected:
    Menus()
    {
        sizes.AddItem(u"Small", 21);
        sizes.AddItem(u"Large", 22);
        items.AddItem(u"Open", 1);
        items.AddItem(u"Size", 2, &sizes);
    }
    static constexpr POINT kAt{100, 100};

    void Pop()
    {
        Open("Open", [this] { return CQV_PopMenuDlg::PopMenu(items, &kAt); });
    }

    // The item "Size" is given the address of sizes, and the running menu sets the focus in that
    // same object, so both must live until the menu has closed.
    CQV_PopMenuData sizes, items;
};

TEST_F(Menus, APopUpGivesTheDeepestChoiceAndInputGoesOnAfterIt)
{
    Pop();
    // Down and ok open the sub menu, and exit closes just that one, so the entry has not returned
    // yet.
    Keys({"down", "ok", "exit"});
    EXPECT_TRUE(IsOpen());
    Keys({"right", "down", "ok"});
    EXPECT_EQ(Result(), 22);
    // The focus is an index, 1 for the second line, although the menu returned that line's ID, 22.
    EXPECT_EQ(sizes.GetFocusedItemID(), 1);

    Pop();
    Tap({200, 130});
    EXPECT_EQ(Result(), 1);
    EXPECT_EQ(g_AppSharedData.USER_OPER_DISABLED, USER_OPER_NONE);
}

TEST_F(Menus, InputAfterAPopUpWaitsForTheScreenBeneathToDrawItselfAgain)
{
    // The entry runs on the host's thread and holds this by reference, so the test must not end
    // before Result has returned.
    std::atomic<bool> refusedBeforeItsErase = false;
    Open("Open", [&] {
        const int choice = CQV_PopMenuDlg::PopMenu(items, &kAt);
        // Still inside the host's handler: the erase that the menu's closing asked of it cannot come yet.
        MSG key{host.GetSafeHwnd(), WM_KEYUP, APP_KEY_OK};
        refusedBeforeItsErase =
            CQV_Pub::PreTranslateMessage(key.hwnd, key, 0) && g_AppSharedData.USER_OPER_DISABLED == USER_OPER_ALL;
        return choice;
    });
    Keys({"exit"});
    EXPECT_EQ(Result(), qv::Dialog::kNoChoice);
    EXPECT_TRUE(refusedBeforeItsErase);
    EXPECT_EQ(g_AppSharedData.USER_OPER_DISABLED, USER_OPER_NONE);
}

TEST_F(Menus, APopUpIsDismissedByATapOutsideAKeyOrTime)
{
    Pop();
    // A drag that begins on the menu and ends outside does not dismiss it; a tap wholly outside
    // does.
    device.Drag({200, 130}, {700, 400});
    ASSERT_TRUE(device.WaitIdle());
    EXPECT_TRUE(IsOpen());
    Tap({700, 400});
    EXPECT_EQ(Result(), qv::Dialog::kNoChoice);

    Pop();
    Keys({"menu"});
    EXPECT_EQ(Result(), qv::Dialog::kNoChoice);

    g_PubUI.POPMENU.DISAPPEAR_TIME = 1;
    // Start is used instead of Open because the menu may time out before a wait for its text and
    // for idleness is over.
    Start([this] { return CQV_PopMenuDlg::PopMenu(items); });
    EXPECT_EQ(Result(), qv::Dialog::kNoChoice);

    items.RemoveAll();
    EXPECT_EQ(CQV_PopMenuDlg::PopMenu(items), qv::Dialog::kWrongParameter);
}

TEST_F(Menus, ASkinWithoutItsPicturesShowsTheFocusWithThoseOfThePublicLibrary)
{
    // The pool keeps the pixels; only the skin's records are taken away.
    const BitmapData panel = std::exchange(g_PubAlphaBmp[PUB_ABMP_POPMENU_BKGND], {});
    // Both records are global, so they are put back at the end for whatever draws a menu
    // afterwards.
    const BitmapData focus = std::exchange(g_PubAlphaBmp[PUB_ABMP_POPMENU_ITEM_SEL], {});
    Pop();
    // The menu opens below the point, with the first line focused.
    const auto& ui = g_PubUI.POPMENU;
    const int x = kAt.x + ui.DEF_WIDTH[0] * 3 / 5;
    const int firstLine = kAt.y + ui.YMARGIN[0] + ui.ITEM_CY / 2;
    // The two points lie one line apart at the same x, so a difference in colour means that the
    // focus is visible.
    EXPECT_NE(device.Pixel(x, firstLine), device.Pixel(x, firstLine + ui.ITEM_CY));
    Keys({"exit"});
    EXPECT_EQ(Result(), qv::Dialog::kNoChoice);
    g_PubAlphaBmp[PUB_ABMP_POPMENU_BKGND] = panel;
    g_PubAlphaBmp[PUB_ABMP_POPMENU_ITEM_SEL] = focus;
}

TEST_F(Menus, APopUpGivesWayToAPublicDialog)
{
    Pop();
    // The open menu is the foreground window, so it gets the request; it must close without a
    // choice and the message box must still appear.
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_POP_PUB_DLG, 0, PUB_DLG_TOP_MSG_BOX);
    EXPECT_EQ(Result(), qv::Dialog::kNoChoice);
    EXPECT_TRUE(device.WaitText("The battery is low"));
}

TEST_F(Menus, TheMenuDialogTicksTheCurrentItemAndGivesAnIndex)
{
    const auto ticked = [this](int row) { return device.MenuRowMarked(100 + g_pCoreUI->LSTCTL.ITEM_CY[1] * row); };
    static const std::vector<std::u16string> kTexts{u"One", u"Two", u"Three"};
    Open("Three", [] { return CQV_MenuDlg::Menu(u"Count", kTexts, 1); });
    EXPECT_THAT(device.Texts(), testing::Not(testing::Contains("√"))) << "the tick is a picture";
    EXPECT_TRUE(ticked(1));
    EXPECT_FALSE(ticked(0));
    // The focus starts on the current item, index 1, so one down reaches index 2, which ok
    // returns, while the tick does not move.
    Keys({"down"});
    EXPECT_TRUE(ticked(1)) << "the tick stays on the current item";
    EXPECT_FALSE(ticked(2));
    Keys({"ok"});
    EXPECT_EQ(Result(), 2);

    Open("Three", [] { return CQV_MenuDlg::Menu(u"Count", kTexts, 1); });
    Tap({300, 100});
    EXPECT_EQ(Result(), 0);

    Open("Three", [] { return CQV_MenuDlg::Menu(u"Count", kTexts); });
    for (const int row : {0, 1, 2})
        EXPECT_FALSE(ticked(row)) << row;
    Keys({"exit"});
    EXPECT_EQ(Result(), qv::Dialog::kNoChoice);
}

TEST_F(Menus, TheMenuDialogTakesItsChoicesInABlockAndRefusesNone)
{
    static const std::vector<std::u16string> kTexts{u"One", u"Two", u"Three"};
    CQV_MenuDlg dialog;
    const MENU_PARAM param{u"Count", 0, kTexts};
    ASSERT_TRUE(dialog.SetParam(&param));
    // A refused null block leaves the earlier one in force, as the choice of the third line below
    // confirms.
    EXPECT_FALSE(dialog.SetParam(nullptr));
    Open("Three", [&dialog] { return dialog.DoModal(); });
    Keys({"down", "down", "ok"});
    EXPECT_EQ(Result(), IDOK);
    EXPECT_EQ(dialog.GetFocusedItemID(), 2) << "the block that it was given first";

    CQV_MenuDlg empty;
    Start([&empty] { return empty.DoModal(); });
    EXPECT_EQ(Result(), IDCANCEL) << "without choices it closes at once";
}
