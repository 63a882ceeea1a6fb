// Lays out and draws the status items of CQV_TopBar at the right end of a title bar.
#pragma once

#include "core/controls/gui_image.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"

#include <bitset>
#include <vector>

namespace qv {

class TopBarView {
public:
    void LeaveOut(TOPBAR_ITEM_ID item) { m_leftOut.set(item); }
    void LeaveOutAllBut(TOPBAR_ITEM_ID item) { m_leftOut.set().reset(item); }

    /// Empty while the item is not shown.
    RECT ItemRect(const RECT& bar, TOPBAR_ITEM_ID item) const;
    /// Around all the items that are shown.
    RECT Extent(const RECT& bar) const;

    void Paint(HDC dc, const RECT& bar) const;

private:
    struct Slot {
        UINT item;
        RECT rect;
    };

    std::vector<Slot> Arrange(const RECT& bar) const;

    std::bitset<kTopBarItemCount> m_leftOut;
};

} // namespace qv
