// Where the keys of a soft keypad lie, and what they type. Coordinates are the keypad's own.
#pragma once

#include "apppub/text/input/input_method.h"
#include "core/ini/layout_types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct KeypadKey {
    RECT rect;
    /// Empty for a key of a matrix whose text is too short.
    std::u16string text;

    bool Is(KEYPAD_CODE code) const { return text.size() == 1 && text.front() == code; }
};

class KeyLayout {
public:
    /// The skin's layout for an input method.
    static KeyLayout Of(INPUT_METHOD method);

    /// Keys are numbered row by row, and each has a character of the text. False for keys that are empty or overlap.
    bool AddMatrixKey(const QV_MATRIX& matrix, std::u16string_view text);
    /// False for an empty rectangle.
    bool AddSingleKey(const QV_RECT& rect, std::u16string_view text);
    bool AddSingleKey(const QV_RECT& rect, KEYPAD_CODE code) { return AddSingleKey(rect, std::u16string(1, code)); }

    /// Matrices come first, with the gaps between their keys.
    std::optional<KeypadKey> KeyAt(POINT point) const;
    /// The rectangle is empty in a layout without one.
    KeypadKey ShiftKey() const;

private:
    struct Matrix {
        QV_MATRIX grid;
        std::u16string text;
    };

    std::vector<Matrix> m_matrices;
    std::vector<KeypadKey> m_singleKeys;
};

} // namespace qv
