/*
 * Runs a wheel of icons that turns by itself or rests until it is moved, with the focused item's
 * name in a box at the centre. m_ring holds the slots and the turn, m_focus the named item and
 * m_touch what a finger is doing; painting and hit testing both derive the icon places afresh from
 * the ring. Keys and swipes turn the ring, and dropping an icon on the centre chooses it. Create
 * comes first, as SetItemList refuses an invalid menu, and the timed turning yields to a held icon
 * and to the countdown that input restarts.
 */
#include "core/lists/styles/wheel.h"

#include "core/controls/input.h"
#include "core/graphics/image.h"
#include "core/util/log.h"
#include "platform/window/message.h"

#include <cstdlib>
#include <utility>

namespace {

// The time ShowNextFrame takes off the countdown per call, so it must be called at this interval
// for the wait to be right.
constexpr DWORD kTickMs = 100;

} // namespace

CQV_Wheel::CQV_Wheel()
    : BarMenu("CQV_Wheel", g_pCoreUI->WHEEL), m_normalText(m_style.NOR_TXT_PARAM), m_selectedText(m_style.SEL_TXT_PARAM)
{
}

CQV_Wheel::~CQV_Wheel()
{
    // Ends a running selection animation while the members it draws from still exist.
    StopSelectAni();
}

bool CQV_Wheel::Create(HWND parent, const WHEEL_PARAM& param, const WHEEL_RES& res)
{
    if (!BeginCreate("Wheel", parent, param.Rect, res.Frames, param.BkgndRect))
        return false;
    m_param = param;
    m_res = res;
    m_touch = Touch::None;
    m_countdown.Start(m_autoRollDisabled ? m_style.AUTOROLL_COUNTDOWN : 0);
    return FinishCreate(parent, param.hBkgndDC);
}

bool CQV_Wheel::SetItemList(std::span<const WORD> icons, std::span<const WORD> angles, WHEEL_DIRECTION keyDirection,
                            int frontAngle)
{
    // Every icon needs its own angle. Surplus angles are allowed and are cut off by first() below.
    if (!IsValid() || icons.empty() || icons.size() > MAINMENU_MAX_ITEMS || angles.size() < icons.size())
        return false;
    const std::lock_guard lock(m_lock);
    // The ring must accept the angles before the items are replaced; a turn with too few frames
    // for the slots leaves the old items in place.
    if (!m_ring.SetSlots(angles.first(icons.size()), frontAngle)) {
        qv::Log("CQV_Wheel::SetItemList: RollRoundFrameNum(= %d) is too small!\r\n", m_ring.FramesPerTurn());
        return false;
    }
    m_keyDirection = keyDirection;
    m_touch = Touch::None;
    SetItems(icons);
    if (m_autoRollDisabled)
        m_focus = m_ring.ItemOnFirstSlot();
    return true;
}

void CQV_Wheel::SetTextFontSize(int normal, int selected)
{
    const std::lock_guard lock(m_lock);
    // The size is stored in a byte, so values above 255 wrap: 300 becomes 44.
    m_normalText.fontSize = static_cast<BYTE>(normal);
    m_selectedText.fontSize = static_cast<BYTE>(selected);
}

void CQV_Wheel::SetTextColor(COLORREF normal, COLORREF selected, COLORREF)
{
    const std::lock_guard lock(m_lock);
    m_normalText.color = normal;
    m_selectedText.color = selected;
}

void CQV_Wheel::SetSysDefColor()
{
    SetTextColor(m_style.NOR_TXT_PARAM.color, m_style.SEL_TXT_PARAM.color, 0);
}

void CQV_Wheel::SetRollRoundFrameNum(int frames)
{
    const std::lock_guard lock(m_lock);
    // SetSlots is where the count is checked against the slots, so set it before SetItemList.
    m_ring.SetFramesPerTurn(frames);
}

void CQV_Wheel::SetRollDirection(WHEEL_DIRECTION direction)
{
    const std::lock_guard lock(m_lock);
    m_ring.SetDirection(direction);
}

bool CQV_Wheel::ShowNextFrame()
{
    if (!IsValid())
        return false;
    const std::lock_guard lock(m_lock);
    // A held icon stops the turning, as does a wheel that does not roll; true still reports a
    // working menu.
    if (m_touch != Touch::None || m_autoRollDisabled)
        return true;
    // When the wait runs out the focus is dropped, and the same call can already take the first
    // step of the turn.
    if (m_countdown.Tick(kTickMs))
        m_focus = -1;
    if (!m_countdown.Running()) {
        m_ring.Advance();
        Update();
    }
    return true;
}

