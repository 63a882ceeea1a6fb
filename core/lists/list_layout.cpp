/*
 * Turns item numbers into pixels and back for a column, a column followed by a grid, or a row.
 * Everything goes through lines: an item maps to its line and a line to its offset in the content,
 * while LineAt goes the other way for touches and for finding the visible items. The scroll
 * position is passed in and never stored, so the functions depend only on the fields and their
 * arguments. Item sizes and the column count must be above 0, since they are used as divisors.
 */
#include "core/lists/list_layout.h"

#include <algorithm>

namespace qv {

int ListLayout::LineOf(int item) const
{
    return IsGridItem(item) ? firstGridItem + (item - firstGridItem) / columns : item;
}

int ListLayout::FirstItemOf(int line) const
{
    return line > firstGridItem ? firstGridItem + (line - firstGridItem) * columns : line;
}

int ListLayout::LineOffset(int line) const
{
    if (horizontal)
        return line * itemWidth;
    const int singleLines = std::min(line, firstGridItem);
    return singleLines * itemHeight + (line - singleLines) * gridLineHeight;
}

int ListLayout::LineAt(int offset) const
{
    const int singleLength = horizontal ? itemWidth : itemHeight;
    if (offset < 0)
        return -1 - (-1 - offset) / singleLength;
    // Compares line numbers, not pixels: kNoGrid times a line's length would overflow.
    if (offset / singleLength < firstGridItem)
        return offset / singleLength;
    return firstGridItem + (offset - LineOffset(firstGridItem)) / gridLineHeight;
}

int ListLayout::LinesLength(int firstLine, int lines) const
{
    return LineOffset(firstLine + lines) - LineOffset(firstLine);
}

int ListLayout::ContentLength(int count) const
{
    // A last grid row that is only partly filled counts in full.
    return count > 0 ? LineOffset(LineOf(count - 1) + 1) : 0;
}

int ListLayout::VisibleLength() const
{
    return horizontal ? width - 2 * leftMargin : height - topMargin - bottomMargin;
}

int ListLayout::MaxBegin(int count) const
{
    return std::max(ContentLength(count) - VisibleLength(), 0);
}

ListLayout::Span ListLayout::VisibleBand() const
{
    return horizontal ? Span{leftMargin, width - rightMargin} : Span{topMargin, height - bottomMargin};
}

RECT ListLayout::ContentArea() const
{
    return {leftMargin, topMargin, lastColumnRight, height - bottomMargin};
}

ListLayout::Span ListLayout::ItemSpan(int item, int begin) const
{
    const int origin = VisibleBand().start - begin;
    const int line = LineOf(item);
    return {origin + LineOffset(line), origin + LineOffset(line + 1)};
}

RECT ListLayout::ItemRect(int item, int begin) const
{
    const auto [start, end] = ItemSpan(item, begin);
    if (horizontal)
        return {start, topMargin, end, topMargin + itemHeight};
    if (!IsGridItem(item))
        return {leftMargin, start, lastColumnRight, end};

    const int column = (item - firstGridItem) % columns;
    const int lineWidth = lastColumnRight - leftMargin;
    // Multiplying before dividing spreads the remainder without gaps: a width of 100 in 3 columns
    // gives edges at 0, 33, 66 and 100.
    return {leftMargin + lineWidth * column / columns, start, leftMargin + lineWidth * (column + 1) / columns, end};
}

int ListLayout::ItemAt(POINT point, int begin, int count) const
{
    const int line = LineAt((horizontal ? point.x : point.y) - VisibleBand().start + begin);
    // Outside the grid a line number is the item number, also when it is negative or beyond the
    // last item.
    if (line < firstGridItem || firstGridItem >= count)
        return line;

    const int lineWidth = std::max(lastColumnRight - leftMargin, 1);
    // Points beside the columns count for the nearest one.
    return FirstItemOf(line) + std::clamp((point.x - leftMargin) * columns / lineWidth, 0, columns - 1);
}

int ListLayout::FirstVisibleItem(int begin) const
{
    return FirstItemOf(LineAt(std::max(begin, 0)));
}

int ListLayout::LastVisibleItem(int begin, int count) const
{
    const Span band = VisibleBand();
    const int lastLine = LineAt(begin + band.end - band.start - 1);
    return std::min(FirstItemOf(lastLine + 1), count) - 1;
}

int ListLayout::BeginToShow(int item, int from, int begin, int count, int keepLines, bool keepBothSides) const
{
    const int line = LineOf(item);
    const int lastLine = LineOf(count - 1);
    const bool backwards = item < from;
    // No more lines are kept than exist ahead in the direction of travel, and none when the focus
    // stays or `from` is no longer an item.
    const int keep = item == from || from >= count ? 0 : std::min(keepLines, backwards ? line : lastLine - line);

    // The positions that put the kept lines at the very start and at the very end of the view.
    const int atStart = LineOffset(line - keep);
    const int atEnd = LineOffset(line + keep + 1) - VisibleLength();
    const bool cutAtStart = begin > atStart;
    const bool cutAtEnd = begin < atEnd;

    int wanted = begin;
    // The side the focus moves towards is served first. With items of 40, a view of 200 and begin
    // 0, going from item 4 to 5 with one line kept gives 7 * 40 - 200 = 80.
    if (keep == 0 || backwards) {
        if (cutAtStart)
            wanted = atStart;
        else if (cutAtEnd && (keep == 0 || (keepBothSides && line + keep <= lastLine)))
            wanted = atEnd;
    } else if (cutAtEnd) {
        wanted = atEnd;
    } else if (cutAtStart && keepBothSides && keep <= line) {
        wanted = atStart;
    }

    // However short the view, and wherever it was dragged to, the item itself comes before its neighbours.
    wanted = std::min(std::max(wanted, LineOffset(line + 1) - VisibleLength()), LineOffset(line));
    // An unchanged position is returned as it is, even out of range, so a list being dragged does
    // not jump.
    return wanted == begin ? begin : std::clamp(wanted, 0, MaxBegin(count));
}

int ListLayout::ItemOneScreenAfter(int item, int count) const
{
    const int line = LineAt(LineOffset(LineOf(item)) + VisibleLength());
    // Moves on by at least one item, even when a single line fills the view.
    return std::min(std::max(FirstItemOf(line), item + 1), count - 1);
}

int ListLayout::ItemOneScreenBefore(int item) const
{
    const int line = LineAt(LineOffset(LineOf(item) + 1) - VisibleLength() - 1);
    return std::max(std::min(FirstItemOf(line + 1) - 1, item - 1), 0);
}

} // namespace qv
