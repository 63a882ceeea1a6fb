#include "core/frame/top_bar_view.h"

#include "core/controls/ctl.h"
#include "core/frame/images.h"
#include "core/state/core_param.h"
#include "platform/graphics/text.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"

namespace qv {
namespace {

constexpr WORD kHalfDay = 12;

bool Shows12Hours()
{
    return CQV_TopBar::GetValue(TOPBAR_TIME) == TOPBAR_TIME_12H;
}

std::u16string TimeText()
{
    const SYSTEMTIME now = CQV_TopBar::GetSystemTime();
    if (!Shows12Hours())
        return Format(u"%02d:%02d", now.wHour, now.wMinute);
    const std::u16string pattern = Core_GetPubText("DATE_TIME", now.wHour < kHalfDay ? "TIME_AM" : "TIME_PM");
    return Format(pattern.empty() ? u"%d:%02d" : pattern, (now.wHour + kHalfDay - 1) % kHalfDay + 1, now.wMinute);
}

/// The cell of the item's picture strip.
int CellOf(UINT item)
{
    const DWORD value = CQV_TopBar::GetValue(item);
    if (item == TOPBAR_VOLUME && value == TOPBAR_VOLUME_MUTE)
        return static_cast<int>(g_pCoreUI->TOPBAR.MAX_VALUE[item]) + 1;
    // A mark has no cell for 0, since it is not shown then.
    return static_cast<int>(value) - (item == TOPBAR_BATTERY || item == TOPBAR_VOLUME ? 0 : 1);
}

} // namespace

std::vector<TopBarView::Slot> TopBarView::Arrange(const RECT& bar) const
{
    const auto& ui = g_pCoreUI->TOPBAR;
    std::vector<Slot> slots;
    int right = bar.right - ui.RIGHT_MARGIN;
    for (const UINT item : ListValues(ui.ITEM_ORDER)) {
        if (!CQV_TopBar::IsShown(item) || m_leftOut[item])
            continue;
        const int width = item == TOPBAR_TIME && Shows12Hours() ? ui.TIME_12H_CX : ui.ITEM_CX[item];
        // A narrow bar keeps a third of its width for the title.
        if (right - width < bar.left + bar.Width() / 3)
            break;
        slots.push_back({item, {right - width, bar.top, right, bar.bottom}});
        right -= width;
    }
    return slots;
}

RECT TopBarView::ItemRect(const RECT& bar, TOPBAR_ITEM_ID item) const
{
    const auto slots = Arrange(bar);
    const auto found = std::ranges::find(slots, item, &Slot::item);
    return found != slots.end() ? found->rect : RECT{};
}

RECT TopBarView::Extent(const RECT& bar) const
{
    const auto slots = Arrange(bar);
    return {slots.empty() ? bar.right : slots.back().rect.left, bar.top, bar.right, bar.bottom};
}

void TopBarView::Paint(HDC dc, const RECT& bar) const
{
    const auto& ui = g_pCoreUI->TOPBAR;
    for (const auto& [item, rect] : Arrange(bar)) {
        if (CQV_TopBar::IsDark(item))
            continue;
        if (item == TOPBAR_TIME) {
            CTL_DrawText(dc, TimeText(), rect, Core_GetSysColor(ui.TIME_TXT_PARAM.color), ui.TIME_TXT_PARAM.fontSize,
                         DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        } else {
            qv::DrawImageCell(dc, rect.Centered(ui.ICON_SIZE), nullptr, IMG_TOPBAR_FIRST + item, CellOf(item));
        }
    }
}

} // namespace qv
