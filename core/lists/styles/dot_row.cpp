/*
 * Lays out and draws a row of page dots: Draw asks DotRect for each place and picks one of the two
 * pictures in the image.
 */
#include "core/lists/styles/dot_row.h"

#include "core/graphics/image.h"

#include <algorithm>

namespace qv {

RECT DotRow::DotRect(int index, int count) const
{
    const SIZE size{std::min(dot.cx, rect.Width() / count), std::min(dot.cy, rect.Height())};
    const int spare = size.cx == dot.cx ? rect.Width() - count * size.cx : 0;
    const int gap = spare / (count + 1);
    // When less than one pixel is left for each gap, the dots stand side by side in the middle:
    // width 43, four dots of 10, first at 1.
    const int first = gap > 0 ? gap : spare / 2;
    return RECT::At({rect.left + first + index * (size.cx + gap), rect.Centered(size).top}, size);
}

void DotRow::Draw(HDC dc, int count, int current) const
{
    if (!IsShown())
        return;
    for (int index = 0; index < count; ++index) {
        const RECT source = RECT::At({index == current ? 0 : dot.cx, 0}, dot);
        CQV_Image::LoadImageFromRes(dc, image, DotRect(index, count), module, &source);
    }
}

} // namespace qv
