#include "core/ini/ini_index.h"

#include <algorithm>

namespace qv {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char kComment = ';';

constexpr bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

std::string_view TrimLeft(std::string_view text)
{
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

std::string_view TrimRight(std::string_view text)
{
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

void EndLastLine(std::string& text)
{
    if (!text.empty() && !IsLineBreak(text.back()))
        text += kLineEnd;
}

} // namespace

IniIndex::IniIndex(std::string_view text, Brackets brackets) : m_text(text), m_brackets(brackets)
{
    std::size_t begin = text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    while (begin < text.size()) {
        const std::string_view rest = text.substr(begin);
        const std::string_view line(rest.begin(), std::ranges::find_if(rest, IsLineBreak));
        const std::size_t breakSize = rest.substr(line.size()).starts_with(kLineEnd) ? kLineEnd.size() : 1;
        const std::size_t end = std::min(begin + line.size() + breakSize, text.size());
        AddLine(TrimLeft(line), begin, end);
        begin = end;
    }
}

void IniIndex::AddLine(std::string_view line, std::size_t begin, std::size_t end)
{
    if (line.empty() || line.front() == kComment)
        return;

    if (line.front() == m_brackets.open) {
        // The last bracket closes the name, which may be a file's and hold brackets of its own.
        const std::string_view name = line.substr(1, line.substr(1).rfind(m_brackets.close));
        m_positions.emplace(name, m_sections.size());
        m_sections.push_back({.name = name, .begin = begin, .keysEnd = end});
        return;
    }

    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || m_sections.empty())
        return;
    const std::string_view key = TrimRight(line.substr(0, equals));
    const std::string_view value = line.substr(equals + 1);
    // "KEY = value" is spaced for the eye; in "KEY= value" the blank belongs to the value.
    const bool spaced = key.size() < equals;
    m_sections.back().entries.emplace(key, Entry{line.substr(key.size()), spaced ? TrimLeft(value) : value});
    m_sections.back().keysEnd = end;
}

std::optional<std::size_t> IniIndex::FindSection(std::string_view name) const
{
    const auto found = m_positions.find(name);
    return found != m_positions.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<std::string_view> IniIndex::FindValue(std::string_view section, std::string_view key) const
{
    const auto position = FindSection(section);
    if (!position)
        return {};
    const auto& entries = m_sections[*position].entries;
    const auto found = entries.find(key);
    return found != entries.end() ? std::optional(found->second.value) : std::nullopt;
}

bool IniIndex::CanBeKey(std::string_view key) const
{
    return !key.empty() && key == TrimLeft(TrimRight(key)) && key.front() != kComment && key.front() != m_brackets.open
           && key.find('=') == std::string_view::npos && std::ranges::none_of(key, IsLineBreak);
}

std::optional<std::string> IniIndex::WithValue(std::string_view section, std::string_view key,
                                               std::string_view value) const
{
    if (!CanBeKey(key) || std::ranges::any_of(section, IsLineBreak))
        return {};
    std::string assignment = "=" + std::string(value);
    std::ranges::replace_if(assignment, IsLineBreak, ' ');

    const auto position = FindSection(section);
    if (position) {
        const auto& entries = m_sections[*position].entries;
        if (const auto found = entries.find(key); found != entries.end()) {
            const std::string_view old = found->second.assignment;
            return std::string(m_text).replace(old.data() - m_text.data(), old.size(), assignment);
        }
    }

    const std::size_t at = position ? m_sections[*position].keysEnd : m_text.size();
    std::string text(m_text.substr(0, at));
    EndLastLine(text);
    if (!position)
        text.append(1, m_brackets.open).append(section).append(1, m_brackets.close).append(kLineEnd);
    return text.append(key).append(assignment).append(kLineEnd).append(m_text.substr(at));
}

std::optional<std::string> IniIndex::WithoutSection(std::string_view section) const
{
    if (!FindSection(section))
        return {};
    std::string text(m_text.substr(0, m_sections.front().begin));
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const std::size_t end = i + 1 < m_sections.size() ? m_sections[i + 1].begin : m_text.size();
        if (m_sections[i].name != section)
            text += m_text.substr(m_sections[i].begin, end - m_sections[i].begin);
    }
    return text;
}

} // namespace qv
