/*
 * Turns the skin's INI file and the device's abilities into one ENGMODE_UI. EngMode_LoadUI
 * supplies the real screen size, feature check and board key lookup, and ReadLayout does the work
 * on whatever it is handed, so it does not touch the globals itself. The test list is filtered
 * twice: first by feature, then, once the key grids exist, by whether there are keys to test.
 * Colours also depend on order, because the look section adjusts the result colours read before
 * it.
 */
#include "servicemode/engmode_ui.h"

#include "apppub/frame/screen.h"
#include "apppub/pub/pub.h"

#include <algorithm>
#include <cmath>

// Each load empties and refills this object, so references to elements of its lists must not be
// kept across a load.
ENGMODE_UI g_EngModeUI;

// An id that is not named here counts as having no screen. The layout reader does not ask this
// function, so such an item can still be in the list.
ENGMODE_SCREEN EngMode_ScreenOf(BYTE item)
{
    switch (item) {
    case ENGMODE_ITEM_KEYPAD:
    case ENGMODE_ITEM_ALL_KEYS:
    case ENGMODE_ITEM_CHARGE:
    case ENGMODE_ITEM_CARD:
        return ENGMODE_SCREEN::Other;
    case ENGMODE_ITEM_COLOUR:
    case ENGMODE_ITEM_BRIGHTNESS:
    case ENGMODE_ITEM_CONTRAST:
    case ENGMODE_ITEM_PANEL_THIRD:
    case ENGMODE_ITEM_CALIBRATION:
    case ENGMODE_ITEM_TOUCH:
    case ENGMODE_ITEM_TOUCH_TURNED:
    case ENGMODE_ITEM_DRIVER_CALIBRATION:
    case ENGMODE_ITEM_DRIVER_CALIBRATION_TURNED:
        return ENGMODE_SCREEN::Screen;
    case ENGMODE_ITEM_FM_RECEIVE:
    case ENGMODE_ITEM_FM_TRANSMIT:
    case ENGMODE_ITEM_RECORDING:
        return ENGMODE_SCREEN::Audio;
    case ENGMODE_ITEM_SPEAKER:
    case ENGMODE_ITEM_EARPHONE:
        return ENGMODE_SCREEN::DataOut;
    case ENGMODE_ITEM_TVOUT:
        return ENGMODE_SCREEN::TvOut;
    default:
        return ENGMODE_SCREEN::None;
    }
}

