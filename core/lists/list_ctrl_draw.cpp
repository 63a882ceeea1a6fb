// The list's surfaces, and how whole frames and single items reach the screen.
#include "core/lists/list_ctrl.h"

#include "core/controls/focus_mark.h"
#include "core/controls/scroll_bar.h"
#include "core/graphics/gdi_obj.h"
#include "core/lists/drawing.h"
#include "core/lists/list_canvas.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"

#include <algorithm>
#include <utility>

// The new surface replaces m_ownBackground only after Create() has succeeded, so a failure leaves
// the former one in place. With no BkgndImage there is nothing to build: the call reports success,
// and RestoreBackground() reads from m_background as long as m_ownBackground is null.
bool CQV_ListCtrl::CreateBkgndHDC()
{
    if (!m_look.BkgndImage)
        return true;
    auto surface = std::make_unique<CQV_DDrawHDC>();
    if (!surface->Create(m_parent, m_rect.Width(), m_rect.Height(), "CQV_ListCtrl::CreateBkgndHDC"))
        return false;
    m_ownBackground = std::move(surface);
    return true;
}

void CQV_ListCtrl::LoadBkgndImage()
{
    if (!m_ownBackground)
        return;
    const HDC dc = m_ownBackground->GetHdc();
    const RECT whole = m_ownBackground->Bounds();
    PaintBackground(dc, whole);

    // rest is the part left for BkgndImage. With a surface 400 high, a top margin of 40 and a
    // bottom margin of 30, it shrinks to 40..370 when both margin images are drawn. A margin whose
    // image fails to draw stays inside rest and is covered by BkgndImage instead.
    RECT rest = whole;
    if (m_resType == GUI_RES_ID) {
        const RECT top{0, 0, whole.right, m_layout.topMargin};
        const RECT bottom{0, whole.bottom - m_layout.bottomMargin, whole.right, whole.bottom};
        if (!top.IsEmpty() && qv::FillImage(dc, top, m_look.hModule, m_look.TopMarginImage))
            rest.top = top.bottom;
        if (!bottom.IsEmpty() && qv::FillImage(dc, bottom, m_look.hModule, m_look.BottomMarginImage))
            rest.bottom = bottom.top;
    }
    qv::FillImage(dc, rest, m_look.hModule, m_look.BkgndImage);
}

// The list's own surface starts out from PaintBackground(), so it is filled again as soon as the
// handle behind it changes. Nothing is redrawn on the screen here.
bool CQV_ListCtrl::ChangeWinBackground(HDC background)
{
    const std::lock_guard lock(m_lock);
    m_background = background;
    LoadBkgndImage();
    return IsValid();
}

bool CQV_ListCtrl::ReCreateBkgnd()
{
    if (!IsValid())
        return false;
    const std::lock_guard lock(m_lock);
    if (!qv::Succeeded(CreateBkgndHDC(), "CQV_ListCtrl::ReCreateBkgnd: CreateBkgndHDC() return FALSE!\r\n"))
        return false;
    LoadBkgndImage();
    return true;
}

// Builds what a draw needs on first use, and again after FreeTempMemory() has dropped it. The
// drawing methods call it with m_lock held and give up when it returns false, because what follows
// uses m_canvas without a null check.
bool CQV_ListCtrl::CreateTempHDC()
{
    if (m_look.BkgndImage && !m_ownBackground && !ReCreateBkgnd())
        return false;
    if (m_canvas)
        return true;
    auto canvas = std::make_unique<Canvas>();
    if (!canvas->surface.Create(m_parent, m_layout.width, m_layout.height, "CQV_ListCtrl::CreateTempHDC"))
        return false;
    // The canvas has to be in m_canvas before CreateFonts() runs, since the fonts are stored
    // inside it.
    m_canvas = std::move(canvas);
    CreateFonts();
    return true;
}

// The index is the focus state: fonts[0] is for ordinary items and fonts[1] for the one drawn as
// focus. DescribePart() picks between them in the same way.
void CQV_ListCtrl::CreateFonts()
{
    for (const bool focused : {false, true})
        m_canvas->fonts[focused].Reset(CQV_GdiObj::CreateHFONT(m_fontSizes[focused]));
}

// The pointer is borrowed. It is null until a draw has built the canvas, and FreeTempMemory()
// makes an earlier one invalid.
CQV_DDrawHDC* CQV_ListCtrl::GetTempHDC() const
{
    const std::lock_guard lock(m_lock);
    return m_canvas ? &m_canvas->surface : nullptr;
}

void CQV_ListCtrl::FreeTempMemory(bool full)
{
    StopAutoDraging();
    const std::lock_guard lock(m_lock);
    m_canvas.reset();
    Control::FreeTempMemory(full);
}

