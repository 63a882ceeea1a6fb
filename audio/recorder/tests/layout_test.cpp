// AdoRecUI.ini as the recorder reads it: the console's parts, the time bar's and the list's columns.
#include "apppub/testing/layout_test.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_ui.h"
#include "audio/recorder/adorec_ui.h"
#include "core/controls/volume.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Builds the layout from text in memory, so a test spells out only the keys it checks and the
// sections around them stay the same.
class RecorderLayout : public qv::LayoutTest {
protected:
    static ADOREC_UI Read(std::string_view recorder, std::string_view console)
    {
        // The order matters: the recorder's lines must come before [FILELIST] to belong to
        // [ADOREC], and the console's come last to belong to [CONSOLE]. The recorder's lines must
        // end in a line break, or the next section's header would join their last value.
        const std::string text = "[ADOREC]\nBKGND_MARGIN = 8, 8\n" + std::string(recorder)
                                 + "[FILELIST]\nBKGND_RECT = 0, 0, 288, 416\nLIST_RECT = 8, 8, 272, 400\n"
                                   "MULTI_COL_PARAM = 2, 8, 64, 72\n"
                                   "[CONSOLE]\nBKGND_RECT = 300, 250, 480, 160\n"
                                 + std::string(console);
        CQV_Ini ini;
        LoadText(ini, text);
        ADOREC_UI ui;
        ui.Read(ini);
        return ui;
    }
};

TEST_F(RecorderLayout, TheTimeBarsPartsCountFromItsCornerAndTheRestFromTheConsoleOrTheClient)
{
    // g_PubUI is global and outlives a test, so each test sets this flag itself before it reads a
    // layout.
    g_PubUI.COM.NO_TOUCH_PARAM[0] = 0;
    const ADOREC_UI ui = Read("STATE_ICON_RECT = 10, 20, 100, 40\nSTATE_ICON_FLAG = 1, 1, 4\n"
                              "FILE_NAME_RECT = 5, 6, 200, 30\n",
                              "TIME_PROG_RECT = 16, 16, 384, 56\nPROG_BKGND_RECT = 80, 18, 224, 20\n"
                              "PROG_BAR_SIZE = 20, 20\nPROG_BAR_BKGND_CY = 6\nPROG_BAR_MARGIN = 2, 3\n"
                              "PROG_POS_TXT_RECT = 0, 0, 76, 56\nPROG_DUR_TXT_RECT = 308, 0, 76, 56\n"
                              "VOLUME_BTN_POS = 408, 20\nVOLUME_POS = 400, -252\nVOLUME_STYLE = 1, 1\n");
    const auto& console = ui.CONSOLE;
    // Expected places count from the corner as it was read, not from the 300, 250 in the text, so
    // they hold whatever Read adds to it.
    const POINT corner = console.BKGND_RECT.TopLeft();
    EXPECT_EQ(console.TIME_PROG_RECT, RECT::At({corner.x + 16, corner.y + 16}, SIZE{384, 56}));
    // The bar's inner parts keep the numbers of the layout, 80, 18, with no corner added, while
    // the bar itself moved by the console's corner.
    EXPECT_EQ(console.PROG_BKGND_RECT.ToRect(), RECT::At({80, 18}, SIZE{224, 20}));
    EXPECT_EQ(console.PROG_DUR_TXT_RECT.ToRect(), RECT::At({308, 0}, SIZE{76, 56}));
    EXPECT_EQ(console.PROG_BAR_SIZE, (SIZE{20, 20}));
    EXPECT_EQ(console.PROG_BAR_BKGND_CY, 6);
    EXPECT_THAT(console.PROG_BAR_MARGIN, ElementsAre(2, 3));
    EXPECT_EQ(console.VOLUME.VOLUME_BTN_POS, (POINT{corner.x + 408, corner.y + 20}));
    // A negative y is allowed: -252 puts the pop-up above the console's top edge.
    EXPECT_EQ(console.VOLUME.VOLUME_POS, (POINT{corner.x + 400, corner.y - 252}));
    EXPECT_EQ(console.VOLUME.Style(), static_cast<UINT>(VOLUME_VERTICAL | VOLUME_BUTTONS));
    EXPECT_THAT(ui.FILELIST.MULTI_COL_PARAM, ElementsAre(2, 8, 64, 72));

    EXPECT_THAT(ui.STATE_ICON.STATE_ICON_FLAG, ElementsAre(1, 1, 4));
    // The icon and the file name both have their keys in [ADOREC], yet with these flags the icon
    // counts from the console and the name from the client area.
    EXPECT_EQ(ui.STATE_ICON.STATE_ICON_RECT, RECT::At({corner.x + 10, corner.y + 20}, SIZE{100, 40}))
        << "in the console";
    const POINT client = ui.CLIENT_RECT.TopLeft();
    EXPECT_EQ(ui.FILE_NAME_RECT, RECT::At({client.x + 5, client.y + 6}, SIZE{200, 30}));
    // The same 5, 6 counts from the console once FILE_NAME_ADD_CONSOLE is 1.
    EXPECT_EQ(Read("FILE_NAME_ADD_CONSOLE = 1\nFILE_NAME_RECT = 5, 6, 200, 30\n", "").FILE_NAME_RECT,
              RECT::At({corner.x + 5, corner.y + 6}, SIZE{200, 30}));
}