// The result has one place per item at that item's index, which Press relies on. Fitting may offer
// the ring fewer sizes than the menu has, so that the icons stay apart.
qv::IconPlaces CQV_Wheel::CalculateIconRect() const
{
    if (m_items.empty())
        return {};
    const SIZE size = Bounds().Size();
    const std::vector<SIZE> sizes = FrameSizes();
    return m_ring.Places(size, m_ring.Fitting(size, sizes));
}

void CQV_Wheel::SetFocus(int index)
{
    // A wheel that does not turn by itself names the icon in front whenever nothing else is focused.
    m_focus = index < 0 && m_autoRollDisabled && !m_items.empty() ? m_ring.ItemOnFirstSlot() : index;
}

void CQV_Wheel::PaintBackground(HDC dc)
{
    if (const RECT rect = Bounds().Centered(m_param.BkgndRect); m_res.uBkgndResID != 0 && !rect.IsEmpty())
        CQV_Image::LoadImageFromRes(dc, m_res.uBkgndResID, rect, m_res.hModule);
}

void CQV_Wheel::Paint(HDC dc)
{
    // Nearer icons are painted later and cover those behind. A dragged icon is left out of its
    // slot unless hiding is disabled, and is drawn last, above the name box.
    for (const qv::IconPlace& place : qv::BackToFront(CalculateIconRect())) {
        if (!IsDragging() || m_hideDisabled || place.item != m_held.item)
            DrawIcon(dc, place);
    }
    if (m_focus >= 0)
        DisplayText(dc);
    if (IsDragging())
        DrawIcon(dc, m_held);
}

void CQV_Wheel::DisplayText(HDC dc) const
{
    const bool selected = m_touch == Touch::OverCentre;
    const RECT box = Bounds().Centered({m_param.uTxtBkgndCX, m_param.uTxtBkgndCY});
    // Clears icons that reach into the box, so the name does not stand on top of them.
    RestoreBackground(dc, box);
    if (const UINT image = selected ? m_res.uTxtBkgndSelResID : m_res.uTxtBkgndResID; image != 0)
        CQV_Image::LoadImageFromRes(dc, image, box, m_res.hModule);
    DrawItemText(dc, m_focus, box, selected ? m_selectedText : m_normalText, DT_VCENTER);
}

void CQV_Wheel::PlaySelectAniInThread()
{
    ShowStrip(Bounds().Centered(StripFrameSize(Bounds().Height())));
}

bool CQV_Wheel::HandleKey(WPARAM key)
{
    m_countdown.Start(m_style.AUTOROLL_COUNTDOWN);
    // Turns the key's step round for wheels whose slots run the other way. It is 0 for keys
    // without a direction, OK among them.
    const int step = m_keyDirection == WHEEL_TO_NEXT_SLOT ? -StepOf(key) : StepOf(key);
    if (step == 0 && !qv::IsOkKey(key))
        return false;
    // OK without a focus falls through: it chooses nothing yet, but snaps the ring and focuses the
    // icon in front.
    if (step == 0 && m_focus >= 0) {
        Choose();
        return true;
    }

    // The ring turns under the focus, which stays where it is on the screen.
    m_ring.Snap(m_focus < 0 ? 0 : -step);
    // Focus and ring move by opposite steps, so the new item arrives in the slot of the old one.
    // Wrap closes the circle: of 8 items, 7 + 1 gives 0.
    m_focus = m_focus < 0 ? m_ring.ItemOnFirstSlot() : qv::Wrap(m_focus + step, GetItemNumber());
    m_touch = Touch::None;
    Update();
    return true;
}

bool CQV_Wheel::HandleTouch(UINT message, POINT point)
{
    // A long press lets go of a held icon without choosing it and reports the message as not
    // handled.
    if (message == WM_PUB_TOUCH_LONG_PRESS) {
        if (std::exchange(m_touch, Touch::None) != Touch::None)
            Update();
        return false;
    }

    m_countdown.Start(m_style.AUTOROLL_COUNTDOWN);
    // Applies while no icon is held; a drag that leaves the wheel is still followed. A resting
    // wheel that already names its front icon has nothing to change and passes the touch on.
    if (m_touch == Touch::None && !Bounds().Contains(point)) {
        m_pressPoint.reset();
        if (m_autoRollDisabled && m_focus == m_ring.ItemOnFirstSlot())
            return false;
        return ChangeFocus(-1, true);
    }
    if (message == WM_LBUTTONUP)
        return Release(point);
    if (message == WM_LBUTTONDOWN)
        Press(point);
    else if (m_touch != Touch::None)
        MoveIcon(point);
    else
        return false;
    return true;
}

