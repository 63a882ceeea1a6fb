// The rules of number entry, without a screen.
//
// With a range, the text has a fixed shape: the range is the lowest text followed by the highest
// ("00:0029:59"), each place holds a digit between the two, and places where they agree on a sign
// are separators. Without one it is a plain number that grows at its end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

class NumberField {
public:
    /// False, changing nothing, for a range that is not two texts of one shape with a digit to edit.
    bool SetRange(std::u16string_view range);
    void SetMaxLength(std::size_t length) { m_maxLength = length; }
    /// Takes a text, bringing it into the field's shape. A plain number is replaced by the first digit typed.
    void SetText(std::u16string_view text);
    /// Like SetText, in the middle of typing.
    void Correct(std::u16string_view text);
    /// Goes to the digit at that place, or the nearest after it. False without a range.
    bool SetCursor(std::size_t place);

    const std::u16string& Text() const { return m_text; }
    std::size_t Cursor() const { return m_cursor; }
    bool HasRange() const { return !m_lowest.empty(); }
    bool IsSelected() const { return m_selected; }
    bool IsAtLastDigit() const;
    /// A decimal number is written without the zeros before the first digit of its whole part, as other
    /// numbers are ("88.1", never "088.1"); the place stays in the text. Times and dates keep their zeros.
    bool IsLeadingZero(std::size_t place) const;
    /// The text as it is written: without its leading zeros.
    std::u16string Written() const;

    bool Accepts(int digit) const;
    void Type(int digit);
    void Backspace();
    /// With a range, to the next or previous digit. Without, adds a zero or takes a digit off.
    void MoveCursor(int direction);
    /// Counts the digit under the cursor up or down, wrapping round; with `carry`, into the one before.
    /// A plain number is counted as a whole, down to `least`.
    void Count(int direction, bool carry = false, int least = 0);

private:
    bool IsEditable(std::size_t place) const { return m_lowest[place] != m_highest[place]; }
    /// The editable place next to `place`, or npos.
    std::size_t Neighbour(std::size_t place, int direction) const;
    void CountWhole(int direction, int least);

    std::u16string m_lowest;
    std::u16string m_highest;
    std::u16string m_text;
    std::size_t m_maxLength = 0;
    std::size_t m_cursor = 0;
    bool m_selected = false;
};

} // namespace qv
