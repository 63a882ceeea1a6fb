/*
 * Follows the pen over the keypad, shows keys going down, and tells the parent when one is to be
 * typed. Pen-down stores the key and sets m_held; pen-up, a cancelled touch or another pen-down
 * ends the hold through Unfocus. Two bitmaps of the keypad's full size hold it with all keys up
 * and all keys down, and single keys are copied out of them. AttachMessage has to follow Create,
 * which begins by resetting the whole object.
 */
#include "apppub/text/input/keypad.h"

#include "apppub/text/input/keypad_pictures.h"
#include "core/controls/input.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/util/log.h"
#include "platform/window/message.h"

#include <utility>

namespace {

/// The elements of GESTURE.LONGPRESS_DELETE; all but the first are ticks.
enum RepeatSetting { kSlowRepeats, kFirstDelay, kSlowInterval, kFastInterval };

int Setting(RepeatSetting setting)
{
    return g_pCoreUI->GESTURE.LONGPRESS_DELETE[setting];
}

WCHAR GetChnKey(WCHAR character)
{
    // The two strings are matched by position, so they must keep the same length and order: "/" is
    // the ninth in one and "、" in the other.
    constexpr std::u16string_view kWestern = u"!,.?:;<>/";
    constexpr std::u16string_view kChinese = u"！，。？：；《》、";
    const std::size_t place = kWestern.find(character);
    return place == kWestern.npos ? character : kChinese[place];
}

WCHAR Shifted(WCHAR character)
{
    // Shift turns "b" into "B" and "?" into "？", and leaves a digit as it is.
    return character >= u'a' && character <= u'z' ? static_cast<WCHAR>(character - u'a' + u'A') : GetChnKey(character);
}

void CopyKey(HDC dc, POINT origin, const CQV_DDrawHDC& picture, const RECT& key)
{
    BitBlt(dc, origin.x + key.left, origin.y + key.top, key.Width(), key.Height(), picture.GetHdc(), key.left, key.top);
}

} // namespace

bool CQV_Keypad::Create(HWND parent, INPUT_METHOD method, const RECT& rect)
{
    Destroy();
    if (parent == 0) {
        qv::Log("CQV_Keypad::Create: Wrong parameter, parentWnd/pKeypadParam is NULL!\r\n");
        return false;
    }
    if (rect.IsEmpty()) {
        qv::Log("CQV_Keypad::Create: Wrong parameter: pKeypadParam->rect!\r\n");
        return false;
    }
    // CreateBkgndHDC takes its size from this.
    m_rect = rect;
    if (!qv::Succeeded(CreateBkgndHDC(parent), "CQV_Keypad::Create: CreateBkgndHDC() return FALSE!\r\n"))
        return false;
    // SetInputMethod refuses to work until the parent is set.
    m_parent = parent;
    SetInputMethod(method);
    return true;
}

bool CQV_Keypad::CreateBkgndHDC(HWND parent)
{
    constexpr std::string_view kCaller = "CQV_Keypad::CreateBkgndHDC";
    return m_normal.Create(parent, m_rect.Width(), m_rect.Height(), kCaller)
           && m_pressed.Create(parent, m_rect.Width(), m_rect.Height(), kCaller);
}

bool CQV_Keypad::SetInputMethod(INPUT_METHOD method)
{
    if (!IsValid())
        return false;
    m_method = method;
    m_layout = qv::KeyLayout::Of(method);
    // The old key belongs to the old layout. Without a hold, the pen-up still to come types
    // nothing. Shift stays as it was.
    m_lastKey = {};
    m_held = false;

    if (!qv::LoadKeypadPicture(m_normal, method))
        return false;
    // Without a picture of pressed keys the normal one stands in, so that no keys of the previous
    // method show up.
    if (!qv::LoadKeypadPicture(m_pressed, method, /*pressed*/ true))
        m_pressed.BitBlt(0, 0, m_rect.Width(), m_rect.Height(), m_normal);
    return true;
}

