/*
 * Reads typed values from one section of an INI file. Each read fetches the key's text through
 * Value, which logs a missing key unless warnings are off. Numbers splits that text into fields,
 * and the overloads for structures pass their members through an array that starts with the
 * current values. Members the file does not give therefore keep what they had.
 */
#include "core/ini/ini_section.h"

#include "core/ini/ini.h"
#include "core/util/log.h"

#include <array>
#include <charconv>

namespace qv {
namespace {

constexpr std::string_view kFieldEnds = ",;\t]";
constexpr std::size_t kLongestField = 31;

/// Like the C library, it is content with the digits that a field begins with.
std::optional<std::int64_t> ParseField(std::string_view field)
{
    std::string digits(field);
    // Blanks go wherever they stand, so "1 000" is read as 1000.
    std::erase(digits, ' ');
    if (digits.size() > kLongestField)
        return {};
    // from_chars accepts a minus sign but no plus sign.
    const char* first = digits.data() + digits.starts_with('+');
    std::int64_t number = 0;
    // Fails when no digit comes first or the number does not fit 64 bits. "16px" gives 16.
    if (std::from_chars(first, digits.data() + digits.size(), number).ec != std::errc{})
        return {};
    return number;
}

} // namespace

IniSection IniSection::Optional() const
{
    // Works on a copy, so the section it is called on goes on warning.
    IniSection quiet = *this;
    quiet.m_warn = false;
    return quiet;
}

bool IniSection::Has(std::string_view key) const
{
    // Asks the file directly rather than through Value, so testing for a key logs nothing.
    return m_file->Find(m_name, key).has_value();
}

std::optional<std::string> IniSection::Value(std::string_view key) const
{
    auto value = m_file->Find(m_name, key);
    if (!value && m_warn)
        Log("Ini::Read: WARNING: [%s] %s is missing in %s!\r\n", m_name, key, m_file->GetIniPath());
    return value;
}

std::vector<std::int64_t> IniSection::Numbers(std::string_view key, std::size_t most) const
{
    // Kept in a variable because the fields below are views into it. A missing key gives an empty
    // text and so no numbers.
    const std::string value = Value(key).value_or("");
    std::vector<std::int64_t> numbers;
    for (std::size_t begin = 0; begin < value.size() && numbers.size() < most;) {
        const std::size_t end = std::min(value.find_first_of(kFieldEnds, begin), value.size());
        const auto number = ParseField(std::string_view(value).substr(begin, end - begin));
        // "1,,3" gives only 1, as later numbers would otherwise move to the wrong place.
        if (!number)
            break;
        numbers.push_back(*number);
        // May end up one past the size, which the loop condition catches. A trailing comma adds no
        // number.
        begin = end + 1;
    }
    return numbers;
}

template <typename... Fields>
bool IniSection::ReadFields(std::string_view key, Fields&... fields) const
{
    // Starts from the current members: a rectangle of 0, 0, 100, 50 read from "16,56" becomes 16,
    // 56, 100, 50. One number is enough to count as found.
    std::array<std::int64_t, sizeof...(Fields)> numbers{fields...};
    const bool found = Read(key, numbers) != 0;
    // The fold below assigns from left to right, so the order of the arguments is the order in the
    // file.
    auto next = numbers.begin();
    ((fields = static_cast<Fields>(*next++)), ...);
    return found;
}

bool IniSection::Read(std::string_view key, QV_SIZE& size) const
{
    return ReadFields(key, size.cx, size.cy);
}

bool IniSection::Read(std::string_view key, QV_POS& position) const
{
    return ReadFields(key, position.x, position.y);
}

bool IniSection::Read(std::string_view key, QV_RECT& rect) const
{
    return ReadFields(key, rect.x, rect.y, rect.cx, rect.cy);
}

bool IniSection::Read(std::string_view key, QV_MATRIX& m) const
{
    return ReadFields(key, m.x, m.y, m.cx, m.cy, m.columnPitch, m.rowPitch, m.columns, m.rows);
}

bool IniSection::Read(std::string_view key, QV_TXT_PARAM& style) const
{
    std::array fields{GetRValue(style.color), GetGValue(style.color), GetBValue(style.color), style.fontSize};
    // The range is applied before narrowing, so 300 becomes 255 instead of wrapping. "255,0" sets
    // red and green and keeps blue and the font size.
    if (Read(key, fields, Clamp{0, 255}) == 0)
        return false;
    style = {RGB(fields[0], fields[1], fields[2]), fields[3]};
    return true;
}

bool IniSection::ReadColor(std::string_view key, COLORREF& color) const
{
    // Shares the parsing of a text style; a fourth number lands in the temporary font size and is
    // dropped.
    QV_TXT_PARAM style{.color = color};
    const bool found = Read(key, style);
    color = style.color;
    return found;
}

bool IniSection::Read(std::string_view key, std::u16string& text, UINT codePage) const
{
    const auto value = Value(key);
    // A key with nothing behind its equals sign is present: the text becomes empty and the result
    // is true.
    if (value)
        text = m_file->Decode(*value, codePage);
    return value.has_value();
}

bool IniSection::Read(std::string_view key, std::string& text) const
{
    const auto value = Value(key);
    if (value)
        text = *value;
    return value.has_value();
}

std::u16string IniSection::Text(std::string_view key, UINT codePage) const
{
    std::u16string text;
    // The result is ignored, so a missing key and an empty value look alike here; Has tells them
    // apart.
    Read(key, text, codePage);
    return text;
}

} // namespace qv
