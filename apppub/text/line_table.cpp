/*
 * Keeps line starts in two vectors, each closed by the end of its last line, so three lines take
 * four entries.
 */
#include "apppub/text/line_table.h"

#include <algorithm>
#include <utility>

namespace qv::text {

LineTable::LineTable(DWORD textBegin, DWORD anchorAddress, DWORD anchorLine)
    : m_head{textBegin}, m_starts{anchorAddress}, m_firstLine(anchorLine)
{
}

DWORD LineTable::Address(DWORD line) const
{
    return m_starts[std::clamp(line, m_firstLine, LineCount()) - m_firstLine];
}

DWORD LineTable::LineAt(DWORD address) const
{
    // The closing entry is not searched, so an address at or past it gives the last line.
    const auto later = std::upper_bound(m_starts.begin(), m_starts.end() - 1, address);
    return m_firstLine + static_cast<DWORD>(std::max<std::ptrdiff_t>(later - m_starts.begin() - 1, 0));
}

void LineTable::Append(std::span<const DWORD> lineEnds)
{
    m_starts.insert(m_starts.end(), lineEnds.begin(), lineEnds.end());
}

void LineTable::AppendToHead(std::span<const DWORD> lineEnds)
{
    m_head.insert(m_head.end(), lineEnds.begin(), lineEnds.end());
}

int LineTable::JoinHead()
{
    if (HeadEnd() != Anchor())
        return 0;
    // A head of 12 lines before an anchor numbered 10 gives 2.
    const int growth = static_cast<int>(HeadLineCount()) - static_cast<int>(std::exchange(m_firstLine, 0));
    // The head's last entry is the anchor, which `m_starts` already holds.
    m_starts.insert(m_starts.begin(), m_head.begin(), m_head.end() - 1);
    m_head = {Anchor()};
    return growth;
}

} // namespace qv::text