void CQV_ListCtrl::FreeBkgndMemory(bool full)
{
    FreeTempMemory(full);
    m_ownBackground.reset();
}

// The area is relative to the list. The list's own surface shares that origin, but m_background
// does not: with m_rect at (100, 50), no offset and an area starting at (10, 20), the copy starts
// at (110, 70) there.
void CQV_ListCtrl::RestoreBackground(const RECT& area)
{
    const HDC dc = m_canvas->surface.GetHdc();
    if (m_ownBackground)
        qv::CopyOut(dc, area.TopLeft(), *m_ownBackground, area);
    else
        qv::CopyBackground(dc, area, m_background, m_rect.TopLeft() + m_backgroundOffset + area.TopLeft());
}

// With check set and self-updating disabled, the list does not paint itself here. It either passes
// the call to Control::Update() or asks the owner for a redraw with CTL_NOTIFY_REDRAW, in which
// case dc goes unused.
bool CQV_ListCtrl::Update(HDC dc, bool check)
{
    if (!check || !m_selfUpdateDisabled)
        return UpdateToHDC(dc, m_rect.left + m_updateOffset.x, m_rect.top + m_updateOffset.y);
    if (m_ctnMessage != 0)
        return Control::Update(dc, true);
    NotifyOwner(CTL_NOTIFY_REDRAW);
    return true;
}

bool CQV_ListCtrl::UpdateToHDC(HDC dc, int x, int y)
{
    if (!IsValid())
        return false;
    // m_lock has to be re-entrant: CreateTempHDC() can reach ReCreateBkgnd(), and
    // ApplyCountChange() can reach ChangeBeginPos(), both of which lock it again on this thread.
    const std::lock_guard lock(m_lock);
    RestartScrollingText();
    SetScrollBarTotalStep();
    // Must come before any item is placed, because it may move the page's begin, which the item
    // rectangles are computed from.
    ApplyCountChange();

    const RECT at = RECT::At({x, y}, m_rect.Size());
    if (IsHidden()) {
        NoteMark(false, {});
        qv::DropControlPlace(this);
        PaintBackground(qv::OutputDc(m_parent, m_lender, dc), at);
        return true;
    }
    if (!CreateTempHDC())
        return false;
    const qv::OutputDc output(m_parent, m_lender, dc);
    const DrawnInto drawnInto(output);
    BeginFocusDrawing();

    const RECT whole = m_canvas->surface.Bounds();
    RestoreBackground(whole);
    UpdateOnePage(m_pageId, -m_slideOffset);
    // A page with no more than m_itemsBeyondContent items still gets the empty-page block, placed
    // below the last of them. It is left out while the page is sliding.
    if (const int count = CurPage().count; count <= m_itemsBeyondContent && m_slideOffset == 0) {
        const int top =
            count == 0 ? m_layout.topMargin : static_cast<int>(m_layout.ItemRect(count - 1, CurPage().begin).bottom);
        DrawEmptyPage(m_canvas->surface.GetHdc(), {0, top, whole.right, whole.bottom - m_layout.bottomMargin});
    }
    // A negative offset moves the current page to the right and brings in the previous one on its
    // left. With a width of 320 and an offset of -256, the current page is drawn at +256 and its
    // neighbour at -64, so the two meet without a gap.
    const int side = m_slideOffset < 0 ? -1 : 1;
    if (m_slideOffset != 0 && HasPage(m_pageId + side))
        UpdateOnePage(m_pageId + side, side * m_layout.width - m_slideOffset);
    DrawScrollBar();
    NoteFocusBar();
    NotePlace(m_rect.Offset(m_updateOffset));
    // The margins are restored last, to wipe off the parts of half-visible items that were drawn
    // into them.
    RestoreBackground({0, 0, whole.right, m_layout.topMargin});
    RestoreBackground({0, whole.bottom - m_layout.bottomMargin, whole.right, whole.bottom});

    qv::CopyOut(output, at.TopLeft(), m_canvas->surface, whole);
    return true;
}

void CQV_ListCtrl::SetEmptyText(std::u16string what, std::u16string how)
{
    m_emptyWhat = std::move(what);
    m_emptyHow = std::move(how);
}

