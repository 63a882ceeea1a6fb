// A row of dots that shows which page or item is the current one.
#pragma once

#include "platform/types.h"

namespace qv {

struct DotRow {
    RECT rect{};
    SIZE dot{};
    HMODULE module = nullptr;
    UINT image = 0; ///< two dots side by side: the current one, and any other

    bool IsShown() const { return !rect.IsEmpty() && dot.cx > 0 && dot.cy > 0 && module && image != 0; }
    /// The dots are spread evenly, and narrowed if they must be.
    RECT DotRect(int index, int count) const;
    void Draw(HDC dc, int count, int current) const;
};

} // namespace qv
