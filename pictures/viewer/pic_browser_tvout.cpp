#include "pictures/viewer/pic_browser_tvout.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "pictures/messages.h"
#include "pictures/picbrw_app.h"
#include "pictures/texts.h"
#include "pictures/viewer/pic_browser_dlg.h"

#include <algorithm>

namespace qv::pictures {

namespace {

/// The viewer's box for a cable that is missing.
constexpr UINT kCableBox = 3;
/// WM_PUB_TVOUT_BKGND: the set's background goes under both the overlays and the main layer.
constexpr LPARAM kTvBkgndUnderAll = 3;

} // namespace

bool ViewerTvOut::Offered()
{
    return g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING] && g_AppConfig.TVOUT_TYPE_NUM > 0 && !g_PicBrwReviewMode;
}

bool ViewerTvOut::OnTv()
{
    return CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING];
}

int ViewerTvOut::BuildTvOutMenu()
{
    m_tvOutMenu.RemoveAll();
    m_tvOutTypes.clear();
    if (!Offered())
        return 0;
    const TVOUT_TYPE current = CQV_DeviceAPI::GetTvOutType();
    const bool offersAll = current == TVOUT_LCD || g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_OFFER_ALL];
    const std::size_t count = std::min<std::size_t>(g_AppConfig.TVOUT_TYPE_NUM, g_AppConfig.TVOUT_TYPE_LIST.size());
    for (const BYTE type : std::span(g_AppConfig.TVOUT_TYPE_LIST).first(count)) {
        if (offersAll || type == TVOUT_LCD || type == current) {
            m_tvOutTypes.push_back(type);
            m_tvOutMenu.AddItem(CQV_DeviceAPI::GetTvOutName(TVOUT_TYPE{type}), WM_PICVIEW_TVOUT);
        }
    }
    m_tvOutMenu.SetFocusItem(std::max(CQV_DeviceAPI::GetTvOutListID(m_tvOutTypes), 0), true);
    return m_tvOutMenu.GetCount();
}

void ViewerTvOut::OnTvOut(WPARAM code, LPARAM type)
{
    if (!g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING])
        return;
    if (code == CTL_NOTIFY_CLICK) {
        if (BuildTvOutMenu() > 1)
            m_dlg.m_menu.Open(&m_tvOutMenu);
    } else if (code == CTL_NOTIFY_CHANGED && type >= TVOUT_LCD && type <= TVOUT_HDMI_FULL_60) {
        Switch(static_cast<TVOUT_TYPE>(type));
    }
}

void ViewerTvOut::Switch(TVOUT_TYPE type)
{
    if (CQV_DeviceAPI::IsInHdmiMode(type) && !CQV_DeviceAPI::CheckHDMI()) {
        m_dlg.m_files.PopMessageBox(kCableBox, PublicText("MESSAGE", "HDMI_DETACHED"), MSGBOX_OK, true);
        return;
    }
    if (CQV_DeviceAPI::IsInTvOutMode(type) && !CQV_DeviceAPI::CheckTvOut()) {
        m_dlg.m_files.PopMessageBox(kCableBox, PublicText("MESSAGE", "TVOUT_DETACHED"), MSGBOX_OK, true);
        return;
    }
    m_dlg.ShowConsole(false);
    const bool playing = m_dlg.m_playState == PICVIEW_PLAYING;
    if (playing)
        m_dlg.Play(false);
    const bool switched = CQV_DeviceAPI::SetTvOutType(type);
    if (playing)
        m_dlg.Play(true);
    if (!switched)
        return;
    // The set shows the next picture; with one picture, that one again.
    m_dlg.OnStep(true, m_dlg.m_pFileManage->GetFileCount() > 1 ? CQV_PicOsdBrowserDlg::kStepByMenu
                                                               : CQV_PicOsdBrowserDlg::kStepReload);
}

bool ViewerTvOut::HandleTvKey(const MSG& msg)
{
    if (msg.wParam != APP_KEY_TVOUT || g_AppConfig.TVOUT_TYPE_NUM == 0)
        return false;
    // A held key repeats its key-down; the key-up alone is one press.
    if (msg.message != WM_KEYUP)
        return true;
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD) {
        Switch(TVOUT_LCD);
    } else if (!m_dlg.m_files.IsBoxQueued(kCableBox)) {
        const auto [composite, hdmi] = g_AppConfig.TVOUT_DEF_TYPE;
        if (CQV_DeviceAPI::CheckHDMI())
            Switch(static_cast<TVOUT_TYPE>(hdmi));
        else if (CQV_DeviceAPI::CheckTvOut())
            Switch(static_cast<TVOUT_TYPE>(composite));
    }
    return true;
}

bool ViewerTvOut::HandleTvExit(const MSG& msg)
{
    if (!OnTv())
        return false;
    const bool offKey = msg.message == WM_KEYDOWN && msg.wParam == g_AppConfig.KEY_MAPPING.TVOUT_OFF_KEY;
    const bool leaveByTouch =
        msg.message == WM_LBUTTONDOWN && (g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_PLUGGING] & TVOUT_LEAVE_BY_TOUCH) != 0;
    if (!offKey && !leaveByTouch && msg.message != WM_PUB_TOUCH_LONG_PRESS)
        return false;
    m_dlg.PostMessage(WM_PUB_TVOUT_EXIT);
    return true;
}

void ViewerTvOut::LeaveViewer()
{
    if (OnTv())
        m_dlg.PostMessage(WM_PUB_TVOUT_EXIT);
    else
        m_dlg.PostClose();
}

} // namespace qv::pictures

void CQV_PicOsdBrowserDlg::PrepareTvBackground()
{
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING])
        CQV_Pub::PostMessageToWindow(WM_PUB_TVOUT_BKGND, {}, 0, qv::pictures::kTvBkgndUnderAll);
}
