#include "platform/text/format.h"

#include "platform/text/unicode.h"

#include <fmt/printf.h>

#include <algorithm>
#include <optional>

namespace qv {
namespace {

using Kind = FormatArgument::Kind;

/// Keeps a hostile format from asking for gigabytes.
constexpr int kMaxWidth = 1024;

/// What follows a percent sign.
struct Conversion {
    std::string flags;
    int width = 0;
    std::optional<int> precision;
    char type = 0;

    std::string ForNumber(char as) const
    {
        return '%' + flags + (width > 0 ? std::to_string(width) : "")
               + (precision ? '.' + std::to_string(*precision) : "") + as;
    }
};

template <typename Char>
std::optional<char> TakeOneOf(std::basic_string_view<Char>& text, std::string_view set)
{
    if (text.empty() || std::ranges::find(set, text.front()) == set.end())
        return std::nullopt;
    const auto taken = static_cast<char>(text.front());
    text.remove_prefix(1);
    return taken;
}

template <typename Char>
int TakeNumber(std::basic_string_view<Char>& text)
{
    int number = 0;
    while (const auto digit = TakeOneOf(text, "0123456789"))
        number = std::min(number * 10 + (*digit - '0'), kMaxWidth);
    return number;
}

template <typename Char>
Conversion TakeConversion(std::basic_string_view<Char>& text)
{
    Conversion conversion;
    while (const auto flag = TakeOneOf(text, "-+ #0"))
        conversion.flags += *flag;
    conversion.width = TakeNumber(text);
    if (TakeOneOf(text, "."))
        conversion.precision = TakeNumber(text);
    while (TakeOneOf(text, "hlzI"))
        TakeNumber(text);
    conversion.type = TakeOneOf(text, "diuxXpcsSfeEgG").value_or(0);
    return conversion;
}

std::string FormatNumber(const Conversion& conversion, const FormatArgument& number)
{
    const bool wantsReal = std::string_view("feEgG").find(conversion.type) != std::string_view::npos;
    if (number.kind == Kind::Real)
        return fmt::sprintf(conversion.ForNumber(wantsReal ? conversion.type : 'g'), number.real);

    const auto signedValue = static_cast<long long>(number.bits);
    if (wantsReal)
        return fmt::sprintf(conversion.ForNumber(conversion.type), static_cast<double>(signedValue));
    if (conversion.type == 'x' || conversion.type == 'X' || conversion.type == 'p') {
        const unsigned long long ownBits = number.bits & ~0ULL >> (64 - 8 * number.size);
        return fmt::sprintf(conversion.ForNumber(conversion.type == 'X' ? 'X' : 'x'), ownBits);
    }
    if (number.kind == Kind::Signed)
        return fmt::sprintf(conversion.ForNumber('d'), signedValue);
    return fmt::sprintf(conversion.ForNumber('u'), static_cast<unsigned long long>(number.bits));
}

/// Narrow arguments go into narrow results byte for byte, whatever their code page.
template <typename Char>
std::basic_string<Char> TextOf(const FormatArgument& text)
{
    if constexpr (std::is_same_v<Char, char>)
        return text.kind == Kind::Narrow ? std::string(text.narrow) : ToUtf8(text.wide);
    else
        return text.kind == Kind::Narrow ? FromUtf8(text.narrow) : std::u16string(text.wide);
}

template <typename Char>
std::basic_string<Char> Convert(const Conversion& conversion, const FormatArgument& argument)
{
    std::basic_string<Char> text;
    if (argument.kind == Kind::Narrow || argument.kind == Kind::Wide)
        text = TextOf<Char>(argument).substr(0, conversion.precision.value_or(-1));
    else if (conversion.type == 'c')
        AppendCharacter(text, static_cast<char32_t>(argument.bits));
    else
        return TextOf<Char>(FormatNumber(conversion, argument));

    const int padding = std::max(0, conversion.width - static_cast<int>(text.size()));
    const bool leftAligned = conversion.flags.find('-') != std::string::npos;
    return text.insert(leftAligned ? text.size() : 0, padding, ' ');
}

template <typename Char>
std::basic_string<Char> FormatAs(std::basic_string_view<Char> format, FormatArguments arguments)
{
    std::basic_string<Char> result;
    const FormatArgument* next = arguments.begin();
    for (auto percent = format.find('%'); percent != format.npos; percent = format.find('%')) {
        result += format.substr(0, percent);
        format.remove_prefix(percent + 1);

        auto rest = format;
        const Conversion conversion = TakeConversion(rest);
        if (conversion.type != 0 && next != arguments.end()) {
            result += Convert<Char>(conversion, *next++);
            format = rest;
        } else {
            result += '%';
            TakeOneOf(format, "%");
        }
    }
    return result += format;
}

} // namespace

std::string FormatList(std::string_view format, FormatArguments arguments)
{
    return FormatAs(format, arguments);
}

std::u16string FormatList(std::u16string_view format, FormatArguments arguments)
{
    return FormatAs(format, arguments);
}

} // namespace qv
