#include "apppub/text/page_keeping.h"

#include <algorithm>

namespace qv::text {
namespace {

/// What a heading of a plain text is no longer than, in characters.
constexpr std::size_t kLongestPlainHeading = 40;

/// Characters with their addresses, up to a given one.
struct Piece {
    Piece() = default;
    Piece(const Block& block, DWORD end)
        : characters(block.characters),
          addresses(block.addresses.begin(), std::ranges::upper_bound(block.addresses, end))
    {
        characters = characters.substr(0, addresses.empty() ? 0 : addresses.size() - 1);
    }

    /// Of the first character at or after `address`, or the size.
    std::size_t IndexOf(DWORD address) const
    {
        const std::size_t size = characters.size();
        if (size == 0)
            return 0;
        // The lines are looked at in order, so the search begins where the last one ended; as no character takes
        // less than a unit, the address lies within as many characters of there as it lies units.
        const std::size_t from = addresses[m_last] <= address ? m_last : 0;
        std::size_t at = std::min<std::size_t>(size, from + (address - addresses[from]));
        if (addresses[at] != address) {
            const auto within = addresses.subspan(from, at + 1 - from);
            at = std::min(size,
                          from + static_cast<std::size_t>(std::ranges::lower_bound(within, address) - within.begin()));
        }
        m_last = at;
        return m_last;
    }

    std::u32string_view characters;
    std::span<const DWORD> addresses;

private:
    mutable std::size_t m_last = 0;
};

/// The characters of the lines being laid out, as the line breaker read them, and of a few after them.
class Characters {
public:
    /// Those of `lines`, which hold the lines, and of `after`, which follows them, that lie before `end`.
    Characters(const Block& lines, const Block& after, DWORD end) : m_lines(lines, end), m_after(after, end) {}

    std::u32string_view Between(DWORD from, DWORD to) const
    {
        const std::size_t first = m_lines.IndexOf(from);
        return m_lines.characters.substr(first, m_lines.IndexOf(to) - first);
    }

    /// How many blank lines begin at `at`, up to `most`.
    int BlankLinesAt(DWORD at, int most) const
    {
        const std::size_t size = m_lines.characters.size() + m_after.characters.size();
        int lines = 0;
        for (std::size_t i = IndexOf(at); i < size && lines < most && IsLineEnd(At(i)); ++i, ++lines) {
            if (At(i) == '\r' && i + 1 < size && At(i + 1) == '\n')
                ++i;
        }
        return lines;
    }

    bool IsBlank(DWORD start, DWORD end) const
    {
        const std::u32string_view line = Between(start, end);
        return !line.empty() && std::ranges::all_of(line, IsLineEnd);
    }

    /// A short paragraph of one line, with a blank line after it, and before it unless it begins the text.
    bool IsPlainHeading(DWORD start, DWORD end, bool afterBlank) const
    {
        const std::u32string_view line = Between(start, end);
        if (!afterBlank || line.empty() || !IsLineEnd(line.back()))
            return false;
        const auto text = std::ranges::count_if(line, [](char32_t c) { return !IsLineEnd(c); });
        return text > 0 && static_cast<std::size_t>(text) <= kLongestPlainHeading && BlankLinesAt(end, 1) == 1;
    }

private:
    std::size_t IndexOf(DWORD address) const
    {
        const std::size_t at = m_lines.IndexOf(address);
        return at < m_lines.characters.size() ? at : at + m_after.IndexOf(address);
    }

    char32_t At(std::size_t index) const
    {
        const std::size_t size = m_lines.characters.size();
        return index < size ? m_lines.characters[index] : m_after.characters[index - size];
    }

