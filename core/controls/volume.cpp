#include "core/controls/volume.h"

#include "core/controls/control_images.h"
#include "core/controls/ctl.h"
#include "core/controls/focus_mark.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "platform/text/format.h"
#include "platform/window/message.h"

#include <algorithm>

namespace image = qv::control_image;

namespace {

constexpr UINT kBalanceCount = 3;

bool IsVertical(UINT type)
{
    return (type & VOLUME_LAYOUT_MASK) == VOLUME_VERTICAL;
}

SIZE PanelSize(UINT type)
{
    const auto& ui = g_pCoreUI->VOLUME;
    if ((type & VOLUME_LAYOUT_MASK) == VOLUME_HORIZONTAL)
        return ui.BKGND_SIZE;
    return IsVertical(type) ? ui.BKGND_SIZE_V : SIZE{};
}

/// A square at the start of the panel holds the mute button, and one at its end the number.
RECT EndSquare(const RECT& panel, bool vertical, bool atStart)
{
    const LONG side = vertical ? panel.Width() : panel.Height();
    if (vertical)
        return RECT::At(panel.left, atStart ? panel.bottom - side : panel.top, side, side);
    return RECT::At(atStart ? panel.left : panel.right - side, panel.top, side, side);
}

} // namespace

bool CQV_Volume::CheckVolumeBkSize(UINT type)
{
    return !RECT::Of(PanelSize(type)).IsEmpty();
}

void CQV_Volume::GetVolumeRect(UINT type, RECT& rect, RECT* bar, RECT* mute)
{
    rect = RECT::At(rect.TopLeft(), PanelSize(type));
    const bool vertical = IsVertical(type);
    const RECT start = EndSquare(rect, vertical, true);
    const RECT end = EndSquare(rect, vertical, false);
    if (mute)
        *mute = type & VOLUME_NO_MUTE_MASK ? RECT{} : start;
    if (bar) {
        *bar = vertical ? RECT{rect.left, end.bottom, rect.right, start.top}
                        : RECT{start.right, rect.top, end.left, rect.bottom};
    }
}

UINT CQV_Volume::PreTranslateVolumeKey(WPARAM key)
{
    return Core_TranslateKeyPair(key, Core_GetParam().KeyTrans.VOLUME_KEY_FLAG, APP_KEY_VOLUME_UP, APP_KEY_VOLUME_DOWN);
}

UINT CQV_Volume::PreTranslateVolumeKeyIfNoLeftRight(WPARAM key)
{
    if (Core_GetParam().KeyTrans.NO_LEFTRIGHT_KEY && (key == APP_KEY_UP || key == APP_KEY_DOWN))
        return key == APP_KEY_UP ? APP_KEY_VOLUME_DOWN : APP_KEY_VOLUME_UP;
    return static_cast<UINT>(key);
}

bool CQV_Volume::HandleKeyMessage(const MSG& msg)
{
    return PUB_IsKeyMessage(msg)
           && HandleVolumeKey(PreTranslateVolumeKeyIfNoLeftRight(msg.wParam), msg.message == WM_KEYDOWN);
}

bool CQV_Volume::Create(HWND parent, const VOLUME_PARAM& param, const VOLUME_ADVPM* advanced)
{
    RECT panel = RECT::At(param.position, {});
    RECT bar;
    GetVolumeRect(param.type, panel, &bar);
    const bool isVisible = !panel.IsEmpty();
    if (!CreateControl("CQV_Volume", parent, isVisible ? panel : RECT::Of({1, 1}), param.bkgndDC, param.bkgndOffset))
        return false;
    m_rect = panel;
    m_shown = isVisible;
    m_type = param.type | (g_pCoreUI->VOLUME.MUTE_DISABLED ? VOLUME_NO_MUTE : UINT{0});
    m_folded = (m_type & VOLUME_FOLDING) != 0;
    m_panel = advanced ? advanced->panel : GUI_IMAGE{};
    m_takesKeysWithoutFocus = true;
    SetUpSlider(bar.Offset(-panel.TopLeft()), IsVertical(m_type), m_type & VOLUME_BUTTONS,
                advanced ? advanced->bar : PRGBAR_ADVPM{});
    m_total = param.maxVolume;
    SetVolume(param.volume);
    return true;
}

void CQV_Volume::SetVolume(UINT volume, bool redraw)
{
    m_muted = volume & kMuted;
    m_step = std::min<DWORD>(volume & ~kMuted, m_total);
    if (redraw)
        Redraw();
}

// Another program may have changed it since.
void CQV_Volume::FollowSystemVolume()
{
    if (const auto& getVolume = Core_GetCallbacks().pfnGetVolume)
        SetVolume(getVolume());
}

void CQV_Volume::Apply()
{
    if (const auto& setVolume = Core_GetCallbacks().pfnSetVolume)
        SetVolume(setVolume(GetVolume(), m_balance, /*save=*/true, /*gradual=*/false));
    Notify(CTL_NOTIFY_CHANGED, GetVolume());
}

