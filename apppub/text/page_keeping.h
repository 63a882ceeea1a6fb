// How a book's lines fall into its pages: every page begins with text, and a heading never stands alone at
// a page's foot.
//
// The lines come from the line breaker. A blank line that would begin a page joins the line before it, which
// is drawn without it; a heading that would have no text after it on its page is moved to the next one by
// empty lines (lines of no characters) before it. A heading that the text marks also has an empty line above
// it and below it, unless the page begins there or a blank line stands there already. No address changes its meaning:
// an address still lies in the line that shows its character.
#pragma once

#include "apppub/text/text_source.h"

#include <optional>
#include <span>
#include <vector>

namespace qv::text {

/// The characters [begin, end) of a heading.
struct Span {
    DWORD begin = 0;
    DWORD end = 0;
};

struct PageKeeping {
    /// 0 keeps the lines as they break.
    int linesPerPage = 0;
    /// Where the text marks its headings, in order. Without marks, a short line that stands alone between
    /// blank lines is taken for one.
    std::vector<Span> headings;
    bool marked = false;
};

/// Where the lines stand before the next one.
struct LineState {
    DWORD line = 0; ///< the number that the next line gets
    bool afterBlank = true;
};

struct KeptLines {
    std::vector<DWORD> ends;
    /// A blank line has joined the line before the first: this is that line's new end.
    std::optional<DWORD> previousEnd;
    /// The text could not be read to be looked at: the lines are as they broke.
    bool readFailed = false;
};

/// Lays the lines that begin at `start` and end at `ends` into pages, and moves `state` past them. Without a
/// line before `start` that may be changed, a blank line stays where it is. `read` may hold characters already
/// read from `start`: only what lies past them is read.
KeptLines KeepPages(const TextSource& source, DWORD start, std::span<const DWORD> ends, LineState& state,
                    const PageKeeping& keeping, bool canJoinPrevious, Block read = {});

/// Whether the line holds part of a marked heading.
bool IsHeadingLine(const std::vector<Span>& headings, DWORD start, DWORD end);

} // namespace qv::text
