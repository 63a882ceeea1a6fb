/*
 * Runs a row of icons whose layout follows from m_focus and m_zoom. Keys and touches change both
 * through SetZoom and then redraw; CalculateIconRect and Paint work the rectangles out afresh
 * through RowOf, so drawing, hit tests and the select animation agree without stored positions.
 * Swelling and shrinking are played as blocking steps, during which m_zooming makes Paint leave
 * out details. A press records in m_tapped whether its release will choose. Positions are relative
 * to the bar, and the public queries convert to and from the coordinates of GetRect().
 */
#include "core/lists/styles/zoom_bar.h"

#include "core/controls/input.h"
#include "core/graphics/image.h"
#include "core/lists/drawing.h"
#include "platform/kernel/clock.h"
#include "platform/window/message.h"

#include <cstdlib>
#include <utility>

namespace {

/// ZOOMBAR.USE_FOC_PARAM: when the focused item's text has a look of its own.
constexpr int kFocusedTextAfterKeys = 1;
constexpr int kFocusedTextAlways = 2;

} // namespace

CQV_ZoomBar::CQV_ZoomBar()
    : BarMenu("CQV_ZoomBar", g_pCoreUI->ZOOMBAR), m_normalText(m_style.NOR_TXT_PARAM),
      m_focusedText(m_style.FOC_TXT_PARAM), m_usesFocusedText(m_style.USE_FOC_PARAM >= kFocusedTextAlways)
{
}

CQV_ZoomBar::~CQV_ZoomBar()
{
    // The select animation's thread runs a method of this class on its members, so it has to end
    // before they are destroyed.
    StopSelectAni();
}

bool CQV_ZoomBar::Create(HWND parent, const ZOOMBAR_PARAM& param, const ZOOMBAR_RES& res)
{
    if (!BeginCreate("ZoomBar", parent, param.Rect, res.Frames, param.BkgndRect))
        return false;
    m_param = param;
    m_res = res;
    m_zoom.clear();
    return FinishCreate(parent, param.hBkgndDC);
}

bool CQV_ZoomBar::SetItemList(std::span<const WORD> icons)
{
    if (!IsValid() || icons.size() > MAINMENU_MAX_ITEMS)
        return false;
    const std::lock_guard lock(m_lock);
    SetItems(icons);
    return true;
}

bool CQV_ZoomBar::MoveItemID(int from, int to, bool focus)
{
    const std::lock_guard lock(m_lock);
    if (!MoveElement(m_items, from, to))
        return false;
    // m_focus is a position, not an item: unless told to follow, it stays put and may now stand on
    // another icon. Nothing is redrawn here.
    if (focus)
        SetFocus(to);
    return true;
}

void CQV_ZoomBar::SetTextFontSize(int normal, int focused)
{
    const std::lock_guard lock(m_lock);
    m_normalText.fontSize = static_cast<BYTE>(normal);
    m_focusedText.fontSize = static_cast<BYTE>(focused);
}

void CQV_ZoomBar::SetTextColor(COLORREF normal, COLORREF, COLORREF)
{
    const std::lock_guard lock(m_lock);
    m_normalText.color = normal;
}

void CQV_ZoomBar::SetSysDefColor()
{
    const std::lock_guard lock(m_lock);
    m_normalText.color = m_style.NOR_TXT_PARAM.color;
    m_focusedText.color = m_style.FOC_TXT_PARAM.color;
}

qv::ZoomRow CQV_ZoomBar::RowOf(qv::FrameSizes sizes) const
{
    return {.bar = Bounds().Size(),
            .sideMargin = m_param.wSideMargin,
            .iconGap = m_param.wIconGap,
            .bottomMargin = m_param.uIconBotMargin,
            .excursion = m_style.TOUCH_EXCURSION,
            .sizes = sizes};
}

qv::IconPlaces CQV_ZoomBar::CalculateIconRect() const
{
    return RowOf(FrameSizes()).Places(m_zoom, m_focus);
}

qv::ZoomRow::Hit CQV_ZoomBar::HitTest(POINT point, bool strict) const
{
    return RowOf(FrameSizes()).HitTest(CalculateIconRect(), point, m_focus >= 0, strict);
}

