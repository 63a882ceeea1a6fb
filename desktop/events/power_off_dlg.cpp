#include "desktop/events/power_off_dlg.h"

#include "apppub/media/media_api.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/image.h"
#include "core/graphics/picture.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "desktop/main_ui.h"
#include "desktop/texts.h"
#include "platform/kernel/clock.h"
#include "platform/text/case.h"

namespace {

constexpr UINT kBeginAnimation = 33179;
constexpr UINT kAnimationEnded = 33180;
static_assert(kBeginAnimation == 0x819B);
constexpr UINT kTimer = 100;

/// The elements of ANI_PARAM.
enum { kDuration, kPictureDelay, kClearsScreen };
/// The elements of TXT_ANI_PARAM: the time of each step, the width of a dot, the number of dots.
enum { kDotStepMs, kDotWidth, kDots };

const auto& g_layout = g_MainUI.POWER_OFF;

bool HasExtension(std::u16string_view path, std::u16string_view extension)
{
    return qv::EqualsNoCase(CQV_FileName::GetExtFileNameFromPath(path), extension);
}

bool WaitFor(const std::atomic<bool>& flag, DWORD timeoutMs)
{
    constexpr DWORD kPollMs = 100;
    for (DWORD waited = 0; !flag && waited < timeoutMs; waited += kPollMs)
        Sleep(kPollMs);
    return flag;
}

/// Where the layout wants it along one axis, or in the middle.
int Place(int wanted, int length, int room)
{
    return wanted >= 0 && length < room ? wanted : (room - length) / 2;
}

} // namespace

CQV_PowerOffDlg::CQV_PowerOffDlg(HWND parent)
    : Dialog({.name = "CQV_PowerOffDlg", .title = kTitle, .filterFlags = PRETRANS_PASS_PUB_DLG}, parent),
      m_text(qv::desktop::MainText("MESSAGE", "POWER_OFF"))
{
    m_shutDownIn = ShutDownWait(g_layout.DEF_DURATION);
    On(kBeginAnimation, &CQV_PowerOffDlg::OnBeginAnimation);
    On(kAnimationEnded, [this] {
        qv::Log("CQV_PowerOffDlg::End of animation, shutdown now...!\r\n");
        ShutDown();
    });
}

bool CQV_PowerOffDlg::InitControls()
{
    SetTimer(kTimer, kTickMs);
    PostMessage(kBeginAnimation);
    return true;
}

void CQV_PowerOffDlg::OnBeginAnimation()
{
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
    CQV_DeviceAPI::SetLCDParam(LCD_BACKLIGHT, g_PubSetting.LCD_PARAM[LCD_BACKLIGHT]);
    ChooseFiles();
    if (m_files.empty()) {
        qv::Log("CQV_PowerOffDlg::No animation file is found, shutdown now...!\r\n");
        return ShutDown();
    }

    if (g_layout.ANI_PARAM[kClearsScreen])
        FillRect(qv::WindowDC(m_hWnd), GetClientRect(), g_layout.BKGND_CL);
    if (!qv::Succeeded(Play(m_files.front()), "CQV_PowerOffDlg::No animation or play failed, shutdown now...!\r\n"))
        return ShutDown();
    qv::Log("CQV_PowerOffDlg::Shut down after: %d ms!\r\n", m_shutDownIn.Running() ? m_shutDownIn.Left() : INFINITE);
}

void CQV_PowerOffDlg::ChooseFiles()
{
    const std::u16string chosen = CQV_Pub::LoadPubPathSetting("POWEROFF_ANI_PATH").value_or(u"");
    if (!chosen.empty() && CQV_FileManage::IsExist(chosen)) {
        qv::Log("CQV_PowerOffDlg::Animation use user setting!\r\n");
        m_files = {chosen};
        return;
    }

    if (g_layout.ANI_PARAM[kDuration] != 0)
        m_shutDownIn = ShutDownWait(g_layout.ANI_PARAM[kDuration]);
    const std::u16string folder(g_PubUI.DEF_PUBPATH.POWEROFF_ANI_MANUF_PATH);
    const std::u16string standard(g_PubUI.DEF_PUBPATH.POWEROFF_ANI_DEF_PATH);
    CQV_FileManage list;
    if (!folder.empty() && list.Load(folder + u"*.*", FILE_TYPE_ALL, FILE_SORT_BY_NAME, false)
        && list.GetCount() != 0) {
        qv::Log("CQV_PowerOffDlg::Animation use manufacture's setting, ani file num: %d!\r\n", list.GetCount());
        for (int index = 0; index < list.GetCount(); ++index)
            m_files.push_back(list.GetFullPathByID(index));
    } else if (CQV_FileManage::IsExist(standard)) {
        qv::Log("CQV_PowerOffDlg::Animation use default setting!\r\n");
        m_files = {standard};
    }
}

