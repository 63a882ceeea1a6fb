/*
 * Scans an INI text once and records where its sections, keys and values lie, as views into that
 * text. The constructor cuts the text into lines and AddLine sorts each into the section list and
 * the two lookup maps. Lookups go from a name to a section position, and from position and key to
 * an entry. Edits use the recorded offsets to assemble a new text and leave the index and its own
 * text unchanged, so a changed text needs a new index.
 */
#include "core/ini/ini_index.h"

#include <algorithm>
#include <array>
#include <functional>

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
    // For text of blanks only, the search gives npos; the minimum turns that into the size, since
    // substr would throw on npos.
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

std::string_view TrimRight(std::string_view text)
{
    // For text of blanks only, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

void EndLastLine(std::string& text)
{
    if (!text.empty() && !IsLineBreak(text.back()))
        text += kLineEnd;
}

/// Where the lines of a text end. Each kind of break is searched for on its own, through the whole text once,
/// so that a large file is scanned at the speed of the library's search rather than a character at a time.
class LineBreaks {
public:
    explicit LineBreaks(std::string_view text) : m_text(text)
    {
        for (std::size_t kind = 0; kind < kBreaks.size(); ++kind)
            m_next[kind] = text.find(kBreaks[kind]);
    }

    /// The first break at or after `from`, or the end of the text; `from` never goes back.
    std::size_t From(std::size_t from)
    {
        std::size_t first = m_text.size();
        for (std::size_t kind = 0; kind < kBreaks.size(); ++kind) {
            // A stored position is searched for again only once the caller has passed it. A kind
            // that does not occur stays at npos, which is never below from, so it costs a single
            // search.
            if (m_next[kind] < from)
                m_next[kind] = m_text.find(kBreaks[kind], from);
            first = std::min(first, m_next[kind]);
        }
        return first;
    }

private:
    static constexpr std::array kBreaks = {'\r', '\n', '\0'};
    std::string_view m_text;
    std::array<std::size_t, kBreaks.size()> m_next{};
};

} // namespace

std::size_t IniIndex::EntryKeyHash::operator()(const EntryKey& key) const
{
    constexpr std::size_t kSpread = 0x9E3779B97F4A7C15U;
    // The section is mixed in because many sections tend to hold the same keys, which would
    // otherwise all share one hash. The product may wrap, which is well defined for unsigned
    // numbers.
    return std::hash<std::string_view>()(key.key) ^ (key.section * kSpread);
}

IniIndex::IniIndex(std::string_view text, Brackets brackets) : m_text(text), m_brackets(brackets)
{
    LineBreaks breaks(text);
    // A UTF-8 mark is skipped so that a header directly behind it is recognised. It remains part
    // of the text and survives edits.
    std::size_t begin = text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    while (begin < text.size()) {
        const std::size_t lineEnd = breaks.From(begin);
        const std::string_view line = text.substr(begin, lineEnd - begin);
        // CR LF counts as one break of 2 characters, anything else as 1. The last line may have no
        // break, hence the limit to the text's size below.
        const std::size_t breakSize = text.substr(lineEnd).starts_with(kLineEnd) ? kLineEnd.size() : 1;
        const std::size_t end = std::min(lineEnd + breakSize, text.size());
        AddLine(TrimLeft(line), begin, end);
        begin = end;
    }
}

