// Drawing the list's items into its back buffer.
#include "core/lists/list_ctrl.h"

#include "core/graphics/image.h"
#include "core/lists/images.h"
#include "core/lists/list_canvas.h"
#include "core/state/core_param.h"
#include "core/util/log.h"

#include <algorithm>

namespace {

/// No text is drawn into a rectangle of this width or height, or less.
constexpr SIZE kTooSmallForText{10, 4};

} // namespace

// Focused comes from IsDrawnAsFocus(), so a merely highlighted item takes the plain path and its
// text does not scroll. The focused one goes back to the list, which keeps the scroll position
// from one draw to the next.
bool LISTCTRL_ITEM::DrawText(HDC dc, std::u16string_view text, const RECT& rect) const
{
    if (Focused && pList)
        return pList->DrawScrollingText(dc, text, rect, Format);
    ::DrawText(dc, text, rect, Format);
    return true;
}

// Draws one page moved sideways by shift; UpdateToHDC() calls it a second time for the neighbour
// during a slide. Images and icons go first and texts in a second pass, so no image of a later
// item can cover the text of an earlier one.
void CQV_ListCtrl::UpdateOnePage(int page, int shift)
{
    const Page& state = m_pages[page];
    const int last = m_layout.LastVisibleItem(state.begin, state.count);
    const auto forEachVisible = [&](const auto& draw) {
        for (int index = m_layout.FirstVisibleItem(state.begin); index <= last; ++index)
            draw(index, m_layout.ItemRect(index, state.begin).Offset(shift, 0));
    };
    const auto onSurface = [&](const RECT& rect) { return rect.right > 0 && rect.left < m_layout.width; };

    forEachVisible([&](int index, const RECT& rect) {
        // The row image spans a whole line, so it is drawn once, with the line's first item. This
        // comes before the onSurface test, because the first column may have slid out while others
        // of the same line are still in view.
        if (m_layout.FirstItemOf(m_layout.LineOf(index)) == index)
            DrawRowImage(rect, shift);
        if (onSurface(rect)) {
            DrawItemImages(page, index, rect, true);
            UpdateIconToTempHDC(page, index, rect);
        }
    });
    forEachVisible([&](int index, const RECT& rect) {
        if (onSurface(rect))
            UpdateTextToTempHDC(page, index, rect);
    });
}

// The image keeps its own height, cut to that of the line, and is stretched to the full width. For
// a line at 100..140 and an image 10 high, the bottom placement gives 130..140. Any other
// placement value fills the whole line.
RECT CQV_ListCtrl::PlaceImage(GUI_IMAGE image, const RECT& line) const
{
    const int height = std::min(qv::ImageSize(m_look.hModule, image).cy, line.Height());
    switch (m_look.Placement) {
    case LISTCTRL_PLACE_TOP:
        return {line.left, line.top, line.right, line.top + height};
    case LISTCTRL_PLACE_CENTER:
        return line.Centered({line.Width(), height});
    case LISTCTRL_PLACE_BOTTOM:
        return {line.left, line.bottom - height, line.right, line.bottom};
    default:
        return line;
    }
}

void CQV_ListCtrl::DrawRowImage(const RECT& item, int shift)
{
    if (m_resType != GUI_RES_BITMAP || !m_look.RowImage)
        return;
    // item already includes the shift but the layout's margins do not, so it is added here.
    // Without it the row image would stand still while its items slide.
    const RECT line = m_layout.horizontal
                          ? item
                          : RECT{m_layout.leftMargin + shift, item.top, m_layout.lastColumnRight + shift, item.bottom};
    qv::FillImage(m_canvas->surface.GetHdc(), PlaceImage(m_look.RowImage, line), m_look.hModule, m_look.RowImage);
}

void CQV_ListCtrl::DrawItemImages(int page, int index, const RECT& rect, bool withNormalImage)
{
    if (m_resType != GUI_RES_BITMAP)
        return;
    const HDC dc = m_canvas->surface.GetHdc();
    const bool inGrid = m_layout.IsGridItem(index);
    const bool isLastSeparator =
        m_lastSeparatorDisabled && m_look.Placement == LISTCTRL_PLACE_BOTTOM && index == m_pages[page].count - 1;
    // The normal image is skipped where a row image already lies below, where the grid asks for
    // none, and for the last item when the images are separators at the bottom and the last one is
    // switched off.
    if (withNormalImage && !m_look.RowImage && !(inGrid && m_grid.NoNormalImage) && !isLastSeparator)
        qv::FillImage(dc, PlaceImage(m_look.NorItemImage, rect), m_look.hModule, m_look.NorItemImage);
    // The highlight and the focus image exclude each other, since one needs IsHighlighted() and
    // the other its opposite. A grid without a selection image of its own falls back to
    // SelItemImage.
    if (IsLitAsHighlight(page, index))
        qv::FillImage(dc, rect, nullptr, UINT{IDP_LSTCTL_ITEM_LIT});
    else if (IsDrawnAsFocus(page, index))
        qv::FillImage(dc, rect, m_look.hModule, inGrid && m_grid.pSelImage ? m_grid.pSelImage : m_look.SelItemImage);
}

bool CQV_ListCtrl::IsDrawnAsFocus(int page, int index) const
{
    return m_drawsFocus && !IsHighlighted() && index == m_pages[page].focus;
}