namespace qv::engmode {
namespace {

/// The highest application key code that a board may map.
constexpr UINT kLastBoardKey = 69;
constexpr BYTE kEnoughPanelSteps = 2;
constexpr BYTE kEnoughOutputs = 2;

// The rectangle is taken as the file gives it, without a shift by the height of the frame.
RECT ReadRect(const IniSection& section, std::string_view key)
{
    QV_RECT rect;
    section.Read(key, rect);
    return rect.ToRect();
}

/// The test list keeps its place below the frame and on the screen.
RECT ReadListRect(const IniSection& section, SIZE screen, int top)
{
    QV_RECT rect;
    section.Read("ITEM_LIST_RECT", rect);
    // The shift comes before the limit on the height, which depends on the final y. With top 24, a
    // screen 240 high and a list at y 0 with height 240, y becomes 24 and the height 216.
    rect.y += top;
    rect.cx = std::min<LONG>(rect.cx, screen.cx - rect.x);
    rect.cy = std::min<LONG>(rect.cy, screen.cy - rect.y);
    return rect.ToRect();
}

// Removes the items for which the predicate is true; the rest keep the order of the layout.
void Drop(std::vector<BYTE>& items, const std::function<bool(BYTE)>& missing)
{
    std::erase_if(items, missing);
}

// Collects the keys in ascending order of their codes, which becomes their order in the grid. The
// search ends at kMostKeys even if codes are left.
std::vector<APP_KEY> BoardKeys(const std::function<int(APP_KEY)>& boardKey)
{
    constexpr std::size_t kMostKeys = 69;
    std::vector<APP_KEY> keys;
    for (UINT code = 0; code <= kLastBoardKey && keys.size() < kMostKeys; ++code) {
        const auto key = static_cast<APP_KEY>(code);
        // The power key switches the device off before any test could see it.
        if (key != APP_KEY_POWER && boardKey(key) != -1)
            keys.push_back(key);
    }
    return keys;
}

// Relative luminance from 0 for black to 1 for white. The channels are made linear before they are
// weighted, since sRGB values do not grow in step with light.
double Luminance(COLORREF colour)
{
    const auto linear = [](BYTE channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) + 0.0722 * linear(GetBValue(colour));
}

// The ratio runs from 1 for equal luminance to 21 for black on white, and the order of the
// arguments does not matter. The added 0.05 also keeps a black colour from causing a division by
// zero.
double Contrast(COLORREF a, COLORREF b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// 0 eighths gives `from` unchanged and 8 gives `to`. The division drops the fraction: from 0 to
// 255 at 3 eighths is 765 / 8 = 95.
COLORREF Mix(COLORREF from, COLORREF to, int eighths)
{
    const auto channel = [&](BYTE a, BYTE b) { return static_cast<BYTE>((a * (8 - eighths) + b * eighths) / 8); };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

} // namespace

// Tries 0 to 7 eighths of the text colour and takes the first mix that reaches the ratio, so a
// colour that already reads well comes back untouched. Blue (0, 0, 255) on black with white text
// starts at about 2.4 and passes at 3 eighths as (95, 95, 255), with about 4.6. If no mix passes,
// the plain text colour is returned, whatever its own contrast is.
COLORREF Legible(COLORREF colour, COLORREF ground, COLORREF text)
{
    constexpr double kReadable = 4.5;
    constexpr int kWhole = 8;
    for (int eighths = 0; eighths < kWhole; ++eighths)
        if (const COLORREF mixed = Mix(colour, text, eighths); Contrast(mixed, ground) >= kReadable)
            return mixed;
    return text;
}

namespace {

// Must run after the ITEM_CL colours are read, because it changes two of them in place. Without
// LIST_GROUND_CL they stay as the layout gave them.
void ReadLook(const IniSection& section, ENGMODE_UI& ui)
{
    auto& look = ui.LOOK;
    section.ReadColor("PAPER_CL", look.PAPER_CL);
    section.ReadColor("INK_CL", look.INK_CL);
    section.ReadColor("HINT_CL", look.HINT_CL);
    section.ReadColor("KEY_DOWN_CL", look.KEY_DOWN_CL);
    section.ReadColor("KEY_DOWN_INK_CL", look.KEY_DOWN_INK_CL);
    section.ReadColor("KEY_DONE_CL", look.KEY_DONE_CL);
    section.ReadColor("KEY_DONE_INK_CL", look.KEY_DONE_INK_CL);
    section.ReadColor("CHART_CL", look.CHART_CL);
    section.ReadColor("GRID_CL", look.GRID_CL);
    section.ReadColor("LABEL_CL", look.LABEL_CL);
    section.ReadColor("CURVE_CL", look.CURVE_CL);
    section.ReadColor("TOUCH_CL", look.TOUCH_CL);
    section.ReadColor("TOUCH_INK_CL", look.TOUCH_INK_CL);
    // A result's colour that reads faintly on the list's ground takes some of the text's.
    if (COLORREF ground = 0; section.ReadColor("LIST_GROUND_CL", ground)) {
        ui.ITEM_CL_PASS = Legible(ui.ITEM_CL_PASS, ground, ui.ITEM_CL_UK);
        ui.ITEM_CL_NG = Legible(ui.ITEM_CL_NG, ground, ui.ITEM_CL_UK);
    }
}

} // namespace

// Items that need nothing special fall to the default and count as present, and so does an id
// unknown here. A new test that depends on hardware or a program therefore needs its own case.
bool DeviceHasFeature(BYTE item)
{
    const auto installed = [](APP_ID app) { return CQV_Pub::AppIsInstalled(app); };
    switch (item) {
    case ENGMODE_ITEM_BRIGHTNESS:
    case ENGMODE_ITEM_CONTRAST:
    case ENGMODE_ITEM_PANEL_THIRD:
        // The three panel items have consecutive ids in the order of the array: brightness 11
        // reads element 0, contrast 12 element 1 and the third 13 element 2. Renumbering them
        // would break the index.
        return g_AppConfig.LCD_MAX_VAL[item - ENGMODE_ITEM_BRIGHTNESS] >= kEnoughPanelSteps;
    case ENGMODE_ITEM_CALIBRATION:
    case ENGMODE_ITEM_TOUCH:
    case ENGMODE_ITEM_TOUCH_TURNED:
    case ENGMODE_ITEM_DRIVER_CALIBRATION:
    case ENGMODE_ITEM_DRIVER_CALIBRATION_TURNED:
        return g_AppConfig.SUPPORT_TOUCH != 0;
    case ENGMODE_ITEM_FM_RECEIVE:
        return installed(APP_ID_FMPLY);
    case ENGMODE_ITEM_FM_TRANSMIT:
        return g_AppConfig.FMPLY.HAS_FM_TRANSFER != 0;
    case ENGMODE_ITEM_RECORDING:
        return installed(APP_ID_ADOREC);
    case ENGMODE_ITEM_FLASH_LIGHT:
        return g_AppConfig.CAMERA.FLASH_LIGHT_FLAG[FLASH_LIGHT_FLAG_PRESENT] != 0;
    case ENGMODE_ITEM_TVOUT:
        return g_AppConfig.TVOUT_TYPE_NUM >= kEnoughOutputs;
    case ENGMODE_ITEM_CAMERA:
        return installed(APP_ID_CAMERA);
    case ENGMODE_ITEM_AVIN:
        return installed(APP_ID_AVIN);
    case ENGMODE_ITEM_DTV_FIRST:
    case ENGMODE_ITEM_DTV_SECOND:
        return installed(APP_ID_DTVPLY);
    default:
        return true;
    }
}

// KEY_GAP is the distance from one cell's start to the next, not the space between them. With 4
// columns, a gap of 60 and keys 50 wide, the grid is 3 * 60 + 50 = 230 wide and starts at 45 on a
// screen of 320.
ENGMODE_KEY_GRID LayOutKeys(std::vector<APP_KEY> keys, const ENGMODE_UI& ui, int screenWidth)
{
    const auto& pad = ui.KEYPAD;
    // This guard keeps the divisions below from dividing by zero for callers that did not go
    // through ReadLayout.
    const int columns = std::max<int>(pad.KEY_COL_NUM, 1);
    const LONG width = (columns - 1) * pad.KEY_GAP.cx + pad.KEY_SIZE.cx;
    // Unsigned and halved, as the layouts of the old boards count on.
    const LONG left = static_cast<LONG>(static_cast<DWORD>(screenWidth - width) >> 1);
    const LONG top = static_cast<LONG>(pad.KEY_TOP);

    ENGMODE_KEY_GRID grid;
    for (std::size_t n = 0; n < keys.size(); ++n) {
        const LONG column = static_cast<LONG>(n % columns);
        const LONG row = static_cast<LONG>(n / columns);
        grid.cells.push_back(
            RECT::At(left + column * pad.KEY_GAP.cx, top + row * pad.KEY_GAP.cy, pad.KEY_SIZE.cx, pad.KEY_SIZE.cy));
    }
    // Rounded up, so that a partly filled last row counts: 10 keys in 4 columns make 3 rows, and
    // the status line starts three gaps below the top. Without keys it starts at the top itself.
    const LONG rows = static_cast<LONG>((keys.size() + columns - 1) / columns);
    grid.status = RECT::At(left, top + rows * pad.KEY_GAP.cy, width, pad.KEY_SIZE.cy);
    // The keys are moved only now, because the loop and the row count above still need their
    // number.
    grid.keys = std::move(keys);
    return grid;
}

void ReadLayout(const CQV_Ini& ini, ENGMODE_UI& ui, SIZE screen, int top, const FeatureCheck& hasFeature,
                const std::function<int(APP_KEY)>& boardKey)
{
    // Starts from the defaults, so that nothing of an earlier layout remains where the new file
    // lacks a key.
    ui = {};
    const IniSection main = ini.Section("ENGMODE");
    WORD count = 0;
    main.Read("TEST_ITEM_NUM", count);
    // The list first gets room for the stated count, at most kEngModeItemCount, and is then cut to
    // the number of values that were read. A count of 50 gives 44 places; if the line holds 30
    // ids, 30 remain.
    ui.TEST_ITEM_LIST.resize(std::min<std::size_t>(count, kEngModeItemCount));
    ui.TEST_ITEM_LIST.resize(main.Read("TEST_ITEM_LIST", std::span(ui.TEST_ITEM_LIST)));
    Drop(ui.TEST_ITEM_LIST, [&](BYTE item) { return !hasFeature(item); });

    main.ReadList("ICONBAR_ICON_LIST", ui.ICONBAR_ICON_LIST);
    // Reads one flag for each listed icon; the flags beyond them stay 0.
    if (const auto icons = ListValues(ui.ICONBAR_ICON_LIST); !icons.empty())
        main.Read("ICONBAR_ICON_ATLEFT", std::span(ui.ICONBAR_ICON_ATLEFT).first(icons.size()));
    ui.ITEM_LIST_RECT = ReadListRect(main, screen, top);
    main.Read("ITEM_LIST_COLUMN", ui.ITEM_LIST_COLUMN);
    main.ReadColor("ITEM_CL_UK", ui.ITEM_CL_UK);
    main.ReadColor("ITEM_CL_PASS", ui.ITEM_CL_PASS);
    main.ReadColor("ITEM_CL_NG", ui.ITEM_CL_NG);
    // The optional stays empty when the key is missing, which keeps "not given" apart from black,
    // whose value is 0.
    if (COLORREF off = 0; main.ReadColor("ITEM_CL_NO_TEST", off))
        ui.ITEM_CL_NO_TEST = off;
    main.Read("RES_BTN_POS", ui.RES_BTN_POS);
    main.Read("RES_BTN_SIZE", ui.RES_BTN_SIZE);
    ui.RES_BTN_POS.y += top;
    // Buttons that would cross the bottom edge move up until they end on it: y 224 with height 30
    // on a screen 240 high becomes 210.
    if (ui.RES_BTN_POS.y + ui.RES_BTN_SIZE.cy > screen.cy)
        ui.RES_BTN_POS.y = screen.cy - ui.RES_BTN_SIZE.cy;
    main.Read("RES_BTN_XGAP", ui.RES_BTN_XGAP);
    ui.MESSAGE_RECT = ReadRect(main, "MESSAGE_RECT");
    ui.FM_LIST_RECT = ReadRect(main, "FM_LIST_RECT");
    if (COLORREF edge = 0; main.ReadColor("PAPER_EDGE_CL", edge))
        ui.PAPER_EDGE_CL = edge;

    ReadLook(ini.Section("LOOK").Optional(), ui);

    const IniSection pad = ini.Section("KEYPAD");
    auto& keypad = ui.KEYPAD;
    pad.Read("KEY_TOP", keypad.KEY_TOP);
    pad.Read("KEY_SIZE", keypad.KEY_SIZE);
    pad.Read("KEY_GAP", keypad.KEY_GAP);
    pad.Read("KEY_COL_NUM", keypad.KEY_COL_NUM);
    keypad.KEY_COL_NUM = std::max<WORD>(keypad.KEY_COL_NUM, 1);
    pad.Read("FONT_SIZE", keypad.FONT_SIZE);
    // A key size without width or height leaves both grids empty, and the second filter below then
    // removes both key tests.
    if (keypad.KEY_SIZE.cx != 0 && keypad.KEY_SIZE.cy != 0) {
        pad.ReadList("INFRARED_ONLY_KEY", keypad.INFRARED_ONLY_KEY);
        std::vector<APP_KEY> all = BoardKeys(boardKey);
        std::vector<APP_KEY> keypadOnly = all;
        const auto remoteOnly = ListValues(keypad.INFRARED_ONLY_KEY);
        std::erase_if(keypadOnly, [&](APP_KEY key) { return std::ranges::count(remoteOnly, key) != 0; });
        ui.fullKeys = LayOutKeys(std::move(all), ui, screen.cx);
        ui.keypadKeys = LayOutKeys(std::move(keypadOnly), ui, screen.cx);
    }
    // Without remote-only keys both grids would hold the same keys, so the test of all keys is
    // left out as a repeat of the keypad test.
    const bool namesRemoteKeys = !ListValues(keypad.INFRARED_ONLY_KEY).empty();
    Drop(ui.TEST_ITEM_LIST, [&](BYTE item) {
        return (item == ENGMODE_ITEM_KEYPAD && ui.keypadKeys.empty())
               || (item == ENGMODE_ITEM_ALL_KEYS && (ui.fullKeys.empty() || !namesRemoteKeys));
    });

    const IniSection lcd = ini.Section("LCD");
    lcd.Read("DELAY", ui.LCD.DELAY);
    ui.LCD.CUR_POS_H_RECT = ReadRect(lcd, "CUR_POS_H_RECT");
    ui.LCD.CUR_POS_V_RECT = ReadRect(lcd, "CUR_POS_V_RECT");

    const IniSection charge = ini.Section("CHARGE");
    ui.CHARGE.TEXT_RECT = ReadRect(charge, "TEXT_RECT");
    ui.CHARGE.GRAPH_RECT = ReadRect(charge, "GRAPH_RECT");
    charge.Read("COORDINATE_OFFSET", ui.CHARGE.COORDINATE_OFFSET);
    charge.Read("TIME_PARAM", ui.CHARGE.TIME_PARAM);
}

} // namespace qv::engmode

void EngMode_LoadUI(const CQV_Ini& ini)
{
    // g_PubUI and g_AppConfig must be filled before this point, since the screen size and the
    // feature check come from them.
    const int top = qv::ContentTop(qv::StandardFrameType());
    qv::engmode::ReadLayout(ini, g_EngModeUI, g_PubUI.LCD.SIZE, top, qv::engmode::DeviceHasFeature,
                            [](APP_KEY key) { return CQV_Pub::GetBoardKeyID(key); });
}