void IniIndex::AddLine(std::string_view line, std::size_t begin, std::size_t end)
{
    if (line.empty() || line.front() == kComment)
        return;

    // Tested before the equals sign, so [A=B] is a header. Without a closing bracket, rfind gives
    // npos and the name runs to the end of the line.
    if (line.front() == m_brackets.open) {
        // The last bracket closes the name, which may be a file's and hold brackets of its own.
        const std::string_view name = line.substr(1, line.substr(1).rfind(m_brackets.close));
        // emplace keeps an existing name, so lookups find the first of two equal sections. The
        // list still gets both, since edits need the bounds of each.
        m_positions.emplace(name, m_sections.size());
        m_sections.push_back({.name = name, .begin = begin, .keysEnd = end});
        return;
    }

    const std::size_t equals = line.find('=');
    // Such a line, or a key before the first header, is not indexed but stays in the text.
    if (equals == std::string_view::npos || m_sections.empty())
        return;
    const std::string_view key = TrimRight(line.substr(0, equals));
    const std::string_view value = line.substr(equals + 1);
    // "KEY = value" is spaced for the eye; in "KEY= value" the blank belongs to the value.
    const bool spaced = key.size() < equals;
    // The first of two equal keys is kept. For "KEY = 1" the key has 3 characters and the equals
    // sign is at 4, so the assignment is " = 1" and the value "1"; for "KEY= 1" the value is " 1".
    m_entries.emplace(EntryKey{m_sections.size() - 1, key},
                      Entry{line.substr(key.size()), spaced ? TrimLeft(value) : value});
    // Comments and blank lines do not move this mark, so a new key goes in ahead of those that
    // trail the section.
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
    const Entry* const entry = position ? FindEntry(*position, key) : nullptr;
    return entry ? std::optional(entry->value) : std::nullopt;
}

const IniIndex::Entry* IniIndex::FindEntry(std::size_t section, std::string_view key) const
{
    const auto found = m_entries.find({section, key});
    return found != m_entries.end() ? &found->second : nullptr;
}

bool IniIndex::CanBeKey(std::string_view key) const
{
    // Mirrors how AddLine reads a line: a key written as A=B, for example, would come back as the
    // key A.
    return !key.empty() && key == TrimLeft(TrimRight(key)) && key.front() != kComment && key.front() != m_brackets.open
           && key.find('=') == std::string_view::npos && std::ranges::none_of(key, IsLineBreak);
}

std::optional<std::string> IniIndex::WithValue(std::string_view section, std::string_view key,
                                               std::string_view value) const
{
    if (!CanBeKey(key) || std::ranges::any_of(section, IsLineBreak))
        return {};
    std::string assignment = "=" + std::string(value);
    // Keeps the value on one line, as a break would let its rest be read as a key or header. CR LF
    // becomes two blanks.
    std::ranges::replace_if(assignment, IsLineBreak, ' ');

    const auto position = FindSection(section);
    if (const Entry* const entry = position ? FindEntry(*position, key) : nullptr) {
        const std::string_view old = entry->assignment;
        // The pointer difference is an offset only because the entry is a view into m_text. In a
        // text of "[S]", CR LF and "KEY = 1", 4 characters at offset 8 are replaced, and writing 2
        // gives "KEY=2".
        return std::string(m_text).replace(old.data() - m_text.data(), old.size(), assignment);
    }

    const std::size_t at = position ? m_sections[*position].keysEnd : m_text.size();
    std::string text(m_text.substr(0, at));
    // The last line of the file may lack a break, and the new line would be glued to it.
    EndLastLine(text);
    if (!position)
        text.append(1, m_brackets.open).append(section).append(1, m_brackets.close).append(kLineEnd);
    return text.append(key).append(assignment).append(kLineEnd).append(m_text.substr(at));
}

std::optional<std::string> IniIndex::WithoutSection(std::string_view section) const
{
    if (!FindSection(section))
        return {};
    // Keeps what stands before the first header. The list is not empty here, because the name was
    // found.
    std::string text(m_text.substr(0, m_sections.front().begin));
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        // A section reaches to the next header, so comments behind its keys go with it.
        const std::size_t end = i + 1 < m_sections.size() ? m_sections[i + 1].begin : m_text.size();
        // Drops each section of that name; if only the first went, the next one would come into
        // view.
        if (m_sections[i].name != section)
            text += m_text.substr(m_sections[i].begin, end - m_sections[i].begin);
    }
    return text;
}

} // namespace qv
