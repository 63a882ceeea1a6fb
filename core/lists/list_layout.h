// Where the items of a list lie: one column, a column followed by a grid, or one row.
//
// Rectangles and points are relative to the list. A "line" is one item of the column or row, or one
// row of the grid. `begin` is how far the list is scrolled along its axis, in pixels.
#pragma once

#include "platform/types.h"

#include <limits>

namespace qv {

struct ListLayout {
    static constexpr int kNoGrid = std::numeric_limits<int>::max();

    /// A stretch of the list's axis.
    struct Span {
        int start = 0;
        int end = 0;
    };

    int width = 0;
    int height = 0;
    int leftMargin = 0;
    int rightMargin = 0;
    int topMargin = 0;
    int bottomMargin = 0;
    int lastColumnRight = 0; ///< right edge of the items; the scroll bar lies beyond it
    bool horizontal = false;
    int itemWidth = 1; ///< of a horizontal list
    int itemHeight = 1;
    int firstGridItem = kNoGrid;
    int columns = 1;
    int gridLineHeight = 1;

    bool IsGridItem(int item) const { return item >= firstGridItem; }
    int LineOf(int item) const;
    int FirstItemOf(int line) const;
    /// Distance of a line from the start of the content.
    int LineOffset(int line) const;
    int LinesLength(int firstLine, int lines) const;

    int ContentLength(int count) const;
    int VisibleLength() const;
    int MaxBegin(int count) const;
    /// The part of the axis between the fixed margins.
    Span VisibleBand() const;
    /// Where touches reach the items.
    RECT ContentArea() const;

    RECT ItemRect(int item, int begin) const;
    Span ItemSpan(int item, int begin) const;
    /// Negative before the first item, and `count` or more after the last.
    int ItemAt(POINT point, int begin, int count) const;
    int FirstVisibleItem(int begin) const;
    /// Below FirstVisibleItem when nothing is in view.
    int LastVisibleItem(int begin, int count) const;

    /// The scroll position that shows `item`, which takes the focus from `from`, with `keepLines` lines
    /// ahead of it, and behind it too with `keepBothSides`. It is `begin` when that already does.
    int BeginToShow(int item, int from, int begin, int count, int keepLines, bool keepBothSides) const;

    /// The items one screen after and before `item`, at most the last and the first.
    int ItemOneScreenAfter(int item, int count) const;
    int ItemOneScreenBefore(int item) const;

private:
    int LineAt(int offset) const;
};

} // namespace qv
