/*
 * Tests the equaliser in two layers: first the conversion between gains and slider steps on plain
 * objects, then the whole dialog with the shipped layout and texts. A dialog test fills
 * g_AdoPlySetting, opens the dialog, works it by posted button messages or device keys and
 * compares texts, pixels or the settings afterwards. Posted messages are only queued, so each test
 * waits for the device to be idle or the dialog to be hidden before it looks at the result.
 */
#include "apppub/pub/app_config.h"
#include "apppub/pub/upgrade.h"
#include "apppub/testing/app_test.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/equaliser/eq_setting_dlg.h"
#include "audio/player/equaliser/eq_steps.h"
#include "audio/player/player_state.h"
#include "core/ini/ini.h"
#include "platform/kernel/module.h"
#include "platform/text/unicode.h"
#include "platform/window/input.h"
#include "platform/window/message.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

TEST(EqualiserSteps, GainsAndStepsMeetInTheMiddleAndStopAtTheEnds)
{
    // Twenty steps put the zero gain at step 10, so a step is the gain plus 10: 4 gives 14, while
    // -30 would give -20 and stops at 0.
    const EqSteps steps(20, {0, 0});
    const struct {
        LONG gain;
        DWORD step;
    } cases[] = {{4, 14}, {0, 10}, {-10, 0}, {15, 20}, {-30, 0}};
    for (const auto& [gain, step] : cases)
        EXPECT_EQ(steps.ToStep(gain), step) << gain;
    EXPECT_EQ(steps.ToGain(0), -10);
    EXPECT_EQ(steps.ToGain(20), 10);
    // Step 25 would be a gain of 15 and is held at 10.
    EXPECT_EQ(steps.ToGain(25), 10);
}

TEST(EqualiserSteps, TheCustomStyleIsPlayedWithinItsLimitsButKeptWhole)
{
    // The custom style, number 0, may be played from -6 to 6: of its bands 10 becomes 6, -10
    // becomes -6, and 3 stays.
    EqSteps steps(20, {6, -6});
    ADOPLY_SETTING setting;
    setting.EQ[0] = {10, -10, 3, 0, 0};
    setting.EQ[2] = {10, -10, 3, 0, 0};
    steps.Load(setting);
    EXPECT_THAT(steps.Gains(0).gains, ElementsAre(6, -6, 3, 0, 0));
    EXPECT_THAT(steps.Gains(2).gains, ElementsAre(10, -10, 3, 0, 0)) << "only the custom style is limited";

    // The index gives style and band, the value is a step and not a gain: 20 stands for 10, and 0
    // for -10.
    steps[0][0] = 20;
    steps[5][4] = 0;
    ADOPLY_SETTING saved;
    // Saved into a fresh record, so the values compared below come from Save. The custom bands
    // return as 10 and -10, not as the 6 and -6 that are played: the limits apply to Gains alone.
    steps.Save(saved, 5);
    EXPECT_EQ(saved.EQ_STYLE, 5u);
    EXPECT_THAT(saved.EQ[0], ElementsAre(10, -10, 3, 0, 0));
    EXPECT_EQ(saved.EQ[5][4], -10);
    EXPECT_EQ(saved.EQ[2], setting.EQ[2]);
}

} // namespace

namespace {

/// The dialog's own numbers for its buttons, as the skin's buttons post them.
constexpr UINT kDefaultButton = 0x8130 - 1;
// Defaults, OK and Cancel have consecutive numbers, 0x812F to 0x8131, and the tests derive the
// others from this one.
constexpr UINT kOkButton = 0x8130;

// SetUp leaves the settings alone, so a test calls KeepSettings before it makes its dialog.
class EqualiserDialog : public qv::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        g_hAdoPlyResDLL = CQV_Upgrade::LoadResLibrary(RES_DIR, u"Res_AudioPlayer.dll");
        ASSERT_NE(g_hAdoPlyResDLL, nullptr);
        CQV_Ini layout;
        ASSERT_TRUE(CQV_Upgrade::OpenUiIniFile(u"AdoPlyUI.ini", layout));
        AdoPly_ReadUI(layout, g_AdoPlyUI);
        ASSERT_TRUE(CQV_Upgrade::OpenLangIniFile(g_PubSetting.LANGUAGE_ID, u"AdoPlyLang.ini", g_AdoPlyLangIni));
    }

    /// Style 4 is chosen, and style 3 has bands of the user's own.
    static void KeepSettings()
    {
        // Cleared first, then given the defaults, and only then the user's values: in another
        // order the defaults would overwrite style 3's bands.
        g_AdoPlySetting = {};
        AdoPly_SetDefEqValue(&g_AdoPlySetting);
        g_AdoPlySetting.EQ_STYLE = 4;
        g_AdoPlySetting.EQ[3] = {1, 2, 3, 4, 5};
    }

    void TearDown() override
    {
        g_AdoPlyLangIni.Close();
        // The exchange empties the global handle before the library is freed, so no stale handle
        // is left for later code.
        FreeLibrary(std::exchange(g_hAdoPlyResDLL, nullptr));
    }
};

