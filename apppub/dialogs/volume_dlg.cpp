/*
 * Runs the modeless volume bar, of which g_popUp holds the single instance. Volume creates it, the
 * control reports clicks and changes through WM_VOLUME_NOTIFY, and changes are passed on to the
 * parent window. An idle countdown, restarted by user input, closes it. Closing destroys only the
 * window; the object is freed by a later CloseVolume, or by the next Volume call if that comes
 * first.
 */
#include "apppub/dialogs/volume_dlg.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/upgrade.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"

namespace {

constexpr UINT WM_VOLUME_NOTIFY = 1258;
static_assert(WM_VOLUME_NOTIFY == 1258); // OnVolumeMsg
constexpr UINT kHideTimer = 110;
constexpr WPARAM kCloseRequest = 1;

/// Outlives its window until the owner's filter calls CloseVolume.
std::unique_ptr<CQV_VolumeDlg> g_popUp;

/// As long as a menu; where menus stay, a second value in the layout may time the bar alone. 0 is for ever.
DWORD SecondsShown()
{
    if (g_PubUI.POPMENU.DISAPPEAR_TIME != 0)
        return g_PubUI.POPMENU.DISAPPEAR_TIME;
    // If the layout cannot be opened the zeros stay, and the bar has no time limit.
    std::array<WORD, 2> seconds{};
    if (CQV_Ini layout; CQV_Upgrade::OpenUiIniFile(u"PublicUI.ini", layout))
        layout.Section("POPMENU").Read("DISAPPEAR_TIME", seconds);
    return seconds.back();
}

} // namespace

bool CQV_VolumeDlg::Volume(HWND owner)
{
    const auto& ui = g_pCoreUI->VOLUME;
    const POINT position = CQV_DeviceAPI::IsLcdVerticalRotated() ? ui.DEF_POS_V : ui.DEF_POS;
    return Volume(owner, position.x, position.y, VolumeTypeOf(ui.DEF_STYLE));
}

bool CQV_VolumeDlg::Volume(HWND owner, int x, int y, UINT type)
{
    // These checks come before CloseVolume, so a refused call leaves a bar that is already open
    // untouched.
    if (!CQV_Volume::CheckVolumeBkSize(type) || qv::ActivateIfOpen(kTitle))
        return false;
    // No window is open here, but the object of a closed one may still wait for its owner's
    // CloseVolume.
    if (g_popUp)
        CloseVolume();

    g_popUp = std::make_unique<CQV_VolumeDlg>(POINT{x, y}, type);
    if (!qv::Succeeded(g_popUp->Create(owner), "CQV_VolumeDlg::VolumdDlg.Create() return FALSE!\r\n")) {
        // InitControls may have registered the window as the popped dialog before a later step
        // failed, so this clears that too.
        CloseVolume();
        return false;
    }
    qv::Log("CQV_VolumeDlg::VolumdDlg.Create() OK!\r\n");
    return true;
}

void CQV_VolumeDlg::CloseVolume()
{
    qv::Log("CQV_VolumeDlg::CloseVolume!\r\n");
    CQV_Pub::SetPoppedDialog(0);
    g_popUp.reset();
}

CQV_VolumeDlg::CQV_VolumeDlg(POINT position, UINT type)
    : Dialog({.name = "CQV_VolumeDlg", .title = kTitle, .filterFlags = PRETRANS_PASS_PUB_DLG, .ownsVolumeKeys = true}),
      m_position(position), m_type(type)
{
    On(WM_VOLUME_NOTIFY, &CQV_VolumeDlg::OnVolumeMsg);
    On(WM_PUB_POP_PUB_DLG, &CQV_VolumeDlg::GiveWayToPubDlg);
}

RECT CQV_VolumeDlg::Placement() const
{
    RECT rect = RECT::At(m_position + g_PubUI.LCD.POS, {});
    CQV_Volume::GetVolumeRect(m_type, rect);
    return rect;
}

bool CQV_VolumeDlg::InitControls()
{
    // Must be set before RestartIdle, which reads it. 3 seconds give 3000 ms.
    m_longestIdleMs = SecondsShown() * qv::kMsPerSecond;
    RestartIdle();
    if (m_idle.Running())
        SetTimer(kHideTimer, g_AppConfig.UI_UPDATE_TIME);
    CQV_Pub::SetPoppedDialog(m_hWnd);
    // The order matters: InitVolume hands the control the DC that CreateBkgndHDC fills.
    return Step("CreateBkgndHDC", CreateBkgndHDC()) && Step("InitVolume", InitVolume());
}

bool CQV_VolumeDlg::CreateBkgndHDC()
{
    const RECT rect = Placement();
    // Keeps a copy of the screen where the bar will stand, for the control to use as its
    // background.
    return m_bkgndDC.Create(rect.Width(), rect.Height(), "CQV_VolumeDlg::CreateBkgndHDC")
           && BitBlt(m_bkgndDC.GetHdc(), 0, 0, rect.Width(), rect.Height(), qv::DisplayDC(), rect.left, rect.top);
}

bool CQV_VolumeDlg::InitVolume()
{
    if (!m_Volume.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc(),
                                  .type = m_type,
                                  .volume = g_PubSetting.VOLUME,
                                  .maxVolume = g_AppConfig.SYS_VOL_MAX_VAL[kVolumeSteps]}))
        return false;
    m_Volume.AttachMessage(WM_VOLUME_NOTIFY);
    m_Volume.SetAsSuppressible();
    return true;
}

bool CQV_VolumeDlg::HandleMessage(MSG& msg)
{
    // Comes first because the handlers below may consume the message. The long-press check counts
    // as input, so a held key keeps the bar open.
    if (PUB_IsUserMessage(msg) || msg.message == WM_PUB_LONGPRESS_CHECK)
        RestartIdle();
    // The control sees keys before the test for dismiss keys, so one that it uses does not close
    // the bar.
    if (m_Volume.HandleKeyMessage(msg))
        return true;
    if (m_outsideTap.Ends(msg, m_Volume.GetRect().Contains(PointFromLParam(msg.lParam))) || qv::IsDismissKey(msg)) {
        PostClose();
        return true;
    }
    return m_Volume.PreTranslateMessage(msg);
}

void CQV_VolumeDlg::RestartIdle()
{
    // A tick that finds at least one period left counts on, so the bar closes at the tick after its time.
    m_idle.Start(m_longestIdleMs, qv::Countdown::End::Exceeded);
}

void CQV_VolumeDlg::OnTimer(UINT)
{
    // With a limit and a period of 1000 ms each, the first tick leaves the bar open and the second
    // closes it.
    if (m_idle.Tick(g_AppConfig.UI_UPDATE_TIME))
        PostClose();
}

void CQV_VolumeDlg::OnVolumeMsg(WPARAM code)
{
    if (code == CTL_NOTIFY_CLICK)
        PostClose();
    else if (code == CTL_NOTIFY_CHANGED)
        ::PostMessage(GetParent(), WM_PUB_VOLUME_CHANGED, CTL_NOTIFY_CHANGED, CQV_DeviceAPI::GetVolume());
}

void CQV_VolumeDlg::OnCloseWnd(LPARAM)
{
    ::PostMessage(GetParent(), WM_PUB_POP_PUB_DLG, kCloseRequest, PUB_DLG_VOLUME);
    // The notice above is posted while the window still exists, since GetParent needs it. The
    // object must not be freed here, as this method is still running on it.
    EndDialog(IDCANCEL);
    DestroyWindow();
}