int CQV_ZoomBar::GetItemIdByPos(POINT point, RECT* itemRect, bool strict) const
{
    const int item = HitTest(point - GetRect().TopLeft(), strict).item;
    if (itemRect && item >= 0)
        *itemRect = CalculateIconRect()[item].rect.Offset(GetRect().TopLeft());
    return item;
}

int CQV_ZoomBar::GetPressedItem(RECT* itemRect) const
{
    if (m_pressed < 0 || m_pressed != m_focus)
        return -1;
    if (itemRect)
        *itemRect = CalculateIconRect()[m_pressed].rect.Offset(GetRect().TopLeft());
    return m_pressed;
}

void CQV_ZoomBar::SetZoom(int index, int lean)
{
    m_focus = index;
    if (index >= 0)
        m_lastFocus = index;
    m_zoom = qv::ZoomFrames(GetItemNumber(), m_frames.wFrameNumber, index, lean);
}

/// 0 when there is nothing to step through.
int CQV_ZoomBar::ZoomStep() const
{
    // With 5 frames a style step of 0 counts as 1, and one of 9 as 4, the whole range at once. A
    // single frame gives 0 too.
    return GetItemNumber() < 2 ? 0 : std::min(std::max<int>(m_style.FOCUS_ANI_STEP, 1), m_frames.wFrameNumber - 1);
}

void CQV_ZoomBar::ShowZoomStep()
{
    // Makes Paint leave out the arrows and, unless all texts are shown, the focused caption. It is
    // off again for the caller's last Update, which brings them back.
    m_zooming = true;
    Update();
    m_zooming = false;
    Sleep(qv::kFrameTimeMs);
}

void CQV_ZoomBar::Focus(int index)
{
    // Each step starts from the full zoom again, because ShrinkFrames alters m_zoom in place, and
    // takes off what is still missing. The lines after the loop show the end state.
    for (const int missing : qv::ZoomInShortfalls(m_frames.wFrameNumber, ZoomStep())) {
        SetFocus(index);
        qv::ShrinkFrames(m_zoom, missing);
        ShowZoomStep();
    }
    SetFocus(index);
    Update();
}

void CQV_ZoomBar::Unfocus(bool animate)
{
    const std::lock_guard lock(m_lock);
    if (m_focus < 0)
        return;
    // The focus stays set while the icons shrink, so the row is still laid out around it; only
    // then does SetFocus(-1) bring it to rest. m_lastFocus survives that, for HandleKey to return
    // to.
    while (animate && ZoomStep() > 0 && qv::ShrinkFrames(m_zoom, ZoomStep()))
        ShowZoomStep();
    SetFocus(-1);
    if (animate)
        Update();
}

bool CQV_ZoomBar::HandleKey(WPARAM key)
{
    if (key == APP_KEY_ESC) {
        Unfocus(true);
        return true;
    }
    const int step = StepOf(key);
    if (step == 0 && !qv::IsOkKey(key))
        return false;

    // With a style value of 1 the focused look comes with a key and goes with the next press on
    // the row; with 2 it stays on.
    m_usesFocusedText = m_style.USE_FOC_PARAM >= kFocusedTextAfterKeys;
    // On a row without focus even the OK key only brings the focus; the next key steps or chooses.
    // Seven items start at 7 / 2 = 3, and a step of 1 from item 6 wraps to 0.
    if (m_focus < 0)
        Focus(m_param.Flags.KeysRestoreFocus && HasItem(m_lastFocus) ? m_lastFocus : GetItemNumber() / 2);
    else if (step != 0)
        ChangeFocus(qv::Wrap(m_focus + step, GetItemNumber()), true);
    else
        Choose();
    return true;
}

