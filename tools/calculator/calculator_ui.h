// The calculator's layout, from TbCalculatorUI.ini.
#pragma once

#include "skeleton/main_dialog.h"

struct CALCULATOR_UI : PROGRAM_UI {
    RECT RESULT_BKGND_RECT;
    RECT MS_FLAG_RECT;
    QV_TXT_PARAM MS_FLAG_TXT_PARAM;
    RECT RESULT_TXT_RECT;
    QV_TXT_PARAM RESULT_TXT_PARAM;
    QV_TXT_PARAM NUMBTN_TXT_PARAM;
    QV_TXT_PARAM OPEBTN_TXT_PARAM;
    QV_POS BTN_POS;
    QV_SIZE BTN_SIZE;
    QV_SIZE BTN_GAP;
    /// The elements of BTN_COUNT: the columns and the rows of keys.
    static constexpr std::size_t kColumns = 0, kRows = 1;
    std::array<WORD, 2> BTN_COUNT{};
    WORD GROUP_XGAP = 0;
    WORD GROUP_HRCOUNT = 0; ///< the columns of the number group

    void Read(const CQV_Ini& ini);

    bool IsNumberKey(int key) const { return key % Columns() < GROUP_HRCOUNT; }
    RECT KeyRect(int key) const;
    /// Where a direction key leads. Up and down run through the columns, left and right through the rows.
    int Neighbour(int key, WPARAM direction) const;

private:
    int Columns() const { return BTN_COUNT[kColumns]; }
};
