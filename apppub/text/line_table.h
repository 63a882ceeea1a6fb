// The address at which each line of a text starts.
//
// The table grows forwards from an anchor: the start of the text, or a bookmark deep inside it. What lies
// before a bookmark, the head, is collected apart and joined when it is whole, because only then is it known
// whether the bookmark's line number was right.
#pragma once

#include "platform/types.h"

#include <span>
#include <vector>

namespace qv::text {

class LineTable {
public:
    LineTable() = default;
    LineTable(DWORD textBegin, DWORD anchorAddress, DWORD anchorLine);

    /// The lines before this one have no address yet.
    DWORD FirstLine() const { return m_firstLine; }
    DWORD LineCount() const { return m_firstLine + static_cast<DWORD>(m_starts.size()) - 1; }
    /// A line outside the table has the nearest address that is known.
    DWORD Address(DWORD line) const;
    /// The last known line that starts at or before the address.
    DWORD LineAt(DWORD address) const;

    DWORD Anchor() const { return m_starts.front(); }
    DWORD End() const { return m_starts.back(); }
    void Append(std::span<const DWORD> lineEnds);
    /// The last line ends later: what followed it has joined it.
    void MoveEnd(DWORD end) { m_starts.back() = end; }

    /// The head is whole when this has reached the anchor.
    DWORD HeadEnd() const { return m_head.back(); }
    DWORD HeadLineCount() const { return static_cast<DWORD>(m_head.size()) - 1; }
    void AppendToHead(std::span<const DWORD> lineEnds);
    void MoveHeadEnd(DWORD end) { m_head.back() = end; }
    /// Joins a whole head, and gives by how much the numbers of the other lines have grown.
    int JoinHead();

private:
    std::vector<DWORD> m_head{0};
    std::vector<DWORD> m_starts{0};
    DWORD m_firstLine = 0;
};

} // namespace qv::text