void CQV_Wheel::Press(POINT point)
{
    const qv::IconPlaces places = CalculateIconRect();
    const int item = qv::FrontItemAt(places, point);
    m_pressPoint = point;
    // True when the finger lands on the item that was already focused; Release then takes the
    // touch as a choice. The exchange also sets the focus to -1 for a press beside the icons,
    // which Release needs to look for a swipe.
    m_tappedFocused = item == std::exchange(m_focus, item);
    m_touch = item >= 0 ? Touch::Pressed : Touch::None;
    if (item >= 0) {
        m_held = places[item];
        // Keeps the icon from jumping to the finger: grabbed 10 px from its left edge, it stays 10
        // px to the left of it.
        m_grabOffset = point - m_held.rect.TopLeft();
    }
    Update();
}

void CQV_Wheel::MoveIcon(POINT point)
{
    const POINT corner = point - m_grabOffset;
    const POINT moved = corner - m_held.rect.TopLeft();
    const SIZE tolerance = g_pCoreUI->GESTURE.MOVE_MIN_OFFSET;
    // Small tremors do not start a drag. Once dragging, every move counts, however short.
    if (!IsDragging() && std::abs(moved.x) <= tolerance.cx && std::abs(moved.y) <= tolerance.cy)
        return;

    const SIZE size = m_held.rect.Size();
    // The maximum is taken last, so an icon larger than the wheel ends at 0 and not at a negative
    // corner.
    m_held.rect = RECT::At({std::max(std::min(corner.x, Bounds().right - size.cx), 0),
                            std::max(std::min(corner.y, Bounds().bottom - size.cy), 0)},
                           size);
    const RECT drop = Bounds().Centered({m_param.uTxtBkgndCX, 2 * m_param.uTxtBkgndCY});
    m_touch = drop.Contains(m_held.rect.Center()) ? Touch::OverCentre : Touch::Dragging;
    // A drag is no longer a tap; it chooses only if it ends over the centre.
    m_tappedFocused = false;
    Update();
}

bool CQV_Wheel::Release(POINT point)
{
    // Both states are taken and reset up front, so no return below leaves a finger behind.
    const std::optional<POINT> pressPoint = std::exchange(m_pressPoint, std::nullopt);
    if (const Touch touch = std::exchange(m_touch, Touch::None); touch != Touch::None) {
        Update();
        // Ends the wait that HandleTouch has just started, so that the wheel turns on without
        // delay.
        if (!m_autoRollDisabled)
            m_countdown.Stop();
        if (m_focus >= 0 && (touch == Touch::OverCentre || m_tappedFocused))
            Choose();
        return true;
    }
    if (m_focus >= 0)
        return false;

    const SIZE threshold = g_pCoreUI->GESTURE.SLIDE_MIN_OFFSET;
    // Without a recorded press the way has no length, which is no swipe.
    const auto direction = qv::SwipeDirection(pressPoint.value_or(point), point, Bounds().Center(), threshold);
    if (m_autoRollDisabled) {
        // A swipe turns a resting wheel by one slot, and so does a tap on an arrow of the name box, as the key
        // it points to; the wheel rests again naming the icon now in front.
        const std::optional<WPARAM> arrow = direction ? std::nullopt : NameBoxEndAt(pressPoint.value_or(point), point);
        if (direction)
            m_ring.Snap(*direction == WHEEL_TO_NEXT_SLOT ? 1 : -1);
        // Must precede HandleKey: with the front item focused, the arrow turns the wheel by a
        // slot, while without a focus it would merely focus that item. HandleKey updates the
        // screen itself when it succeeds.
        SetFocus(-1);
        if (!arrow || !HandleKey(*arrow))
            Update();
    } else if (direction) {
        // A wheel that rolls keeps turning and just takes the direction of the swipe, at once
        // instead of after the countdown.
        m_countdown.Stop();
        m_ring.SetDirection(*direction);
    }
    return true;
}

std::optional<WPARAM> CQV_Wheel::NameBoxEndAt(POINT press, POINT release) const
{
    const RECT box = Bounds().Centered({m_param.uTxtBkgndCX, m_param.uTxtBkgndCY});
    // The outer thirds act as arrows: in a box 300 px wide, the first and the last 100 px. The
    // middle gives no key.
    const LONG end = box.Width() / 3;
    const std::pair<RECT, WPARAM> ends[] = {{{box.left, box.top, box.left + end, box.bottom}, APP_KEY_LEFT},
                                            {{box.right - end, box.top, box.right, box.bottom}, APP_KEY_RIGHT}};
    for (const auto& [rect, key] : ends) {
        // Press and release must fall in the same end, so sliding from one to the other does
        // nothing.
        if (rect.Contains(press) && rect.Contains(release))
            return key;
    }
    return std::nullopt;
}