void CQV_ListCtrl::DrawEmptyPage(HDC dc, const RECT& page) const
{
    // The picture, what is missing and how to fill it stand as one block in the middle of the page.
    const QV_TXT_PARAM& whatStyle = g_pCoreUI->LSTCTL.EMPTY_TXT_PARAM;
    const QV_TXT_PARAM& howStyle = g_pCoreUI->LSTCTL.EMPTY_HINT_TXT_PARAM;
    constexpr int kGap = 8;
    constexpr int kSideMargin = 16;
    constexpr UINT kFormat = DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL;
    const RECT column{page.left + kSideMargin, page.top, page.right - kSideMargin, page.bottom};
    // Measures the wrapped height with the same format flags that draw the text later; different
    // flags could break the lines elsewhere and spoil the centring. An empty text takes no height.
    const auto heightOf = [&](std::u16string_view text, int fontSize) {
        if (text.empty())
            return 0;
        const qv::TextPen pen(dc, 0, fontSize);
        RECT needed = column;
        DrawText(dc, text, &needed, kFormat | DT_CALCRECT);
        return needed.Height();
    };
    const SIZE picture = m_emptyPicture ? qv::ImageSize(m_emptyModule, m_emptyPicture) : SIZE{};
    const int whatCy = heightOf(m_emptyWhat, whatStyle.fontSize);
    const int howCy = heightOf(m_emptyHow, howStyle.fontSize);
    const int pictureCy = static_cast<int>(picture.cy);
    // The picture is followed by a double gap if any text comes after it, and the two texts are
    // one gap apart. On a page 300 high with a picture of 64 and texts of 20 and 40, the gaps add
    // up to 24, so the block starts (300 - 148) / 2 = 76 below the top. A block taller than the
    // page starts at its top.
    const int gaps = kGap * ((pictureCy > 0 && whatCy + howCy > 0 ? 2 : 0) + (whatCy > 0 && howCy > 0 ? 1 : 0));
    int top = page.top + std::max(0, (page.Height() - pictureCy - whatCy - howCy - gaps) / 2);
    if (pictureCy > 0) {
        qv::CenterImage(dc, {page.left, top, page.right, top + pictureCy}, m_emptyModule, m_emptyPicture);
        top += pictureCy + 2 * kGap;
    }
    if (whatCy > 0) {
        CTL_DrawText(dc, m_emptyWhat, {column.left, top, column.right, top + whatCy}, Core_GetSysColor(whatStyle.color),
                     whatStyle.fontSize, kFormat);
        top += whatCy + kGap;
    }
    if (howCy > 0)
        CTL_DrawText(dc, m_emptyHow, {column.left, top, column.right, top + howCy}, Core_GetSysColor(howStyle.color),
                     howStyle.fontSize, kFormat);
}

void CQV_ListCtrl::Paint(HDC dc, const RECT& at)
{
    UpdateToHDC(dc, at.left, at.top);
}

// Brings the focused item back into view after items were added or removed. The copy pretends that
// the focus comes from item 0 and takes out the distance the page is dragged beyond its end, so
// the result does not depend on where the focus was before.
void CQV_ListCtrl::ApplyCountChange()
{
    if (!std::exchange(m_countsChanged, false) || IsUpdating())
        return;
    const Page& page = CurPage();
    Page fromStart = page;
    fromStart.focus = 0;
    fromStart.begin -= DraggedOutBy();
    // No redraw is asked for, since the caller is already painting the frame. The owner still gets
    // CTL_NOTIFY_BEGINPOS in the middle of it.
    if (const int begin = BeginToShow(fromStart, page.focus, m_freezeLines); begin != page.begin)
        ChangeBeginPos(begin, Overshoot::No, false);
}

void CQV_ListCtrl::DrawScrollBar()
{
    if (!m_scrollBar || (!IsScrollBarUsable() && (m_mode & LISTCTRL_SCRBAR_MASK) != LISTCTRL_SCRBAR_ALWAYS))
        return;
    // begin can be negative while the page is pulled beyond its start (see ChangeBeginPos), and
    // the bar is given 0 then.
    m_scrollBar->SetCurStep(std::max(CurPage().begin, 0));
    PaintParts(RECT::Of(m_rect.Size()), m_rect.Offset(m_updateOffset),
               [&] { m_scrollBar->PaintOver(m_canvas->surface.GetHdc(), {}); });
}

void CQV_ListCtrl::UpdateScrollBar()
{
    const std::lock_guard lock(m_lock);
    if (m_selfUpdateDisabled) {
        Redraw();
    } else if (CreateTempHDC()) {
        RestoreBackground(m_scrollBarRect);
        DrawScrollBar();
        BitItemToScreen(m_scrollBarRect);
    }
}

// Clips to the band between the margins, so an item that is half scrolled out does not paint over
// them. In a list 240 high with a bottom margin of 30, an item at 200..250 is copied as 200..210.
void CQV_ListCtrl::BitItemToScreen(const RECT& area)
{
    const RECT shown =
        area.Intersection({0, m_layout.topMargin, m_layout.width, m_layout.height - m_layout.bottomMargin});
    qv::CopyOut(qv::OutputDc(m_parent, m_lender), m_rect.TopLeft() + m_updateOffset + shown.TopLeft(),
                m_canvas->surface, shown);
}

// Fixes the answer for the drawing that follows. It has to run before NoteFocusBar() and the item
// drawing, which read m_drawsFocus.
void CQV_ListCtrl::BeginFocusDrawing()
{
    m_drawsFocus = m_focusShown && qv::ShowsFocus(m_parent);
}