bool CQV_Keypad::PreTranslateMessage(const MSG& msg)
{
    if (!IsValid())
        return false;
    switch (msg.message) {
    case WM_LBUTTONDOWN:
        return OnPenDown(PointFromLParam(msg.lParam) - m_rect.TopLeft());
    case WM_MOUSEMOVE:
        return m_held;
    case WM_LBUTTONUP:
        return OnPenUp(PointFromLParam(msg.lParam) - m_rect.TopLeft());
    case WM_PUB_LONGPRESS_CHECK:
        return OnLongPressTick();
    // Returns false so that the message is not used up here.
    case qv::kCancelTouchMessage:
        Unfocus();
        return false;
    default:
        return false;
    }
}

bool CQV_Keypad::OnPenDown(POINT point)
{
    Unfocus();
    if (!m_normal.Bounds().Contains(point))
        return false;
    if (const auto key = m_layout.KeyAt(point)) {
        m_lastKey = *key;
        // Set before UpdateKey, which chooses the picture by it.
        m_held = true;
        m_ticksToRepeat = Setting(kFirstDelay);
        m_repeats = 0;
        UpdateKey(m_lastKey);
        Post(CTL_NOTIFY_PRESS);
    }
    // A touch between the keys is taken as well, though it presses nothing.
    return true;
}

bool CQV_Keypad::OnPenUp(POINT point)
{
    if (!Unfocus())
        return false;
    // Sliding off the key before lifting the pen gives it up, unless it has already repeated.
    if (m_repeats > 0 || m_lastKey.rect.Contains(point))
        Post(CTL_NOTIFY_CLICK);
    return true;
}

// The long-press check is left running: the desktop sends its ticks only for as long as it does.
bool CQV_Keypad::OnLongPressTick()
{
    if (!m_held || !m_lastKey.Is(KEYPAD_BACKSPACE))
        return false;
    // Given 3 slow repeats, a first delay of 5 and intervals of 2 and 1, the clicks come at ticks
    // 5, 7, 9 and 11, then at every tick from 12 on.
    if (--m_ticksToRepeat <= 0) {
        Post(CTL_NOTIFY_CLICK);
        m_ticksToRepeat = Setting(m_repeats < Setting(kSlowRepeats) ? kSlowInterval : kFastInterval);
        ++m_repeats;
    }
    return true;
}

bool CQV_Keypad::Unfocus(bool redraw)
{
    // Cleared before the redraw, or UpdateKey would draw the key as still down.
    if (!std::exchange(m_held, false))
        return false;
    if (redraw)
        UpdateKey(m_lastKey);
    return true;
}

std::u16string CQV_Keypad::GetLastKeyText()
{
    // Call this once for each click, since a second call would switch shift back.
    if (m_lastKey.Is(KEYPAD_SHIFT)) {
        m_shift = !m_shift;
        UpdateKey(m_lastKey);
        return {};
    }
    // Longer texts such as ".com" ignore shift.
    if (m_shift && m_lastKey.text.size() == 1)
        return {Shifted(m_lastKey.text.front())};
    return m_lastKey.text;
}

void CQV_Keypad::Post(WPARAM code) const
{
    if (m_message != 0)
        PostMessage(m_parent, m_message, code);
}

void CQV_Keypad::Update(HDC dc) const
{
    if (IsValid())
        UpdateToHDC(dc ? dc : qv::WindowDC(m_parent).Get(), m_rect.left, m_rect.top);
}

bool CQV_Keypad::UpdateToHDC(HDC dc, int x, int y) const
{
    if (!IsValid() || !dc)
        return false;
    CopyKey(dc, {x, y}, m_normal, m_normal.Bounds());
    // The normal picture has the shift key up, so it is painted over while shift is on.
    if (m_shift)
        CopyKey(dc, {x, y}, m_pressed, m_layout.ShiftKey().rect);
    return true;
}

void CQV_Keypad::UpdateKey(const qv::KeypadKey& key) const
{
    // Shift keeps looking pressed after the pen has left it, until it is switched off.
    const bool down = m_held || (m_shift && key.Is(KEYPAD_SHIFT));
    CopyKey(qv::WindowDC(m_parent), m_rect.TopLeft(), down ? m_pressed : m_normal, key.rect);
}