bool CQV_PowerOffDlg::Play(const std::u16string& path)
{
    const FILE_TYPE type = CQV_FileManage::CheckFileTypeFromPath(nullptr, path);
    if (type == FILE_TYPE_VIDEO)
        return PlayVideo(path);
    if (HasExtension(path, u"gif"))
        return PlayGif(path);
    if (type != FILE_TYPE_PICTURE && !HasExtension(path, u"abm")) {
        qv::Log("CQV_PowerOffDlg::Unknown power off file: %s!\r\n", CQV_FileName::GetFileNameFromPath(path));
        return false;
    }

    if (m_files.size() == 1)
        return DrawStaticImage(path)
               && (g_layout.TXT_RECT.ToRect().IsEmpty() || StartWorker(&CQV_PowerOffDlg::PlayDots));
    if (g_layout.ANI_PARAM[kDuration] == 0)
        m_shutDownIn.Stop();
    return StartWorker(&CQV_PowerOffDlg::PlaySequence);
}

bool CQV_PowerOffDlg::PlayVideo(std::u16string_view path)
{
    constexpr DWORD kDecodeTimeoutMs = 3000;
    constexpr DWORD kDisplayTimeoutMs = 20'000;

    qv::Log("CQV_PowerOffDlg::Playing video: %s!\r\n", path);
    NTDV_FILEINFO info;
    info.showVideo = true;
    info.hdmi = CQV_DeviceAPI::IsInHdmiMode();
    info.codePage = CQV_Pub::GetLangCodePage(g_PubSetting.LANGUAGE_ID);
    info.onDecodeReady = [this] {
        qv::Log("VideoDecodeReadyCallback arrived!\r\n");
        m_decodeReady = true;
    };
    info.onDisplayReady = [this] {
        qv::Log("DisplayReadyCallback arrived!\r\n");
        m_displayReady = true;
    };
    m_playsVideo = CQV_VideoAPI::PlayFromFile(m_hWnd, 0, path, info) == MEDIA_ERROR_NONE;
    if (!m_playsVideo)
        return false;

    if (!WaitFor(m_decodeReady, kDecodeTimeoutMs))
        qv::Log("CQV_PowerOffDlg::OnBeginAnimation: Wait VideoDecodeReadyCallback timeout!\r\n");
    if (!WaitFor(m_displayReady, kDisplayTimeoutMs))
        qv::Log("CQV_PowerOffDlg::OnBeginAnimation: Wait DisplayReadyCallback timeout!\r\n");
    CQV_DeviceAPI::HideMainOsd(true);
    return true;
}

bool CQV_PowerOffDlg::PlayGif(std::u16string_view path)
{
    qv::Log("CQV_PowerOffDlg::Playing gif: %s!\r\n", path);
    if (!qv::Succeeded(m_gif.Load(m_hWnd, path), "CQV_PowerOffDlg::Load gif %s failed, draw as a static image!\r\n",
                       path))
        return DrawStaticImage(path);
    const SIZE screen = GetClientRect().Size();
    m_gif.SetPosition((screen.cx - m_gif.GetWidth()) / 2, (screen.cy - m_gif.GetHeight()) / 2);
    m_gif.Play();
    return true;
}