// A highlighted item counts as the focus mark only while the list holds the keys. The rectangle is
// moved from list coordinates to those m_rect is given in.
void CQV_ListCtrl::NoteFocusBar()
{
    const Page& page = CurPage();
    const bool marked =
        m_drawsFocus && (!m_highlightsFocus || m_holdsKeys) && page.HasFocus() && IsItemVisible(page.focus);
    const RECT rect =
        marked ? m_layout.ItemRect(page.focus, page.begin).Offset(m_rect.TopLeft() + m_updateOffset) : RECT{};
    NoteMark(marked, rect);
}

bool CQV_ListCtrl::IsItemVisible(int index) const
{
    const Page& page = CurPage();
    return index >= m_layout.FirstVisibleItem(page.begin) && index <= m_layout.LastVisibleItem(page.begin, page.count);
}

// Redraws one item in the canvas and copies just that part out. It refuses while the page slides
// or a drag runs, when item rectangles at rest do not match the screen.
bool CQV_ListCtrl::UpdateItem(int index, HDC dc, bool skipWhileTouched)
{
    if (!IsValid() || IsHidden() || m_drag.IsRunning() || (skipWhileTouched && IsUpdating()))
        return false;
    const std::lock_guard lock(m_lock);
    if (m_slideOffset != 0 || !IsItemVisible(index) || !CreateTempHDC())
        return false;

    const RECT rect = m_layout.ItemRect(index, CurPage().begin);
    BeginFocusDrawing();
    NoteFocusBar();
    RestoreBackground(rect);
    DrawRowImage(rect, 0);
    DrawItemImages(m_pageId, index, rect, true);
    // A failing icon or text is logged, but the rest of the item is still shown and the call
    // returns true.
    qv::Succeeded(UpdateIconToTempHDC(m_pageId, index, rect),
                  "CQV_ListCtrl::UpdateItem: UpdateIconToTempHDC(%d) return FALSE!\r\n", index);
    qv::Succeeded(UpdateTextToTempHDC(m_pageId, index, rect),
                  "CQV_ListCtrl::UpdateItem: UpdateTextToTempHDC(%d) return FALSE!\r\n", index);

    // A dc from the caller receives the item at its (0, 0), not at the item's place in the list.
    if (dc)
        qv::CopyOut(dc, {}, m_canvas->surface, rect);
    else
        BitItemToScreen(rect);
    return true;
}

bool CQV_ListCtrl::UpdateItemToHDC(int index, HDC dc, int x, int y)
{
    if (!IsValid() || !dc || m_drag.IsRunning() || m_touch == Touch::Dragging)
        return false;
    const std::lock_guard lock(m_lock);
    if (!IsItemVisible(index) || !CreateTempHDC())
        return false;

    // In the corner, so that an item that is half out of view comes out whole.
    const RECT rect = RECT::Of(m_layout.ItemRect(index, 0).Size());
    BeginFocusDrawing();
    // The background is taken from the target dc itself, so the item lands on whatever is already
    // there. For the same reason the normal item image is left out below.
    qv::CopyBackground(m_canvas->surface.GetHdc(), rect, dc, {x, y});
    DrawItemImages(m_pageId, index, rect, false);
    UpdateIconToTempHDC(m_pageId, index, rect);
    UpdateTextToTempHDC(m_pageId, index, rect);
    qv::CopyOut(dc, {x, y}, m_canvas->surface, rect);
    return true;
}

bool CQV_ListCtrl::ScrollFocusedItem()
{
    if (!IsValid() || IsHidden() || IsUpdating())
        return false;
    const std::lock_guard lock(m_lock);
    // The order matters: the text is advanced only while the focused item is in view, and the item
    // is redrawn only if that moved something. A full frame, in contrast, restarts the scrolling.
    return IsItemVisible(CurPage().focus) && m_scroll.Advance(m_scrollingText) && UpdateItem(CurPage().focus);
}

bool CQV_ListCtrl::DrawScrollingText(HDC dc, std::u16string_view text, const RECT& rect, UINT format)
{
    const std::lock_guard lock(m_lock);
    // A different text means that another item or new content is shown, so the position kept for
    // the old one no longer applies. The copy in m_scrollingText is also what ScrollFocusedItem()
    // advances between draws.
    if (m_scroll.state == CTL_SCROLL_TEXT::FITS || text != m_scrollingText) {
        RestartScrollingText();
        m_scrollingText = text;
    }
    // A text too wide for its row ends in an ellipsis, at rest and while it moves, until its end
    // comes into the row: never a letter cut in half at the row's edge.
    return CTL_ScrollText(m_scroll, dc, text, rect, format | DT_END_ELLIPSIS);
}
