// The service mode's layout, read once from TbEngModeUI.ini, and the list of tests that this device
// can run. Every dialog of the service mode reads it.
#pragma once

#include "apppub/pub/app_config.h"
#include "core/ini/ini.h"
#include "core/state/app_key.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

/// The test items, by the ids that the layout lists them with.
enum ENGMODE_ITEM : BYTE {
    ENGMODE_ITEM_KEYPAD = 0,
    ENGMODE_ITEM_ALL_KEYS = 1,
    ENGMODE_ITEM_CHARGE = 2,
    ENGMODE_ITEM_CARD = 3,
    ENGMODE_ITEM_COLOUR = 10,
    ENGMODE_ITEM_BRIGHTNESS = 11,
    ENGMODE_ITEM_CONTRAST = 12,
    ENGMODE_ITEM_PANEL_THIRD = 13,
    ENGMODE_ITEM_CALIBRATION = 15,
    ENGMODE_ITEM_TOUCH = 16,
    ENGMODE_ITEM_TOUCH_TURNED = 17,
    ENGMODE_ITEM_DRIVER_CALIBRATION = 18,
    ENGMODE_ITEM_DRIVER_CALIBRATION_TURNED = 19,
    ENGMODE_ITEM_FM_RECEIVE = 22,
    ENGMODE_ITEM_FM_TRANSMIT = 23,
    ENGMODE_ITEM_RECORDING = 24,
    ENGMODE_ITEM_SPEAKER = 27,
    ENGMODE_ITEM_EARPHONE = 28,
    ENGMODE_ITEM_FLASH_LIGHT = 29,
    ENGMODE_ITEM_TVOUT = 35,
    ENGMODE_ITEM_CAMERA = 36,
    ENGMODE_ITEM_AVIN = 37,
    ENGMODE_ITEM_DTV_FIRST = 41,
    ENGMODE_ITEM_DTV_SECOND = 42,
};

/// One more than the highest id; also the longest list.
inline constexpr std::size_t kEngModeItemCount = 44;

/// The screen that runs a test item. The flash light, the camera, the AV input and the digital TV are
/// listed where the device has them, but no screen tests them: their rows are shown disabled.
enum class ENGMODE_SCREEN { None, Other, Screen, Audio, DataOut, TvOut };
ENGMODE_SCREEN EngMode_ScreenOf(BYTE item);

/// The keys of one key test, each with its cell, and the line below them that says what was pressed.
struct ENGMODE_KEY_GRID {
    std::vector<APP_KEY> keys;
    std::vector<RECT> cells;
    RECT status{};

    bool empty() const { return keys.empty(); }
};

struct ENGMODE_UI {
    std::vector<BYTE> TEST_ITEM_LIST;
    qv::CountedList<BYTE, 4> ICONBAR_ICON_LIST{};
    std::array<BYTE, 4> ICONBAR_ICON_ATLEFT{};
    RECT ITEM_LIST_RECT{};
    WORD ITEM_LIST_COLUMN = 0;
    COLORREF ITEM_CL_UK = 0;
    COLORREF ITEM_CL_PASS = 0;
    COLORREF ITEM_CL_NG = 0;
    /// A row whose item has no test; ITEM_CL_UK when the layout gives none.
    std::optional<COLORREF> ITEM_CL_NO_TEST;
    POINT RES_BTN_POS{};
    SIZE RES_BTN_SIZE{};
    WORD RES_BTN_XGAP = 0;
    RECT MESSAGE_RECT{};
    RECT FM_LIST_RECT{};
    /// Drawn around the white boxes of the test screens, so that a pale page shows where they end.
    std::optional<COLORREF> PAPER_EDGE_CL;

    /// The colours of the test screens' own panels, so that they sit in the skin. A layout without them
    /// gets white panels with dark ink; the colour test keeps its own colours.
    struct {
        COLORREF PAPER_CL = RGB(255, 255, 255); ///< message boxes, key cells, the key status line
        COLORREF INK_CL = RGB(8, 8, 8);
        COLORREF HINT_CL = RGB(8, 8, 8); ///< what a test asks of the tester, under its panels
        COLORREF KEY_DOWN_CL = RGB(255, 0, 0);
        COLORREF KEY_DOWN_INK_CL = RGB(255, 255, 255);
        COLORREF KEY_DONE_CL = RGB(0, 0, 255);
        COLORREF KEY_DONE_INK_CL = RGB(255, 255, 255);
        COLORREF CHART_CL = RGB(255, 255, 255); ///< the charge screen's ground
        COLORREF GRID_CL = RGB(0, 255, 0);
        COLORREF LABEL_CL = RGB(0, 255, 0);
        COLORREF CURVE_CL = RGB(8, 8, 8);
        COLORREF TOUCH_CL = RGB(255, 255, 255); ///< the touch page, on which every touch leaves a dot
        COLORREF TOUCH_INK_CL = RGB(8, 8, 8);
    } LOOK;

    struct {
        DWORD KEY_TOP = 0;
        SIZE KEY_SIZE{};
        SIZE KEY_GAP{};
        WORD KEY_COL_NUM = 0;
        BYTE FONT_SIZE = 0;
        qv::CountedList<BYTE, 71> INFRARED_ONLY_KEY{};
    } KEYPAD;
    /// Every key of the board, and the same without those that only the remote control has.
    ENGMODE_KEY_GRID fullKeys;
    ENGMODE_KEY_GRID keypadKeys;

    struct {
        DWORD DELAY = 0;
        RECT CUR_POS_H_RECT{};
        RECT CUR_POS_V_RECT{};
    } LCD;

    /// The elements of CHARGE.TIME_PARAM: seconds per step of the time axis, the most steps, and the
    /// divisions of the axis.
    static constexpr std::size_t kSecondsPerStep = 0, kMostSteps = 1, kAxisDivisions = 2;
    struct {
        RECT TEXT_RECT{};
        RECT GRAPH_RECT{};
        SIZE COORDINATE_OFFSET{};
        std::array<WORD, 3> TIME_PARAM{}; ///< by kSecondsPerStep, kMostSteps, kAxisDivisions
    } CHARGE;

    const ENGMODE_KEY_GRID& KeysOf(BYTE item) const { return item == ENGMODE_ITEM_ALL_KEYS ? fullKeys : keypadKeys; }
};

extern ENGMODE_UI g_EngModeUI;

namespace qv::engmode {

/// Whether this device has what a test item needs.
using FeatureCheck = std::function<bool(BYTE item)>;

/// The device's own answer, from its configuration and the installed programs.
bool DeviceHasFeature(BYTE item);

/// Reads the file into the layout. The board's keys come from `boardKey` (-1 for none); `screen` is the
/// LCD's size and `top` where the content of a screen begins.
void ReadLayout(const CQV_Ini& ini, ENGMODE_UI& ui, SIZE screen, int top, const FeatureCheck& hasFeature,
                const std::function<int(APP_KEY)>& boardKey);

/// The colour, or as little of the text's mixed into it as makes it read on the ground.
COLORREF Legible(COLORREF colour, COLORREF ground, COLORREF text);

/// Lays the keys out in a grid of KEY_COL_NUM columns, centred across the screen.
ENGMODE_KEY_GRID LayOutKeys(std::vector<APP_KEY> keys, const ENGMODE_UI& ui, int screenWidth);

} // namespace qv::engmode

/// Fills g_EngModeUI from TbEngModeUI.ini of the current skin.
void EngMode_LoadUI(const CQV_Ini& ini);
