// One entry of the dictionary on the whole screen, with buttons for the words before and after it.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_EDict;

class CQV_DictExpDlg {
public:
    static int DictExpByWord(std::u16string_view word, HWND parent = 0);
    static int DictExpByID(CQV_EDict* dict, DWORD number, HWND parent = 0);
};