TEST_F(EqualiserDialog, OkKeepsTheStyleAndTheDefaultsCancelGivesBackWhatWasKept)
{
    constexpr UINT kCancelButton = kOkButton + 1;
    const std::string equaliser = qv::ToUtf8(g_AdoPlyLangIni.ReadText("ADO_EQ", "EQUALIZER"));
    // The field opened is what the dialog is made with; style and third are the style and the
    // bands of style 3 expected after it closes. An empty title is not checked.
    const struct {
        DWORD opened;
        std::string title;
        UINT button;
        DWORD style;
        EQ_BANDS third;
    } cases[] = {
        {3,
         equaliser + " - " + qv::ToUtf8(g_AdoPlyLangIni.ReadText("ADO_EQ", "STYLE_03")),
         kOkButton,
         3,
         {-1, 7, 6, -2, -2}},
        // The factory's style, as the defaults place the selector.
        {kAllEqStyles, equaliser, kOkButton, 0, {-1, 7, 6, -2, -2}},
        {3, "", kCancelButton, 4, {1, 2, 3, 4, 5}},
    };
    for (const auto& test : cases) {
        // Kept anew for each case, because OK overwrites the settings for the next one.
        KeepSettings();
        CQV_EQSettingDlg dialog(test.opened);
        // Forgotten before the dialog draws, or a title from the case before could satisfy the
        // check.
        device.ForgetTexts();
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(device.WaitIdle());
        if (!test.title.empty()) {
            EXPECT_THAT(device.Texts(), testing::Contains(test.title));
        }

        // Defaults is pressed first each time. OK then keeps the factory bands, whereas Cancel
        // must bring back 1 to 5 and style 4 although the defaults had already replaced them.
        PostMessage(dialog.GetSafeHwnd(), kDefaultButton, CTL_NOTIFY_CLICK);
        PostMessage(dialog.GetSafeHwnd(), test.button, CTL_NOTIFY_CLICK);
        ASSERT_TRUE(device.WaitUntil([&] { return !dialog.IsWindowVisible(); }));
        EXPECT_EQ(g_AdoPlySetting.EQ_STYLE, test.style) << test.opened;
        EXPECT_EQ(g_AdoPlySetting.EQ[3], test.third) << test.opened;
    }
}

TEST_F(EqualiserDialog, EachBarShowsTheGainThatItStandsAtAsItMoves)
{
    KeepSettings();
    // Builds a bar's text as the dialog draws it: the band's label, two spaces and the gain with
    // its sign.
    const auto band = [](int number, std::string_view gain) {
        return qv::ToUtf8(g_AdoPlyLangIni.ReadText("ADO_EQ", qv::Format("%d", number))) + "  " + std::string(gain);
    };
    CQV_EQSettingDlg dialog(3);
    device.ForgetTexts();
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(device.WaitIdle());
    const std::vector<std::string> texts = device.Texts();
    for (int number = 0; number < 5; ++number)
        EXPECT_THAT(texts, testing::Contains(band(number, qv::Format("+%d", number + 1))));
    // The first bar has the focus from the start and stands at +1, so two steps down lead over 0
    // to -1.
    for (const std::string_view key : {"down", "down"}) {
        device.Key(key);
        ASSERT_TRUE(device.WaitIdle());
    }
    EXPECT_TRUE(device.WaitText(band(0, "-1")));
    dialog.DestroyWindow();
}

TEST_F(EqualiserDialog, TheChosenStyleIsMarkedAsChosenWhileTheFocusStaysWithTheBars)
{
    KeepSettings();
    CQV_EQSettingDlg dialog(kAllEqStyles);
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(device.WaitIdle());
    // The tab of style 4 is the fifth of a row; a ring round it would be a second focus beside the first bar's.
    const auto& eq = g_AdoPlyUI.ADOEQSET;
    // EQ_BTN_GAP is the distance from one tab's start to the next, so style 4 lies four gaps from
    // the first.
    const RECT chosen = RECT::At(eq.EQ_BTN_POS, eq.EQ_BTN_SIZE).Offset(4 * eq.EQ_BTN_GAP.cx, 0);
    const int middle = (chosen.top + chosen.bottom) / 2;
    // The plain face, taken inside the edge at half height. A ring would colour the two outermost
    // points on either side differently; the mark is looked for near the lower edge instead.
    const COLORREF face = device.Pixel(chosen.left + 12, middle);
    for (const int x : {chosen.left, chosen.left + 1, chosen.right - 2, chosen.right - 1})
        EXPECT_EQ(device.Pixel(x, middle), face) << "at x " << x;
    EXPECT_NE(device.Pixel((chosen.left + chosen.right) / 2, chosen.bottom - 3), face) << "the chosen tab is marked";
    dialog.DestroyWindow();
}