bool CQV_ZoomBar::HandleTouch(UINT message, POINT point)
{
    // Every message but a move uses up the tap, so the release after a long press chooses nothing.
    // m_pressed outlasts the long press, so GetPressedItem can still name the icon.
    const bool tapped = message == WM_MOUSEMOVE ? m_tapped : std::exchange(m_tapped, false);
    if (message != WM_MOUSEMOVE && message != WM_PUB_TOUCH_LONG_PRESS)
        m_pressed = -1;
    if (message == WM_PUB_TOUCH_LONG_PRESS)
        return false;
    if (!Bounds().Contains(point)) {
        const bool hadFocus = m_focus >= 0;
        Unfocus(true);
        return hadFocus;
    }
    // Each arrow is a button too, which steps the focus one item its way.
    if (message == WM_LBUTTONDOWN) {
        const auto [left, right] = ArrowRects();
        // An arrow acts at once, as its key would. The flag then swallows the moves on the bar and
        // the release, so the same touch neither slides the row nor chooses.
        m_arrowPressed = left.Contains(point) || right.Contains(point);
        if (m_arrowPressed)
            return HandleKey(left.Contains(point) ? APP_KEY_LEFT : APP_KEY_RIGHT);
        return Press(point);
    }
    if (m_arrowPressed) {
        m_arrowPressed = message != WM_LBUTTONUP;
        return true;
    }
    if (message == WM_MOUSEMOVE)
        return Slide(point);
    if (!tapped || m_focus < 0)
        return false;
    Choose();
    return true;
}

bool CQV_ZoomBar::Press(POINT point)
{
    m_usesFocusedText = m_style.USE_FOC_PARAM >= kFocusedTextAlways;
    m_withinTolerance = true;
    m_lastTouch = point;
    const int item = HitTest(point, true).item;
    m_pressed = item;
    if (item < 0) {
        ChangeFocus(-1, true);
        return false;
    }

    // Compares with the old focus, before the lines below move it: the first tap on icon 3 focuses
    // it, and the second chooses it on release.
    m_tapped = m_param.Flags.OneTapChooses || item == m_focus;
    if (m_param.Flags.OneTapChooses || m_focus < 0) {
        Focus(item);
    } else {
        SetFocus(item);
        Update();
    }
    return true;
}

bool CQV_ZoomBar::Slide(POINT point)
{
    if (m_focus < 0 || m_frames.wFrameNumber < 2 || m_param.Flags.OneTapChooses)
        return false;
    if (m_withinTolerance && std::abs(point.x - m_lastTouch.x) <= g_pCoreUI->GESTURE.MOVE_MIN_OFFSET.cx) {
        m_withinTolerance = false;
        return true;
    }

    m_lastTouch = point;
    const auto [item, lean] = HitTest(point, true);
    // Once the finger has been on another icon the release no longer chooses, even if the finger
    // comes back.
    m_tapped = m_tapped && item == m_focus;
    SetZoom(item, lean);
    Update();
    return true;
}

void CQV_ZoomBar::PlaySelectAniInThread()
{
    if (!Strip()) {
        ShowBounce();
        return;
    }
    std::unique_lock lock(m_lock);
    if (m_focus < 0)
        return;
    const SIZE size = StripFrameSize(Bounds().Height());
    const int left = CalculateIconRect()[m_focus].rect.Centered(size).left;
    // The lock covers only the reading of focus and layout; held through ShowStrip, it would block
    // whoever needs it for as long as the strip plays.
    lock.unlock();
    ShowStrip(RECT::At({left, m_param.wSelAniTop}, size));
}

void CQV_ZoomBar::DrawBarStrip(HDC dc, int left, int right) const
{
    if (const BitmapData* strip = m_res.pBarBkgnd)
        CQV_Image::FillAlphaBitmap(dc, *strip, {left, Bounds().bottom - strip->Height, right, Bounds().bottom});
}

void CQV_ZoomBar::PaintBackground(HDC dc)
{
    const SIZE size = m_param.BkgndRect;
    const RECT rect = RECT::At({Bounds().Centered(size).left, Bounds().bottom - size.cy}, size);
    if (m_res.uBkgndResID != 0)
        CQV_Image::LoadImageFromRes(dc, m_res.uBkgndResID, rect, m_res.hModule);
    if (!m_param.Flags.StripSpansIcons)
        DrawBarStrip(dc, rect.left, rect.right);
}

