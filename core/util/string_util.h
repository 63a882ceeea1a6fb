// Small operations on texts.
#pragma once

#include <string>
#include <string_view>

class CQV_String {
public:
    /// Remove blanks and tabs in place, and return the new length.
    static std::size_t LTrim(std::u16string& text);
    static std::size_t RTrim(std::u16string& text);
    static std::size_t LTrim(std::string& text);
    static std::size_t RTrim(std::string& text);

    /// The characters from `first` to `last` inclusive, at most `count`; a negative limit is none.
    static std::u16string Mid(std::u16string_view text, int first, int last = -1, int count = -1);

    /// The text with \n, \r, \t, \" and \\ turned into what they stand for. Other backslashes stay.
    [[nodiscard]] static std::u16string TransferrMeaning(std::u16string_view text);
};
