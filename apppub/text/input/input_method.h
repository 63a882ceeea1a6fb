// The ways of typing, and the keys of the soft keypad that stand for no character.
#pragma once

#include "platform/types.h"

enum INPUT_METHOD : UINT { INPUT_METHOD_ENGLISH, INPUT_METHOD_PINYIN, INPUT_METHOD_SYMBOL, INPUT_METHOD_NUM };

/// Such a key has its code as its text.
enum KEYPAD_CODE : WCHAR {
    KEYPAD_BACKSPACE = 8,
    KEYPAD_RETURN = 13,
    KEYPAD_CHANGE = 0xFFF9, ///< to the next input method
    KEYPAD_SHIFT = 0xFFFA,
    KEYPAD_DELETE = 0xFFFB,
    KEYPAD_INSERT = 0xFFFC,
};