bool CQV_ListCtrl::IsLitAsHighlight(int page, int index) const
{
    // A highlight is no focus mark, so it stays lit while a dialog in front has the keys.
    return m_focusShown && IsHighlighted() && index == m_pages[page].focus;
}

SIZE CQV_ListCtrl::IconSizeOf(int index) const
{
    return m_layout.IsGridItem(index) ? m_grid.IconSize : m_iconSize;
}

// The icon starts out centred and is then moved along one axis, depending on the kind. In an item
// of 200 x 40 with a 32 x 32 icon beside the text, ContentXMargin 8 and IconXMargin 4, it gets
// 12..44 across and 4..36 down. An icon larger than the item is cut at the right and bottom edges.
RECT CQV_ListCtrl::GetItemIconRect(int index, const RECT& item) const
{
    const SIZE size = IconSizeOf(index);
    POINT corner = item.Centered(size).TopLeft();
    if (Kind() == LISTCTRL_ICON_TOP)
        corner.y = item.top + m_look.IconYMargin;
    else if (Kind() == LISTCTRL_ICON_BOTTOM)
        corner.y = item.bottom - size.cy - m_look.IconYMargin;
    else if (Kind() != LISTCTRL_ICON_ONLY)
        corner.x = item.left + m_look.ContentXMargin + m_look.IconXMargin;
    return {corner.x, corner.y, std::min(corner.x + size.cx, item.right), std::min(corner.y + size.cy, item.bottom)};
}

RECT CQV_ListCtrl::GetItemTextRect(int index, const RECT& item) const
{
    const SIZE icon = IconSizeOf(index);
    RECT text = item.Inflated(-m_look.ContentXMargin - m_look.TextXMargin, 0);
    if (Kind() == LISTCTRL_ICON_TOP) {
        text = text.Inflated(0, -m_look.IconYMargin);
        text.top += icon.cy;
    } else if (Kind() == LISTCTRL_ICON_BOTTOM) {
        text = text.Inflated(0, -m_look.IconYMargin);
        text.bottom -= icon.cy;
    } else {
        // IconXMargin counts on both sides of the icon. With a content margin of 8, a text margin
        // of 2, an icon margin of 4 and an icon 32 wide, the text starts at 10 + 8 + 32 = 50,
        // which is 6 after the icon's end.
        text.left += 2 * m_look.IconXMargin + icon.cx;
    }
    return text;
}

// Besides filling in the description, this sets the font, text colour and background mode in the
// canvas's DC. It therefore has to be called right before the part is drawn, also when the list
// draws its own text.
LISTCTRL_ITEM CQV_ListCtrl::DescribePart(LISTCTRL_PART part, int page, int index, const RECT& rect)
{
    // A highlight is written as the other items are; only the focus mark takes the focus's font and colour.
    const bool focused = IsDrawnAsFocus(page, index);
    const HDC dc = m_canvas->surface.GetHdc();
    SelectObject(dc, m_canvas->fonts[focused]);
    ::SetTextColor(dc, m_textColors[focused]);
    SetBkMode(dc, TRANSPARENT);
    return {this, part, page, index, rect, m_textFormat | DT_END_ELLIPSIS, focused};
}

bool CQV_ListCtrl::CallOwnerToDraw(const LISTCTRL_ITEM& item)
{
    if (m_drawItem)
        return m_drawItem(m_canvas->surface, item);
    qv::Log("CQV_ListCtrl::WARNING: Callback function not set in LISTCTRL_CALLBACK_ON mode!\r\n");
    return false;
}

// True also means that there was nothing to draw. In callback mode the owner draws the icon, and
// its result is passed on.
bool CQV_ListCtrl::UpdateIconToTempHDC(int page, int index, const RECT& item)
{
    if (!HasIcons() || IconSizeOf(index).cx == 0)
        return true;
    const RECT rect = GetItemIconRect(index, item);
    if (!HoldsItems())
        return CallOwnerToDraw(DescribePart(LISTCTRL_PART_ICON, page, index, rect));

    const auto& drawFileTypeIcon = Core_GetCallbacks().pfnDrawFileTypeIcon;
    // The file type callback gets the first try unless the icons are resource IDs. If it is not
    // set or returns false, the value is loaded as a resource instead.
    return (m_iconType != GUI_RES_ID && drawFileTypeIcon && drawFileTypeIcon(m_canvas->surface, rect, m_icons[index]))
           || CQV_Image::LoadImageFromRes(m_canvas->surface.GetHdc(), m_icons[index], rect, m_iconModule);
}

bool CQV_ListCtrl::UpdateTextToTempHDC(int page, int index, const RECT& item)
{
    const RECT rect = GetItemTextRect(index, item);
    // Both limits are inclusive: a rectangle of 10 x 20 stays empty, one of 11 x 5 is drawn. The
    // owner is not called for a text that is skipped here.
    if (!HasTexts() || rect.Width() <= kTooSmallForText.cx || rect.Height() <= kTooSmallForText.cy)
        return true;
    const LISTCTRL_ITEM part = DescribePart(LISTCTRL_PART_TEXT, page, index, rect);
    return HoldsItems() ? part.DrawText(m_canvas->surface.GetHdc(), m_texts[index]) : CallOwnerToDraw(part);
}
