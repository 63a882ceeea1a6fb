// printf-style formatting that cannot go wrong at run time, for narrow (UTF-8) and wide text.
//
// An argument's own type decides how it is read: "%s" takes any kind of string, "%d" any integer or
// enumeration, and length prefixes such as "l" or "I64" mean nothing. A conversion without an
// argument, or one that is unknown, stays as written, so a format may come from a language file.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace qv {

/// One argument with its type erased, so that callers compile no formatting code of their own.
struct FormatArgument {
    enum class Kind { Signed, Unsigned, Real, Narrow, Wide };

    template <typename T>
    FormatArgument(const T& value)
    {
        if constexpr (std::is_convertible_v<const T&, const char*>) {
            const char* text = value;
            kind = Kind::Narrow;
            narrow = text ? text : "(null)";
        } else if constexpr (std::is_convertible_v<const T&, const char16_t*>) {
            const char16_t* text = value;
            kind = Kind::Wide;
            wide = text ? text : u"(null)";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            kind = Kind::Narrow;
            narrow = value;
        } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
            kind = Kind::Wide;
            wide = value;
        } else if constexpr (std::is_floating_point_v<T>) {
            kind = Kind::Real;
            real = value;
        } else if constexpr (std::is_pointer_v<T>) {
            *this = reinterpret_cast<std::uintptr_t>(value);
        } else if constexpr (std::is_enum_v<T>) {
            *this = static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (requires { value.load(); }) {
            *this = value.load();
        } else {
            static_assert(std::integral<T>, "this type cannot be formatted");
            kind = std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned;
            bits = static_cast<std::uint64_t>(value);
            size = sizeof(T);
        }
    }

    Kind kind = Kind::Signed;
    std::uint64_t bits = 0;
    std::size_t size = 0;
    double real = 0;
    std::string_view narrow;
    std::u16string_view wide;
};

using FormatArguments = std::initializer_list<FormatArgument>;

std::string FormatList(std::string_view format, FormatArguments arguments);
std::u16string FormatList(std::u16string_view format, FormatArguments arguments);

template <typename... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments)
{
    return FormatList(format, {FormatArgument(arguments)...});
}

template <typename... Arguments>
std::u16string Format(std::u16string_view format, const Arguments&... arguments)
{
    return FormatList(format, {FormatArgument(arguments)...});
}

} // namespace qv
