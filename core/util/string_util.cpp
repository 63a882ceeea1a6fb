#include "core/util/string_util.h"

#include <algorithm>

namespace {

template <typename Char>
constexpr Char kBlanks[] = {' ', '\t', '\0'};

template <typename Char>
std::size_t TrimLeft(std::basic_string<Char>& text)
{
    return text.erase(0, text.find_first_not_of(kBlanks<Char>)).size();
}

template <typename Char>
std::size_t TrimRight(std::basic_string<Char>& text)
{
    return text.erase(text.find_last_not_of(kBlanks<Char>) + 1).size();
}

} // namespace

std::size_t CQV_String::LTrim(std::u16string& text)
{
    return TrimLeft(text);
}

std::size_t CQV_String::RTrim(std::u16string& text)
{
    return TrimRight(text);
}

std::size_t CQV_String::LTrim(std::string& text)
{
    return TrimLeft(text);
}

std::size_t CQV_String::RTrim(std::string& text)
{
    return TrimRight(text);
}

std::u16string CQV_String::Mid(std::u16string_view text, int first, int last, int count)
{
    if (last >= 0)
        text = text.substr(0, static_cast<std::size_t>(last) + 1);
    text.remove_prefix(std::min<std::size_t>(std::max(first, 0), text.size()));
    return std::u16string(count >= 0 ? text.substr(0, count) : text);
}

std::u16string CQV_String::TransferrMeaning(std::u16string_view text)
{
    constexpr std::u16string_view kLetters = u"nrt\"\\";
    constexpr std::u16string_view kMeanings = u"\n\r\t\"\\";

    std::u16string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t escape = text[i] == u'\\' && i + 1 < text.size() ? kLetters.find(text[i + 1]) : kLetters.npos;
        if (escape != kLetters.npos) {
            result += kMeanings[escape];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