TEST_F(EqualiserDialog, TheSideKeysWalkTheBandsByShortAndHeldPresses)
{
    // A short press is a key-up alone; a key held until its first repeat is one key-down before it.
    for (const int holdMs : {0, static_cast<int>(qv::platform::kKeyHoldDelayMs)}) {
        SCOPED_TRACE(holdMs);
        KeepSettings();
        // Taken before the dialog opens, so that the expected bands can be worked out from the
        // defaults.
        const EQ_BANDS kept = g_AdoPlySetting.EQ[kCustomEqStyle];
        CQV_EQSettingDlg dialog(kCustomEqStyle);
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(device.WaitIdle());
        // Band 2 up, band 4 down, back to band 1 and up; then past the last band on to defaults and OK.
        for (const std::string_view key : {"right", "up", "right", "right", "down", "left", "left", "left", "up",
                                           "right", "right", "right", "right", "right", "right", "ok"}) {
            device.Key(key, holdMs);
            ASSERT_TRUE(device.WaitIdle());
        }
        // Of the last six rights four lead from band 1 to band 5, the fifth to defaults and the
        // sixth to OK. Passing over defaults must not press it, or the changed bands would be
        // lost.
        ASSERT_TRUE(device.WaitUntil([&] { return !dialog.IsWindowVisible(); }));

        EQ_BANDS expected = kept;
        // The array counts from 0, so bands 1, 2 and 4 are the indexes 0, 1 and 3. One press moves
        // a band by one gain, also when the key is held until the delay.
        expected[0] += 1;
        expected[1] += 1;
        expected[3] -= 1;
        EXPECT_EQ(g_AdoPlySetting.EQ[kCustomEqStyle], expected);
    }
}

TEST_F(EqualiserDialog, WhereOnlyTheCustomStyleMayChangeThePresetsBarsStayPut)
{
    g_AppConfig.ADOPLY.ONLY_CHG_CUSTOM_EQ = 1;
    // DWORD{3} gives both values the same type, which the braced list needs.
    for (const DWORD style : {kCustomEqStyle, DWORD{3}}) {
        SCOPED_TRACE(style);
        KeepSettings();
        const LONG kept = g_AdoPlySetting.EQ[style][0];
        CQV_EQSettingDlg dialog(style);
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(device.WaitIdle());
        device.Key("up");
        ASSERT_TRUE(device.WaitIdle());
        PostMessage(dialog.GetSafeHwnd(), kOkButton, CTL_NOTIFY_CLICK);
        ASSERT_TRUE(device.WaitUntil([&] { return !dialog.IsWindowVisible(); }));
        // The same key raises the custom style's first band by one and leaves style 3's as it was.
        EXPECT_EQ(g_AdoPlySetting.EQ[style][0], style == kCustomEqStyle ? kept + 1 : kept);
    }
    g_AppConfig.ADOPLY.ONLY_CHG_CUSTOM_EQ = 0;
}

TEST_F(EqualiserDialog, WithoutSideKeysOrTouchTheStylesBeginAfterTheCustomOne)
{
    // The whole configuration is copied, so one assignment at the end puts both changed fields
    // back.
    const auto config = g_AppConfig;
    g_AppConfig.KEY_TRANS.NO_LEFTRIGHT_KEY = 1;
    g_AppConfig.SUPPORT_TOUCH = 0;
    KeepSettings();
    // The kept style is the very one that the selector no longer offers.
    g_AdoPlySetting.EQ_STYLE = kCustomEqStyle;
    CQV_EQSettingDlg dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(device.WaitIdle());
    const std::vector<std::string> texts = device.Texts();
    EXPECT_THAT(texts, testing::Not(testing::Contains(qv::ToUtf8(g_AdoPlyLangIni.ReadText("ADO_EQ", "STYLE_00")))));
    EXPECT_THAT(texts, testing::Contains(qv::ToUtf8(g_AdoPlyLangIni.ReadText("ADO_EQ", "STYLE_01"))));
    PostMessage(dialog.GetSafeHwnd(), kOkButton, CTL_NOTIFY_CLICK);
    ASSERT_TRUE(device.WaitUntil([&] { return !dialog.IsWindowVisible(); }));
    // Place and style number differ by one here: with the custom style left out, place 0 means
    // style 1, and OK has to store the style, not the place.
    EXPECT_EQ(g_AdoPlySetting.EQ_STYLE, 1u) << "the first place of the selector is style 1";
    g_AppConfig = config;
}

} // namespace
