// A text as one column of equal lines, cut into pages. A "top" is how many pixels of that column lie above
// the text area.
#pragma once

#include <algorithm>
#include <cstdint>

namespace qv::text {

struct PageModel {
    int lineHeight = 1; ///< with the gap
    int lineGap = 0;
    int linesPerPage = 1;
    int lines = 0;

    int PageHeight() const { return linesPerPage * lineHeight; }
    int PageCount() const { return (lines + linesPerPage - 1) / linesPerPage; }
    /// Counted from 1; 0 for a line beyond the text.
    int PageOf(std::int64_t line) const { return lines > 0 && line <= lines ? int(line / linesPerPage) + 1 : 0; }
    /// A line of which no more than the gap is left to see does not count.
    int GetFirstShownLineID(int top) const
    {
        return top > 0 ? (top + std::min(lineGap, lineHeight - 1)) / lineHeight : 0;
    }

    /// The top of the last page.
    int GetOverflowedCY() const { return std::max(PageCount() - 1, 0) * PageHeight(); }
    /// A drag may rest one pixel further.
    int GetLastPageTop() const { return lines > 0 ? GetOverflowedCY() + 1 : 0; }
    bool IsDraggedOut(int top) const { return top < 0 || top > GetLastPageTop(); }

    int Clamp(std::int64_t top) const { return int(std::clamp<std::int64_t>(top, 0, GetLastPageTop())); }
    /// The text may be pulled up to a page beyond either end.
    int ClampLoosely(int top) const { return std::clamp(top, 1 - PageHeight(), (PageCount() + 1) * PageHeight() - 1); }
    /// Within the pages, and at a whole line.
    int CheckTextTop(std::int64_t top) const
    {
        return std::min(GetFirstShownLineID(Clamp(top)) * lineHeight, GetOverflowedCY());
    }
};

} // namespace qv::text