void CQV_ZoomBar::Paint(HDC dc)
{
    // Kept in a named array because `row` only holds a view of the sizes and is used further down.
    const std::vector<SIZE> sizes = FrameSizes();
    const qv::ZoomRow row = RowOf(sizes);
    qv::IconPlaces places = row.Places(m_zoom, m_focus);
    if (m_param.Flags.StripSpansIcons && !places.empty()) {
        const int reach = m_param.wBarBkgndXMargin;
        DrawBarStrip(dc, places.front().rect.left - reach, places.back().rect.right + reach);
    }
    // The arrows tell that the row runs on; an icon that would stand cut at an end is left out.
    std::erase_if(places, [&](const qv::IconPlace& place) { return !row.Shows(place, m_focus); });
    for (const qv::IconPlace& place : places)
        DrawIcon(dc, Bounced(place, -m_frames.wFrameYMargin[place.frame]));
    // A second pass, so that no neighbour's icon covers a text. After the erasure an index no
    // longer equals its item, hence place.item.
    for (const qv::IconPlace& place : places) {
        const bool focused = place.item == m_focus;
        if (!(focused && IsBouncing()) && (m_param.Flags.ShowAllTexts || (focused && !m_zooming)))
            DrawCaption(dc, place);
    }

    const RECT bar = Bounds();
    const int margin = m_param.wSideMargin;
    // Wipes what icons, texts or the strip spilled into the margins. The arrows come later, or
    // those standing in a margin would be wiped too.
    RestoreBackground(dc, {0, 0, margin, bar.bottom});
    RestoreBackground(dc, {bar.right - margin, 0, bar.right, bar.bottom});
    if (!m_zooming)
        DrawArrows(dc);
}

void CQV_ZoomBar::DrawCaption(HDC dc, const qv::IconPlace& place) const
{
    RECT box = place.rect;
    if (m_param.uTxtBkgndCX > 0 && m_param.uTxtBkgndCY > 0) {
        box =
            BoxOver(place.rect, m_param.uTxtBkgndCX, m_param.wTxtBkgndTop, m_param.wTxtBkgndTop + m_param.uTxtBkgndCY);
        if (m_res.uTxtBkgndResID != 0)
            CQV_Image::LoadImageFromRes(dc, m_res.uTxtBkgndResID, box, m_res.hModule);
    }
    DrawItemText(dc, place.item, {box.left, m_param.wTxtTop, box.right, Bounds().bottom},
                 place.item == m_focus && m_usesFocusedText ? m_focusedText : m_normalText);
}

std::pair<RECT, RECT> CQV_ZoomBar::ArrowRects() const
{
    const RECT& left = m_param.DirRect;
    if (left.IsEmpty() || m_res.uDirResID == 0)
        return {};
    // With no focus, -1 matches neither end and a filled row shows both arrows. On a bar 800 wide,
    // a left arrow from 10 to 40 is mirrored to 760 to 790.
    return {m_focus != 0 ? left : RECT{},
            m_focus != GetItemNumber() - 1 ? RECT::At({Bounds().right - left.right, left.top}, left.Size()) : RECT{}};
}

void CQV_ZoomBar::DrawArrows(HDC dc) const
{
    const auto draw = [&](const RECT& where, int cell) {
        if (where.IsEmpty())
            return;
        const RECT source = RECT::At({cell * where.Width(), 0}, where.Size());
        CQV_Image::LoadImageFromRes(dc, m_res.uDirResID, where, m_res.hModule, &source);
    };
    const auto [left, right] = ArrowRects();
    draw(left, 0);
    draw(right, 1);
}

void CQV_ZoomBar::UpdateItemToHDC(HDC dc, int index, int x, int y)
{
    const std::lock_guard lock(m_lock);
    const HDC temp = HasItem(index) ? TempDc("UpdateItemToHDC") : nullptr;
    if (!temp)
        return;
    // Of this place only the frame and size at the present zoom are used; the icon is drawn at the
    // origin of the temporary DC and then copied to x, y.
    qv::IconPlace place = CalculateIconRect()[index];
    const RECT box = RECT::Of(place.rect.Size());
    place.rect = box.Offset(0, -m_param.uIconBotMargin2);
    FillRect(temp, box, 0);
    DrawIcon(temp, place);
    BitBlt(dc, x, y, box.Width(), box.Height(), temp, 0, 0);
}