TEST_F(RecorderLayout, WithoutTouchTheButtonsTakeTheirXFromTheLayout)
{
    // The list of x values does not follow the order of the rectangles: its second value, 200,
    // goes to the record button. Of the two negative values, one empties the play button and the
    // other leaves stop at 144.
    constexpr std::string_view kButtons = "RECORD_RECT = 16, 88, 56, 64\nPLAY_RECT = 80, 88, 56, 64\n"
                                          "STOP_RECT = 144, 88, 56, 64\nNO_TOUCH_BTN_X = -2, 200, -1\n";
    g_PubUI.COM.NO_TOUCH_PARAM[0] = 0;
    // This corner, read with touch, also serves the checks without touch below, so the console
    // itself must not move with the flag.
    const POINT corner = Read("", kButtons).CONSOLE.BKGND_RECT.TopLeft();
    EXPECT_EQ(Read("", kButtons).CONSOLE.BTN_RECT[ADOREC_BTN_RECORD].left, corner.x + 16);

    g_PubUI.COM.NO_TOUCH_PARAM[0] = 1;
    // The places are worked out while reading, so the layout is read again after the flag has
    // changed.
    const ADOREC_UI keys = Read("", kButtons);
    const auto& buttons = keys.CONSOLE.BTN_RECT;
    EXPECT_EQ(buttons[ADOREC_BTN_RECORD].left, corner.x + 200);
    EXPECT_TRUE(buttons[ADOREC_BTN_PLAY].IsEmpty());
    EXPECT_EQ(buttons[ADOREC_BTN_STOP].left, corner.x + 144) << "no x given keeps the place";
}

TEST_F(RecorderLayout, TheQualityButtonJoinsTheConsoleOnlyWhereTheLayoutSaysSo)
{
    g_PubUI.COM.NO_TOUCH_PARAM[0] = 0;
    struct Case {
        std::string_view console;
        bool inConsole;
    };
    // The first case leaves the key out, which must act like the 0 of the second.
    for (const Case& c : {Case{"QUALITY_RECT = 24, 8, 144, 44\n", false},
                          Case{"QUALITY_RECT = 24, 8, 144, 44\nQUALITY_ADD_CONSOLE = 0\n", false},
                          Case{"QUALITY_RECT = 24, 8, 144, 44\nQUALITY_ADD_CONSOLE = 1\n", true}}) {
        const ADOREC_UI ui = Read("", c.console);
        const POINT corner = c.inConsole ? ui.CONSOLE.BKGND_RECT.TopLeft() : ui.CLIENT_RECT.TopLeft();
        EXPECT_EQ(ui.CONSOLE.QUALITY_ADD_CONSOLE != 0, c.inConsole) << c.console;
        // The key stands in [CONSOLE] in each case, but only with the flag does 24, 8 count from
        // the console's corner; otherwise it counts from the client area's.
        EXPECT_EQ(ui.CONSOLE.BTN_RECT[ADOREC_BTN_QUALITY], RECT::At({corner.x + 24, corner.y + 8}, SIZE{144, 44}))
            << c.console;
    }
}

} // namespace
