/*
 * Reads the calculator's layout and works out each key's place and neighbours from the number of
 * columns. Both take a key's value as row times columns plus column, so BTN_COUNT has to be filled
 * before they are called.
 */
#include "tools/calculator/calculator_ui.h"

#include "tools/calculator/calculator_oper.h"

void CALCULATOR_UI::Read(const CQV_Ini& ini)
{
    const auto calculator = ini.Section("CALCULATOR");
    ReadHead(calculator);
    RESULT_BKGND_RECT = ReadRect(calculator, "RESULT_BKGND_RECT");
    MS_FLAG_RECT = ReadRect(calculator, "MS_FLAG_RECT");
    calculator.Read("MS_FLAG_TXT_PARAM", MS_FLAG_TXT_PARAM);
    RESULT_TXT_RECT = ReadRect(calculator, "RESULT_TXT_RECT");
    calculator.Read("RESULT_TXT_PARAM", RESULT_TXT_PARAM);
    calculator.Read("NUMBTN_TXT_PARAM", NUMBTN_TXT_PARAM);
    calculator.Read("OPEBTN_TXT_PARAM", OPEBTN_TXT_PARAM);
    BTN_POS = ReadPos(calculator, "BTN_POS");
    calculator.Read("BTN_SIZE", BTN_SIZE);
    calculator.Read("BTN_GAP", BTN_GAP);
    // Columns() is a divisor in KeyRect() and IsNumberKey(), so it must not be 0.
    calculator.Read("BTN_COUNT", BTN_COUNT, Clamp{1, CALCU_KEY_COUNT});
    calculator.Read("GROUP_XGAP", GROUP_XGAP);
    calculator.Read("GROUP_HRCOUNT", GROUP_HRCOUNT);
}

RECT CALCULATOR_UI::KeyRect(int key) const
{
    // Right of the number group, GROUP_XGAP takes the place of one normal gap.
    const POINT offset{key % Columns() * (BTN_SIZE.cx + BTN_GAP.cx) + (IsNumberKey(key) ? 0 : GROUP_XGAP - BTN_GAP.cx),
                       key / Columns() * (BTN_SIZE.cy + BTN_GAP.cy)};
    return RECT::At(BTN_POS + offset, BTN_SIZE);
}

int CALCULATOR_UI::Neighbour(int key, WPARAM direction) const
{
    constexpr int kLast = CALCU_KEY_COUNT - 1;
    const bool forward = direction == APP_KEY_DOWN || direction == APP_KEY_RIGHT;
    if (key == (forward ? kLast : 0))
        return kLast - key;

    const int step = direction == APP_KEY_UP || direction == APP_KEY_DOWN ? Columns() : 1;
    // With 6 columns, up from 2 gives -4 and so 19, the bottom of the column to the left; down
    // from 18 gives 24 and so 1.
    const int next = forward ? key + step : key - step;
    // Past an end, on into the neighbouring column.
    return next > kLast ? next - kLast : next < 0 ? next + kLast : next;
}
