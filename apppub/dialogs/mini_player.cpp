#include "apppub/dialogs/mini_player.h"

#include "apppub/pub/pub.h"
#include "core/controls/output_dc.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/window/window.h"

namespace {

constexpr std::u16string_view kPlayerTitle = u"CQV_AudioPlayerDlg";

/// The wParam of WM_PUB_BKGND_PLAY_REWIND and WM_PUB_BKGND_PLAY_FORWARD.
constexpr WPARAM kStopSeeking = 1;
constexpr WPARAM kSeek = 2;

} // namespace

bool CQV_MiniPlayer::Create(HWND parent, const DSKTPPLY_PARAM& param, const DSKTPPLY_RES* res)
{
    // A bar made again starts afresh, so one that fails is left without buttons that still answer.
    if (IsValid())
        Destroy();
    if (!CreateControl("CQV_MiniPlayer", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    m_res = res ? *res : DSKTPPLY_RES{};
    if (!qv::Succeeded(InitButton(param), "CQV_MiniPlayer::Create: InitButton() return FALSE!\r\n")) {
        Destroy();
        return false;
    }
    return true;
}

void CQV_MiniPlayer::Destroy()
{
    Control::Destroy();
    for (CQV_Button& part : m_parts)
        part.Destroy();
}

bool CQV_MiniPlayer::InitButton(const DSKTPPLY_PARAM& param)
{
    if (!CreatePart(kClose, param.closeRect))
        qv::Log("CQV_MiniPlayer::InitButton: Exit button Parameter is invalid!\r\n");
    if (!CreatePart(kPlay, param.playRect) || !CreatePart(kPrev, param.prevRect) || !CreatePart(kNext, param.nextRect)
        || !CreatePart(kTime, param.timeRect) || !CreatePart(kName, param.nameRect))
        return false;

    ShowFaces(kClose, m_res.close);
    ShowFaces(kPrev, m_res.prev);
    ShowFaces(kNext, m_res.next);
    const auto [firstDelay, interval] = g_pCoreUI->GESTURE.LONGPRESS_BUTTON;
    for (const Part part : {kPrev, kNext})
        m_parts[part].SetTouchLongPressCount(firstDelay, interval);

    m_parts[kTime].SetTextFontSize(param.timeFontSize);
    m_parts[kName].SetTextFontSize(param.nameFontSize);
    for (const Part part : {kTime, kName})
        m_parts[part].SetTextFormat(DT_SINGLELINE | DT_VCENTER);
    SetTextColor(param.textColor);
    ShowState();
    ShowTimes();
    return true;
}

bool CQV_MiniPlayer::CreatePart(Part part, const RECT& rect)
{
    CQV_Button& button = m_parts[part];
    const BUTTON_RES noPictures{.module = m_res.module};
    if (!button.Create(m_parent, {.rect = rect}, &noPictures))
        return false;
    button.DisableFocus();
    button.SetRedrawHandler([this] { Redraw(); });
    button.SetNotifyHandler([this, part](WPARAM code, LPARAM) { Notify(code, part); });
    return true;
}

void CQV_MiniPlayer::ShowFaces(Part part, const DSKTPPLY_RES::Faces& faces)
{
    m_parts[part].SetResource(faces.normal, faces.pressed, faces.pressed);
}

void CQV_MiniPlayer::ShowState()
{
    const bool playing = m_playState == MEDIA_PLAYER_PLAYING;
    ShowFaces(kPlay, playing == (g_AppConfig.SUPPORT_TOUCH != 0) ? m_res.pause : m_res.play);
}

void CQV_MiniPlayer::ShowTimes()
{
    const DWORD elapsed = m_elapsedMs / qv::kMsPerSecond;
    const DWORD other = m_totalMs / qv::kMsPerSecond - (m_showsRemaining ? elapsed : 0);
    m_parts[kTime].SetText(qv::Format(u"%02d:%02d / %02d:%02d", elapsed / 60, elapsed % 60, other / 60, other % 60));
}

void CQV_MiniPlayer::SetTextColor(COLORREF color)
{
    m_parts[kTime].SetTextColor(color);
    m_parts[kName].SetTextColor(color);
}

void CQV_MiniPlayer::UpdateCurPlyState(HDC dc, MEDIA_PLAYER_STATE state, DWORD elapsedMs, DWORD totalMs, bool redraw)
{
    if (!IsValid())
        return;
    if (state == MEDIA_PLAYER_IDLE) {
        Hide(/*hide=*/true, /*redraw=*/true);
        return;
    }
    const std::u16string times = m_parts[kTime].GetText();
    const bool stateChanged = std::exchange(m_playState, state) != state;
    m_elapsedMs = std::min(elapsedMs, totalMs);
    m_totalMs = totalMs;
    ShowState();
    ShowTimes();
    if (redraw && (stateChanged || times != m_parts[kTime].GetText()))
        Update(dc);
}

void CQV_MiniPlayer::UpdateFileName(HDC dc, std::u16string_view name, bool scroll)
{
    if (!IsValid() || name.empty())
        return;
    CQV_Button& label = m_parts[kName];
    if (name != label.GetText()) {
        label.SetText(name); // and the scrolling starts again
        // Drawn first, so that the step below knows whether the new name is too long for its room.
        if (scroll)
            Update(dc);
    }
    if (scroll && !IsHidden())
        label.ScrollText();
}

bool CQV_MiniPlayer::Hide(bool hide, bool redraw)
{
    m_seeking = false;
    return Control::Hide(hide, redraw);
}

bool CQV_MiniPlayer::UpdateToHDC(HDC dc, int x, int y)
{
    if (!IsValid()) {
        qv::Log("CQV_MiniPlayer::UpdateToHDC: Parameter invalid!\r\n");
        return false;
    }
    const qv::OutputDc output(m_parent, m_lender, dc);
    if (!output)
        return false;
    if (!IsHidden())
        return Control::UpdateToHDC(output, x, y);
    PaintBackground(output, RECT::At({x, y}, m_rect.Size()));
    return true;
}

void CQV_MiniPlayer::Paint(HDC dc, const RECT& at)
{
    if (!m_res.noBackground)
        qv::FillImage(dc, at, m_res.module, m_res.background);
    for (CQV_Button& part : m_parts)
        part.PaintOver(dc, at.TopLeft());
}

void CQV_MiniPlayer::CancelTouch()
{
    // Hiding makes a button forget its touch without drawing.
    for (CQV_Button& part : m_parts) {
        part.Hide(true);
        part.Hide(false);
    }
    ShowFaces(kPrev, m_res.prev);
    ShowFaces(kNext, m_res.next);
}

bool CQV_MiniPlayer::HandleMessage(const MSG& msg)
{
    if (m_message != 0 && msg.message == m_message)
        return OnButton(msg.wParam, msg.lParam);
    if (msg.message == WM_TIMER || PUB_IsKeyMessage(msg))
        return false;

    MSG own = msg;
    if (PUB_IsTouchMessage(msg))
        own.lParam = LParamFromPoint(PointFromLParam(msg.lParam) - m_rect.TopLeft());
    return CTLLST_PreTranslateMessage(std::span(m_parts).first(kName), own);
}

bool CQV_MiniPlayer::OnButton(WPARAM code, LPARAM part)
{
    if (part == kPrev || part == kNext)
        return OnSkipButton(code, static_cast<Part>(part));
    if (code != CTL_NOTIFY_CLICK)
        return false;

    switch (part) {
    case kClose:
        if (FindWindow(kPlayerTitle) == 0)
            return false;
        qv::Log("CQV_MiniPlayer::PreTranslateMessage: User close player!\r\n");
        Hide(/*hide=*/true, /*redraw=*/true);
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_STOP);
        return true;
    case kPlay:
        return CQV_Pub::PostMessageToWindow(WM_PUB_BKGND_PLAY_TOGGLE, kPlayerTitle);
    case kTime:
        m_showsRemaining = !m_showsRemaining;
        ShowTimes();
        Redraw();
        return true;
    default:
        return false;
    }
}

bool CQV_MiniPlayer::OnSkipButton(WPARAM code, Part part)
{
    const bool back = part == kPrev;
    if (code == CTL_NOTIFY_CLICK)
        return CQV_Pub::PostMessageToWindow(back ? WM_PUB_BKGND_PLAY_PREV : WM_PUB_BKGND_PLAY_NEXT, kPlayerTitle);

    const bool seeks = code == CTL_NOTIFY_LONG_PRESS && m_playState == MEDIA_PLAYER_PLAYING;
    if (!seeks && code != CTL_NOTIFY_LONG_PRESS_END)
        return false;
    const bool told = m_totalMs > 0
                      && CQV_Pub::PostMessageToWindow(back ? WM_PUB_BKGND_PLAY_REWIND : WM_PUB_BKGND_PLAY_FORWARD,
                                                      kPlayerTitle, seeks ? kSeek : kStopSeeking);
    m_seeking = seeks && told;
    const GUI_IMAGE winding = back ? m_res.rewinding : m_res.forwarding;
    const DSKTPPLY_RES::Faces& resting = back ? m_res.prev : m_res.next;
    ShowFaces(part, m_seeking ? DSKTPPLY_RES::Faces{winding, winding} : resting);
    Redraw();
    return told;
}
