// One section of an open INI file, and the one way to read a layout or a setting:
//
//     auto calendar = ini.Section("CALENDAR");
//     calendar.Read("BKGND_MARGIN", ui.BKGND_MARGIN);
//     calendar.Read("TXT_FSIZE", ui.TXT_FSIZE, Clamp{0, kLastFontSize});
//     calendar.ReadColor("TODAY_CL", ui.TODAY_CL);
//
// What the file does not give stays as it was, so a member's initialiser is its default.
#pragma once

#include "core/ini/layout_types.h"
#include "platform/text/fixed_string.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// The range that a number is brought into, before it is narrowed to its member.
struct Clamp {
    template <typename Lowest, typename Highest>
    constexpr Clamp(Lowest lowest, Highest highest)
        : lowest(static_cast<std::int64_t>(lowest)), highest(static_cast<std::int64_t>(highest))
    {
    }

    constexpr std::int64_t operator()(std::int64_t value) const { return std::max(lowest, std::min(value, highest)); }

    std::int64_t lowest;
    std::int64_t highest;
};

namespace qv {

class IniFile;

template <typename T>
concept IniNumber = std::is_integral_v<T> || std::is_enum_v<T>;

/// A built-in array, std::array or std::span of numbers.
template <typename T>
concept IniNumberArray = IniNumber<typename decltype(std::span(std::declval<T&>()))::value_type>;

/// Stands for the system's ANSI code page. UTF-16 files need none.
inline constexpr UINT kSystemCodePage = 0;

class IniSection {
public:
    IniSection(const IniFile& file, std::string_view name) : m_file(&file), m_name(name) {}

    /// The same section, for keys that may well be missing: no warning is logged.
    IniSection Optional() const;

    bool Has(std::string_view key) const;

    template <IniNumber T>
    bool Read(std::string_view key, T& value) const
    {
        return Read(key, std::span(&value, 1)) != 0;
    }

    /// The default is clamped too, so the member is in range whatever the file holds.
    template <IniNumber T>
    bool Read(std::string_view key, T& value, Clamp range) const
    {
        return Read(key, std::span(&value, 1), range) != 0;
    }

    /// Fills the array from element 0 on and returns how many numbers were read.
    template <IniNumberArray Array>
    std::size_t Read(std::string_view key, Array&& array, std::optional<Clamp> range = {}) const
    {
        const std::span elements(array);
        const auto numbers = Numbers(key, elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const auto number = i < numbers.size() ? numbers[i] : static_cast<std::int64_t>(elements[i]);
            elements[i] = static_cast<typename decltype(elements)::value_type>(range ? (*range)(number) : number);
        }
        return numbers.size();
    }

    /// A counted list, "count, value, value, ...". The count is capped to what the array can hold.
    template <IniNumberArray Array>
    std::size_t ReadList(std::string_view key, Array&& list) const
    {
        const std::span elements(list);
        const std::size_t read = Read(key, elements);
        if (read != 0)
            Read(key, elements[0], Clamp{0, elements.size() - 1});
        return read;
    }

    bool Read(std::string_view key, QV_SIZE& size) const;
    bool Read(std::string_view key, QV_POS& position) const;
    bool Read(std::string_view key, QV_RECT& rect) const;
    bool Read(std::string_view key, QV_MATRIX& matrix) const;
    bool Read(std::string_view key, QV_TXT_PARAM& style) const;
    /// "red, green, blue"
    bool ReadColor(std::string_view key, COLORREF& color) const;

    bool Read(std::string_view key, std::u16string& text, UINT codePage = kSystemCodePage) const;
    /// The bytes as the file has them; UTF-8 from a UTF-16 file.
    bool Read(std::string_view key, std::string& text) const;

    template <std::size_t Size, typename Char, typename... CodePage>
    bool Read(std::string_view key, FixedString<Size, Char>& text, CodePage... codePage) const
    {
        std::basic_string<Char> whole;
        if (!Read(key, whole, codePage...))
            return false;
        text = whole;
        return true;
    }

    /// The key's text up to the end of its line; empty when it is missing.
    std::u16string Text(std::string_view key, UINT codePage = kSystemCodePage) const;

    /// The key's numbers, up to the first field that is empty or no decimal number.
    std::vector<std::int64_t> Numbers(std::string_view key, std::size_t most = SIZE_MAX) const;

private:
    std::optional<std::string> Value(std::string_view key) const;
    template <typename... Fields>
    bool ReadFields(std::string_view key, Fields&... fields) const;

    const IniFile* m_file;
    std::string m_name;
    bool m_warn = true;
};

} // namespace qv
