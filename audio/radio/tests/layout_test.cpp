// FmPlyUI.ini as the radio reads it: what belongs to the console counts from its corner.
#include "apppub/testing/layout_test.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_ui.h"
#include "audio/radio/fmply_ui.h"

#include <gmock/gmock.h>

namespace {

// The text ends inside [FMPLY], so keys appended right after it still belong to that section.
// Rectangles are written as x, y, width, height.
constexpr std::string_view kRadio = "[FMPLY]\nBKGND_MARGIN = 8, 8\nSTATE_ICON_RECT = 10, 20, 100, 40\n"
                                    "STATE_ICON_SIZE = 40, 40\n";
// The corner at 300, 250 differs from 0, 0 on both axes, so a place counted from the wrong corner
// fails the comparison. SEARCH_RECT has -1 for its x, which leaves that button without a rectangle
// in a touch layout.
constexpr std::string_view kConsole = "[CONSOLE]\nBKGND_RECT = 300, 250, 480, 160\n"
                                      "PREV_CHNL_RECT = 16, 8, 80, 64\nNEXT_CHNL_RECT = 112, 8, 80, 64\n"
                                      "SEARCH_RECT = -1, 8, 64, 64\n";

// Each read builds a fresh ini and a fresh layout, so two reads within a test share only the
// globals g_PubUI and g_AppConfig, which must be set before the read they are meant to affect.
class RadioLayout : public qv::LayoutTest {
protected:
    /// `radio` goes under [FMPLY]; `more` under [CONSOLE] until it names another section.
    static FMPLY_UI Read(std::string_view more, std::string_view radio = {})
    {
        // The order carries the meaning: the sections have no end mark, so `radio` must follow
        // kRadio directly and `more` must come last.
        const std::string text = std::string(kRadio) + std::string(radio) + std::string(kConsole) + std::string(more);
        CQV_Ini ini;
        LoadText(ini, text);
        FMPLY_UI ui;
        ui.Read(ini);
        return ui;
    }
};

TEST_F(RadioLayout, WhatJoinsTheConsoleCountsFromItsCornerAndTheRestFromTheClients)
{
    g_PubUI.COM.NO_TOUCH_PARAM[0] = 0;
    const FMPLY_UI apart = Read("[FREQUENCY]\nBKGND_RECT = 300, 0, 480, 240\nFREQ_RECT = 16, 50, 400, 80\n"
                                "UNIT_RECT = 420, 70, 40, 30\n"
                                "[CHNL_SHOWN]\nRECT = 1, 2, 30, 20\n[REGION]\nRECT = 5, 6, 30, 20\n");
    const POINT client = apart.CLIENT_RECT.TopLeft();
    // Apart from the console, the parts of the frequency panel count from the panel's own corner:
    // 300 + 16 = 316 across and 0 + 50 = 50 down.
    EXPECT_EQ(apart.FREQUENCY.FREQ_RECT, RECT::At({client.x + 316, client.y + 50}, SIZE{400, 80}));
    EXPECT_EQ(apart.FREQUENCY.UNIT_RECT, RECT::At({client.x + 720, client.y + 70}, SIZE{40, 30}));
    EXPECT_EQ(apart.CHNL_SHOWN.AREA, RECT::At({client.x + 1, client.y + 2}, SIZE{30, 20}));
    EXPECT_EQ(apart.STATE_ICON.STATE_ICON_RECT, RECT::At({client.x + 10, client.y + 20}, SIZE{100, 40}));
    EXPECT_EQ(apart.CONSOLE.VOLUME.VOLUME_BTN_POS, (POINT{-1, -1})) << "no volume button without its place";

    // The panel keeps its BKGND_RECT here, yet once joined its 300 no longer counts: FREQ_RECT
    // lands at the console's x + 16, not + 316.
    const FMPLY_UI joined = Read(
        "VOLUME_BTN_POS = 200, 90\nVOLUME_POS = 10, -100\n"
        "[FREQUENCY]\nADD_TO_CONSOLE = 1\nBKGND_RECT = 300, 0, 480, 240\nFREQ_RECT = 16, 50, 400, 80\n"
        "UNIT_RECT = 420, 70, 40, 30\n"
        "[CHNL_SHOWN]\nADD_TO_CONSOLE = 1\nRECT = 1, 2, 30, 20\n[REGION]\nADD_TO_CONSOLE = 1\nRECT = 5, 6, 30, 20\n",
        "STATE_ICON_FLAG = 1, 1, 0\n");
    const POINT console = joined.CONSOLE.BKGND_RECT.TopLeft();
    EXPECT_EQ(joined.FREQUENCY.FREQ_RECT, RECT::At({console.x + 16, console.y + 50}, SIZE{400, 80}));
    EXPECT_EQ(joined.FREQUENCY.UNIT_RECT, RECT::At({console.x + 420, console.y + 70}, SIZE{40, 30}));
    EXPECT_EQ(joined.CHNL_SHOWN.AREA, RECT::At({console.x + 1, console.y + 2}, SIZE{30, 20}));
    EXPECT_EQ(joined.REGION.AREA, RECT::At({console.x + 5, console.y + 6}, SIZE{30, 20}));
    EXPECT_EQ(joined.STATE_ICON.STATE_ICON_RECT, RECT::At({console.x + 10, console.y + 20}, SIZE{100, 40}));
    EXPECT_EQ(joined.CONSOLE.VOLUME.VOLUME_BTN_POS, (POINT{console.x + 200, console.y + 90}));
    // A negative y is a real offset here, placing the volume 100 above the console's top edge.
    EXPECT_EQ(joined.CONSOLE.VOLUME.VOLUME_POS, (POINT{console.x + 10, console.y - 100}));
}

TEST_F(RadioLayout, WithoutTouchTheButtonsTakeTheirXFromTheLayoutAndATouchScreenDropsTheStateIcon)
{
    // The values go to buttons by position: the second is the search button's, the seventh the
    // previous channel's and the eighth the next channel's.
    constexpr std::string_view kKeys = "NO_TOUCH_BTN_X = -2, 40, -1, -1, -1, -1, 0, 300\n";
    g_PubUI.COM.NO_TOUCH_PARAM[0] = 0;
    const FMPLY_UI touch = Read(kKeys);
    const POINT console = touch.CONSOLE.BKGND_RECT.TopLeft();
    EXPECT_EQ(touch.CONSOLE.BTN_RECT[FMPLY_BTN_PREV_CHANNEL].left, console.x + 16) << "read only without touch";
    EXPECT_TRUE(touch.CONSOLE.BTN_RECT[FMPLY_BTN_SEARCH].IsEmpty());

    g_PubUI.COM.NO_TOUCH_PARAM[0] = 1;
    g_AppConfig.SUPPORT_TOUCH = 0;
    const FMPLY_UI keys = Read(kKeys);
    EXPECT_EQ(keys.CONSOLE.BTN_RECT[FMPLY_BTN_PREV_CHANNEL].left, console.x) << "0 replaces 16";
    EXPECT_EQ(keys.CONSOLE.BTN_RECT[FMPLY_BTN_NEXT_CHANNEL].left, console.x + 300);
    // SEARCH_RECT's own x is still -1; the 40 from the list replaces it, so the button exists in
    // this layout.
    EXPECT_EQ(keys.CONSOLE.BTN_RECT[FMPLY_BTN_SEARCH].left, console.x + 40) << "a button left out gets a place";
    EXPECT_FALSE(keys.STATE_ICON.STATE_ICON_RECT.IsEmpty()) << "a device without touch keeps the state icon";

    g_AppConfig.SUPPORT_TOUCH = 1;
    // Only SUPPORT_TOUCH differs from the read before, so the icon's empty rectangle comes from
    // that setting and not from the text.
    EXPECT_TRUE(Read(kKeys).STATE_ICON.STATE_ICON_RECT.IsEmpty());
}

} // namespace