void CQV_Volume::Changed()
{
    m_muted = false;
    Apply();
}

void CQV_Volume::SetBalance(UINT balance)
{
    m_balance = balance % kBalanceCount;
    FollowSystemVolume();
    Apply();
}

void CQV_Volume::ToggleMute()
{
    m_muted = !m_muted;
    Apply();
    Redraw();
}

void CQV_Volume::StepVolume(int steps)
{
    if (!MoveBy(steps) && m_muted)
        ToggleMute();
}

void CQV_Volume::Nudge(int direction)
{
    StepVolume(direction);
}

bool CQV_Volume::HandleVolumeKey(WPARAM key, bool keyDown, bool redraw, bool allowWhileHidden)
{
    const UINT volumeKey = PreTranslateVolumeKey(key);
    if (!IsValid() || (volumeKey == APP_KEY_NONE && key != APP_KEY_MUTE && key != APP_KEY_BALANCE))
        return false;
    FollowSystemVolume();

    if (HasUi() && !m_shown) {
        SetAsSuppressible();
        Hide(false, redraw);
        if (!allowWhileHidden && volumeKey != APP_KEY_NONE)
            return true;
    }
    HideVolumeBar(false, redraw);

    // The mute and balance keys do not repeat.
    const int step = std::max<int>(Core_GetParam().VolUserChgStep[keyDown], 1);
    if (volumeKey != APP_KEY_NONE)
        StepVolume(volumeKey == APP_KEY_VOLUME_UP ? step : -step);
    else if (!keyDown && key == APP_KEY_MUTE)
        ToggleMute();
    else if (!keyDown)
        SetBalance(m_balance + 1);
    return true;
}

bool CQV_Volume::Hide(bool hide, bool redraw)
{
    if (!HasUi())
        return false;
    if (!hide && !m_shown)
        FollowSystemVolume();
    return Slider::Hide(hide, redraw);
}

bool CQV_Volume::HideVolumeBar(bool hide, bool redraw)
{
    if (!(m_type & VOLUME_FOLDING) || hide == m_folded)
        return false;
    m_folded = hide;
    if (redraw)
        Redraw();
    return true;
}

RECT CQV_Volume::MuteRect() const
{
    return EndSquare(m_rect, IsVertical(m_type), true);
}

// The mute button stands where other controls have their title.
qv::StepControl::Zone CQV_Volume::ZoneAt(POINT point) const
{
    return m_folded && !MuteRect().Contains(point) ? Zone::None : Slider::ZoneAt(point);
}

void CQV_Volume::OnTouch(Zone zone, const MSG& msg)
{
    if (zone != Zone::Title) {
        Slider::OnTouch(zone, msg);
    } else if (msg.message == WM_LBUTTONUP && MuteRect().Contains(PointFromLParam(msg.lParam))) {
        if (!HideVolumeBar(/*hide=*/false, /*redraw=*/true) && !(m_type & VOLUME_NO_MUTE_MASK))
            ToggleMute();
    }
}

// A click would close the pop-up under the user's finger.
void CQV_Volume::Released(bool)
{
    Notify(CTL_NOTIFY_DRAG_END, WM_LBUTTONUP);
}

bool CQV_Volume::OnKey(const MSG& msg)
{
    if (!qv::IsOkKey(msg.wParam))
        return !m_folded && Slider::OnKey(msg);
    if (qv::BeginsKeyPress(msg))
        Notify(CTL_NOTIFY_CLICK, GetVolume());
    return true;
}

bool CQV_Volume::DrawsFocusMark() const
{
    const bool holdsKeys = m_suppressible && m_shown && !m_folded && qv::ShowsFocus(m_parent);
    return holdsKeys || Slider::DrawsFocusMark();
}

void CQV_Volume::Paint(HDC dc, const RECT& at)
{
    const RECT mute = EndSquare(at, IsVertical(m_type), true);
    qv::FillImage(dc, m_folded ? mute : at, m_panel ? m_look.module : nullptr, m_panel.Or(image::kPanel));

    const bool isLit = IsTouched(Zone::Title) && !(m_type & VOLUME_NO_MUTE_MASK);
    const UINT speaker = m_muted || m_step == 0 ? (isLit ? image::kMuteButtonLit : image::kMuteButton)
                                                : (isLit ? image::kVolumeButtonLit : image::kVolumeButton);
    qv::CenterImage(dc, mute, nullptr, speaker);
    if (m_folded)
        return;

    PaintSlider(dc, at);
    const auto colors = qv::DefaultTextColors();
    CTL_DrawText(dc, qv::Format(u"%d", m_step), EndSquare(at, IsVertical(m_type), false),
                 colors[m_muted ? CONTROL_DISABLED : CONTROL_NORMAL], g_pCoreUI->FONT.DEF_FONT_SIZE, qv::kCenteredLine);
}