bool CQV_PowerOffDlg::DrawStaticImage(std::u16string_view path) const
{
    qv::Log("CQV_PowerOffDlg::DrawStaticImage: %s!\r\n", path);
    auto picture = qv::Picture::FromFile(path);
    if (!picture)
        return false;
    const SIZE screen = GetClientRect().Size();
    const SIZE size = CQV_Image::GetFittedSize(screen, picture->Size());
    const POINT corner{Place(g_layout.PART_IMG_POS.x, size.cx, screen.cx),
                       Place(g_layout.PART_IMG_POS.y, size.cy, screen.cy)};
    return CQV_Image::DrawImage(qv::WindowDC(m_hWnd), *picture, RECT::At(corner, size), IMAGE_FIT_STRETCH);
}

bool CQV_PowerOffDlg::StartWorker(bool (CQV_PowerOffDlg::*playOnce)())
{
    const bool started = m_worker.Start("CQV_PowerOffDlg: Wait animation", [this, playOnce] {
        // With a duration, it goes round until the time-out stops it.
        while ((this->*playOnce)() && m_worker.Sleep(1)) {
            if (g_layout.ANI_PARAM[kDuration] == 0) {
                PostMessage(kAnimationEnded);
                return;
            }
        }
    });
    return qv::Succeeded(started, "CQV_PowerOffDlg::CreateThread return NULL!\r\n");
}

bool CQV_PowerOffDlg::PlaySequence()
{
    for (const std::u16string& path : m_files) {
        if (!m_worker.Sleep(DrawStaticImage(path) ? g_layout.ANI_PARAM[kPictureDelay] : 0))
            return false;
    }
    return true;
}

bool CQV_PowerOffDlg::PlayDots()
{
    const DWORD stepMs = g_layout.TXT_ANI_PARAM[kDotStepMs];
    const auto dotWidth = static_cast<int>(g_layout.TXT_ANI_PARAM[kDotWidth]);
    const auto dots = static_cast<int>(g_layout.TXT_ANI_PARAM[kDots]);

    const qv::WindowDC dc(m_hWnd);
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(g_layout.TXT_PARAM.fontSize));
    SetTextColor(dc, CQV_Pub::GetSysColor(g_layout.TXT_PARAM.color));
    const auto cell = [](int left, int width) {
        return RECT::At({left, g_layout.TXT_RECT.y}, {width, g_layout.TXT_RECT.cy});
    };
    constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

    const int textWidth = GetTextExtent(dc, m_text).cx;
    // The text stands centred under the picture and the dots trail after it, so that they do not pull it aside.
    const int firstDot = (GetClientRect().Width() + textWidth) / 2;
    if (!std::exchange(m_textDrawn, true))
        DrawText(dc, m_text, cell(firstDot - textWidth, textWidth), kFormat);
    FillRect(dc, cell(firstDot, dots * dotWidth), g_layout.BKGND_CL);
    for (int dot = 0; dot < dots && m_worker.Sleep(stepMs); ++dot)
        DrawText(dc, u".", cell(firstDot + dot * dotWidth, dotWidth), kFormat);
    return m_worker.Sleep(stepMs);
}

qv::Countdown CQV_PowerOffDlg::ShutDownWait(DWORD ms)
{
    qv::Countdown wait;
    wait.Start(ms, qv::Countdown::Zero::RunsOutAtNextTick);
    return wait;
}

void CQV_PowerOffDlg::OnTimer(UINT)
{
    if (!m_shutDownIn.Tick(kTickMs))
        return;
    qv::Log("CQV_PowerOffDlg::Animation time out, shutdown now...!\r\n");
    ShutDown();
}

void CQV_PowerOffDlg::StopAnimation()
{
    m_worker.Stop();
    m_gif.UnLoad();
    if (m_playsVideo)
        CQV_VideoAPI::Stop();
}

void CQV_PowerOffDlg::ShutDown()
{
    if (std::exchange(m_shutDown, true))
        return;
    StopAnimation();
    CQV_DeviceAPI::ShutDown(SHUTDOWN_POWER_OFF);
    PostClose();
}

void CQV_PowerOffDlg::OnCloseWnd(LPARAM lParam)
{
    // The device may still be on, as when a charger came meanwhile; it then stands by.
    StopAnimation();
    if (m_playsVideo)
        CQV_DeviceAPI::HideMainOsd(false);
    Dialog::OnCloseWnd(lParam);
    ::PostMessage(GetParent(), WM_PUB_ENTER_STANDBY);
}
