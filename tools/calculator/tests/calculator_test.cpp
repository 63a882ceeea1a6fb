/*
 * Checks the calculator at three depths: the engine alone through sequences of keys, the whole
 * program on a simulated device, and the layout's geometry with numbers set by hand. For the
 * first, After() takes the dialog's place, collecting the complaints and converting the display
 * text for the comparison.
 */
#include "tools/calculator/calculator_oper.h"
#include "tools/calculator/calculator_ui.h"

#include "host/simulator/fixture/device.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace {

/// One character for each key, in the order of CALCU_KEY: E is CE, S, R and M store, recall and clear the memory.
constexpr std::string_view kKeys = "789+EC456-S<123*RQ0.~/M=";

/// The display after the keys, behind the complaints on the way.
std::string After(std::string_view keys)
{
    std::string complaints;
    // The engine gets no window handle here; the text is read directly instead of on the posted
    // message.
    CQV_CalculatorOper engine([&](std::string_view key) { complaints += std::string(key) + ' '; });
    // The position in kKeys is the CALCU_KEY value, so a character missing there would give no
    // valid key.
    for (const char key : keys)
        engine.KeyManages(static_cast<CALCU_KEY>(kKeys.find(key)));
    return complaints + qv::ToUtf8(DetecAndConvert(engine.ReturnCalCuResult()));
}

} // namespace

TEST(Calculator, KeySequencesGiveTheirResults)
{
    // The first "=" gives about 1e30 and each further one adds fifteen powers of ten, so 13 reach
    // about 1e210. That is past the engine's limit of 1e200, and one more is refused.
    const std::string huge = "999999999999999*999999999999999" + std::string(13, '=');
    const std::pair<std::string, std::string_view> cases[] = {
        // Arithmetic, from left to right
        {"2+3*4=", "20."},
        {"2+3*4==", "80."},
        {"5=", "5."},
        {"5*=", "0."},
        {"8+-3=", "5."},
        {"1/3=", "0.333333333333333"},
        {"2*.5=", "1."},
        {".1+.2=", "0.3"},
        {"2+3=7+1=", "8."},
        {"5~*0=", "0."},
        {"9+7Q", "4."},
        {"6-2~=", "8."},
        {"1/100000=", "0.00001"},
        {"1000000000*1000000000=", "1.e+18"},
        // Typing
        {"0.00", "0.00"},
        {"007", "7."},
        {"1.2.3", "1.23"},
        {"1234567890123456", "123456789012345."},
        {"123<", "12."},
        {"5~<", "0."},
        {"2+3=<", "5."},
        {"12E<", "0."},
        {"16<Q", "1."},
        {"7+5E2=", "9."},
        {"12.<34", "134."},
        {"12.<~3", "-13."},
        {"1.5E23", "23."},
        // Memory
        {"4S9+R=", "13."},
        {"4S9+R*2=", "26."},
        {"4SMR", "0."},
        {"9S1RQ", "3."},
        // What cannot be computed
        {"7S7/0=R", "DIV_INFOR 0."},
        {"4~Q", "SQRT_INFOR -4."},
        {huge, "9.99999999999986e+209"},
        {huge + '=', "OVERFLOW_INFOR 9.99999999999986e+209"},
        {huge.substr(0, huge.size() - 1) + "S*R=", "OVERFLOW_INFOR 9.99999999999987e+194"},
    };
    for (const auto& [keys, shown] : cases)
        EXPECT_EQ(After(keys), shown) << keys;
}

TEST(Calculator, WorksByTouchAndKeysAndRestoresItsDamagedFiles)
{
    // The device must not start yet, since the damaged files have to be in place before the
    // program reads them.
    qv::Device device({.boot = "\\HideNand\\Sys\\App\\ToolBox\\QV_Calculator.exe", .start = false});
    device.Put("HideNand/Sys/UI/Dark/TbCalculatorUI.ini", "[CALCULATOR]\n");
    device.Put("HideNand/Sys/Language/English/TbCalculatorLang.ini", "garbage");
    device.Start();
    ASSERT_TRUE(device.WaitText("Calculator"));
    ASSERT_TRUE(device.WaitIdle());

    device.Tap(80, 208);                         // 7
    device.Tap(470, 352);                        // times
    // The touch left the focus on the times key: up leads to minus, and left from there to 6.
    for (const char* key : {"up", "left", "ok"}) // 6
        device.Key(key);
    device.Tap(720, 424); // equals
    EXPECT_TRUE(device.WaitText("42."));

    // Divided by zero: the box alone shows a focus, and after it the display starts again from 0.
    const auto equalsRinged = [&] { return device.WaitIdle() && device.Pixel(661, 440) != device.Pixel(537, 440); };
    // The lambda compares matching spots on "=" and on the key to its left, 124 pixels away, so a
    // difference shows that "=" has the focus.
    ASSERT_TRUE(equalsRinged());
    device.Tap(470, 424); // divided by
    device.Tap(80, 424);  // 0
    device.Tap(720, 424);
    ASSERT_TRUE(device.WaitText("Cannot divide by zero."));
    EXPECT_FALSE(equalsRinged());
    // A "0." was already shown when 0 was typed; forgetting it makes the wait below prove a new
    // one.
    device.ForgetTexts();
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("0."));
    EXPECT_TRUE(equalsRinged());

    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CalculatorApp"));
}

TEST(Calculator, TheFocusWalksTheGridAndWrapsIntoTheNextColumn)
{
    CALCULATOR_UI ui;
    ui.BTN_COUNT = {6, 4};
    ui.GROUP_HRCOUNT = 3;
    ui.BTN_POS = {10, 100};
    ui.BTN_SIZE = {50, 40};
    ui.BTN_GAP = {4, 6};
    ui.GROUP_XGAP = 20;
    const std::tuple<int, WPARAM, int> steps[] = {
        {23, APP_KEY_RIGHT, 0}, {0, APP_KEY_LEFT, 23}, {5, APP_KEY_RIGHT, 6},
        {0, APP_KEY_UP, 23},    {2, APP_KEY_UP, 19},   {7, APP_KEY_UP, 1},
        {23, APP_KEY_DOWN, 0},  {18, APP_KEY_DOWN, 1}, {7, APP_KEY_DOWN, 13},
    };
    for (const auto& [from, key, to] : steps)
        EXPECT_EQ(ui.Neighbour(from, key), to) << from << " " << key;

    // The operators lie a group's gap away from the numbers.
    EXPECT_EQ(ui.KeyRect(CALCU_KEY_9), (RECT{118, 100, 168, 140}));
    // Three steps give 10+3*(50+4)=172, and the group gap of 20 replaces a normal 4, which adds
    // 16.
    EXPECT_EQ(ui.KeyRect(CALCU_KEY_ADD), (RECT{188, 100, 238, 140}));
    // Key 23 lies in column 5 and row 3: 10+5*54+16=296 across and 100+3*46=238 down.
    EXPECT_EQ(ui.KeyRect(CALCU_KEY_EQUAL), (RECT{296, 238, 346, 278}));
    EXPECT_TRUE(ui.IsNumberKey(CALCU_KEY_POINT));
    EXPECT_FALSE(ui.IsNumberKey(CALCU_KEY_MC));
}