    Piece m_lines;
    Piece m_after;
};

const Span* HeadingOf(const std::vector<Span>& headings, DWORD start, DWORD end)
{
    const auto after = std::ranges::upper_bound(headings, start, {}, &Span::begin);
    // The heading that begins last at or before the line, or the first one that begins within it.
    if (after != headings.begin() && std::prev(after)->end > start)
        return &*std::prev(after);
    return after != headings.end() && after->begin < end ? &*after : nullptr;
}

/// Reads what `lines` lack of the characters from `start` to `end` into `lines` when they do not begin at
/// `start`, or else into `after`.
bool ReadMissing(const TextSource& source, DWORD start, DWORD end, Block& lines, Block& after)
{
    if (lines.addresses.empty() || lines.addresses.front() != start) {
        auto whole = source.Read(start, end);
        if (whole)
            lines = std::move(*whole);
        return whole.has_value();
    }
    if (lines.addresses.back() >= end)
        return true;
    auto rest = source.Read(lines.addresses.back(), end);
    if (rest)
        after = std::move(*rest);
    return rest.has_value();
}

} // namespace

bool IsHeadingLine(const std::vector<Span>& headings, DWORD start, DWORD end)
{
    return HeadingOf(headings, start, end) != nullptr;
}

KeptLines KeepPages(const TextSource& source, DWORD start, std::span<const DWORD> ends, LineState& state,
                    const PageKeeping& keeping, bool canJoinPrevious, Block read)
{
    KeptLines kept;
    const auto lines = static_cast<DWORD>(keeping.linesPerPage);
    if (lines == 0 || ends.empty()) {
        kept.ends.assign(ends.begin(), ends.end());
        state.line += static_cast<DWORD>(ends.size());
        return kept;
    }

    // Up to a page of blank lines after the last line tells whether a heading there stands alone.
    const DWORD last = std::min<DWORD>(source.End(), ends.back() + 2 * lines);
    Block after;
    if (!ReadMissing(source, start, last, read, after)) {
        kept.ends.assign(ends.begin(), ends.end());
        state.line += static_cast<DWORD>(ends.size());
        kept.readFailed = true;
        return kept;
    }
    const Characters characters(read, after, last);

    // The first line of the heading that is being laid out, and whether an empty line was put above it.
    std::optional<std::size_t> headingAt;
    DWORD headingLine = 0;
    bool roomAbove = false;
    bool roomBelow = false; ///< the line after a marked heading gets an empty line before it
    DWORD lineStart = start;
    for (const DWORD end : ends) {
        const DWORD begin = std::exchange(lineStart, end);
        if (characters.IsBlank(begin, end)) {
            headingAt.reset();
            roomBelow = false;
            const bool joins = state.line % lines == 0 && state.line > 0 && (!kept.ends.empty() || canJoinPrevious);
            if (!joins) {
                kept.ends.push_back(end);
                ++state.line;
            } else if (kept.ends.empty()) {
                kept.previousEnd = end;
            } else {
                kept.ends.back() = end;
            }
            state.afterBlank = true;
            continue;
        }

        const Span* marked = keeping.marked ? HeadingOf(keeping.headings, begin, end) : nullptr;
        const bool heading = marked || (!keeping.marked && characters.IsPlainHeading(begin, end, state.afterBlank));
        if (!heading) {
            headingAt.reset();
            if (std::exchange(roomBelow, false) && state.line % lines != 0) {
                kept.ends.push_back(begin);
                ++state.line;
            }
        } else if (!headingAt) {
            roomAbove = marked && state.line % lines != 0 && !state.afterBlank;
            if (roomAbove) {
                kept.ends.push_back(begin);
                ++state.line;
            }
            headingAt = kept.ends.size();
            headingLine = state.line;
        }
        const DWORD place = state.line % lines;
        kept.ends.push_back(end);
        ++state.line;
        state.afterBlank = false;

        // At a heading's last line: with no text after it on its page, it begins the next one.
        if (!heading || (marked && marked->end > end))
            continue;
        const auto left = static_cast<int>(lines - 1 - place);
        roomBelow = marked != nullptr;
        // A marked heading's text comes after the room below it.
        const bool alone = left == 0 || (marked && left == 1) || characters.BlankLinesAt(end, left) >= left;
        const DWORD headingStart = *headingAt == 0 ? start : kept.ends[*headingAt - 1];
        std::size_t at = *headingAt;
        DWORD firstLine = headingLine;
        headingAt.reset();
        if (!alone || state.line - firstLine >= lines)
            continue;
        if (roomAbove) {
            kept.ends.erase(kept.ends.begin() + static_cast<std::ptrdiff_t>(--at));
            --firstLine;
            --state.line;
        }
        if (const DWORD fillers = (lines - firstLine % lines) % lines; fillers > 0) {
            kept.ends.insert(kept.ends.begin() + static_cast<std::ptrdiff_t>(at), fillers, headingStart);
            state.line += fillers;
        }
    }
    return kept;
}

} // namespace qv::text
