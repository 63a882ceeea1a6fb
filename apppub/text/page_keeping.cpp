#include "apppub/text/page_keeping.h"

#include <algorithm>

namespace qv::text {
namespace {

/// What a heading of a plain text is no longer than, in characters.
constexpr std::size_t kLongestPlainHeading = 40;

/// The characters of the lines being laid out, and of a few after them, read once.
class Characters {
public:
    explicit Characters(const Block& block) : m_block(block) {}

    std::u32string_view Between(DWORD from, DWORD to) const
    {
        const std::size_t first = IndexOf(from);
        return std::u32string_view(m_block.characters).substr(first, IndexOf(to) - first);
    }

    /// How many blank lines begin at `at`, up to `most`.
    int BlankLinesAt(DWORD at, int most) const
    {
        const std::u32string_view characters = std::u32string_view(m_block.characters).substr(IndexOf(at));
        int lines = 0;
        for (std::size_t i = 0; i < characters.size() && lines < most && IsLineEnd(characters[i]); ++i, ++lines) {
            if (characters[i] == '\r' && i + 1 < characters.size() && characters[i + 1] == '\n')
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
        const auto& addresses = m_block.addresses;
        const auto at = std::ranges::lower_bound(addresses, address);
        return std::min<std::size_t>(static_cast<std::size_t>(at - addresses.begin()), m_block.characters.size());
    }

    const Block& m_block;
};

const Span* HeadingOf(const std::vector<Span>& headings, DWORD start, DWORD end)
{
    const auto after = std::ranges::upper_bound(headings, start, {}, &Span::begin);
    // The heading that begins last at or before the line, or the first one that begins within it.
    if (after != headings.begin() && std::prev(after)->end > start)
        return &*std::prev(after);
    return after != headings.end() && after->begin < end ? &*after : nullptr;
}

} // namespace

bool IsHeadingLine(const std::vector<Span>& headings, DWORD start, DWORD end)
{
    return HeadingOf(headings, start, end) != nullptr;
}

KeptLines KeepPages(const TextSource& source, DWORD start, std::span<const DWORD> ends, LineState& state,
                    const PageKeeping& keeping, bool canJoinPrevious)
{
    KeptLines kept;
    const auto lines = static_cast<DWORD>(keeping.linesPerPage);
    if (lines == 0 || ends.empty()) {
        kept.ends.assign(ends.begin(), ends.end());
        state.line += static_cast<DWORD>(ends.size());
        return kept;
    }

    // Up to a page of blank lines after the last line tells whether a heading there stands alone.
    const auto block = source.Read(start, std::min<DWORD>(source.End(), ends.back() + 2 * lines));
    if (!block) {
        kept.ends.assign(ends.begin(), ends.end());
        state.line += static_cast<DWORD>(ends.size());
        kept.readFailed = true;
        return kept;
    }
    const Characters characters(*block);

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
