#include "apppub/camera/camera_api.h"

#include "apppub/media/entry_point.h"
#include "apppub/pub/messages.h"
#include "apppub/pub/pub.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

template <typename Function>
using Command = qv::EntryPoint<Function, NTCAM_RESULT_FAILED>;

/// The wParam of WM_PUB_FILESYS_CHANGED.
constexpr WPARAM kNewPicture = 0;
constexpr WPARAM kNewVideo = 10;

NTCAM_RESULT Logged(std::string_view call, NTCAM_RESULT result)
{
    if (result != NTCAM_RESULT_OK)
        CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "CQV_CameraAPI::%s failed. ret=%d\r\n", call, result);
    return result;
}

NTCAM_RESULT Announced(WPARAM change, NTCAM_RESULT result)
{
    if (result == NTCAM_RESULT_OK)
        CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED, {}, change);
    return result;
}

void RestartCom()
{
    CQV_Pub::ComInit(false);
    CQV_Pub::ComInit(true);
}

void PrepareForPreview(std::string_view call, const NTCAM_PREVIEW& preview)
{
    const auto [left, top, right, bottom] = preview.source;
    qv::Log("CQV_CameraAPI::%s: Mode: %d, Sur: %dx%d, Sour: %d %d %d %d, Rot: %d\r\n", call, preview.mode,
            preview.surface.cx, preview.surface.cy, left, top, right, bottom, preview.rotation);
    RestartCom();
}

} // namespace

struct CQV_CameraAPI::Engine {
    qv::EntryPoint<decltype(NTCAM_Init)> init{"NTCAM_Init"};
    qv::EntryPoint<decltype(NTCAM_SetPreviewWindowPos)> setPreviewWindowPos{"NTCAM_SetPreviewWindowPos"};
    qv::EntryPoint<decltype(NTCAM_SetSourceWindowPos)> setSourceWindowPos{"NTCAM_SetSourceWindowPos"};
    qv::EntryPoint<decltype(NTCAM_GetSourceWindowSize)> getSourceWindowSize{"NTCAM_GetSourceWindowSize"};
    qv::EntryPoint<decltype(NTCAM_QueryStatus)> queryStatus{"NTCAM_QueryStatus"};
    qv::EntryPoint<decltype(NTCAM_SetZoom)> setZoom{"NTCAM_SetZoom"};
    qv::EntryPoint<decltype(NTCAM_SetWB)> setWB{"NTCAM_SetWB"};
    qv::EntryPoint<decltype(NTCAM_SetImageEffect)> setImageEffect{"NTCAM_SetImageEffect"};
    qv::EntryPoint<decltype(NTCAM_SetBrightness)> setBrightness{"NTCAM_SetBrightness"};
    qv::EntryPoint<decltype(NTCAM_SetContrast)> setContrast{"NTCAM_SetContrast"};
    qv::EntryPoint<decltype(NTCAM_SetSaturation)> setSaturation{"NTCAM_SetSaturation"};
    qv::EntryPoint<decltype(NTCAM_SetSyncHZ)> setSyncHZ{"NTCAM_SetSyncHZ"};
    qv::EntryPoint<decltype(NTCAM_SetNightMode)> setNightMode{"NTCAM_SetNightMode"};
    qv::EntryPoint<decltype(NTCAM_NeedToEnableNightMode)> needToEnableNightMode{"NTCAM_NeedToEnableNightMode"};
    Command<decltype(NTCAM_StartDCPreview)> startDCPreview{"NTCAM_StartDCPreview"};
    Command<decltype(NTCAM_StopDCPreview)> stopDCPreview{"NTCAM_StopDCPreview"};
    Command<decltype(NTCAM_CaptureImage)> captureImage{"NTCAM_CaptureImage"};
    Command<decltype(NTCAM_StartDVPreview)> startDVPreview{"NTCAM_StartDVPreview"};
    Command<decltype(NTCAM_StopDVPreview)> stopDVPreview{"NTCAM_StopDVPreview"};
    Command<decltype(NTCAM_StartDVCapture)> startDVCapture{"NTCAM_StartDVCapture"};
    Command<decltype(NTCAM_StopDVCapture)> stopDVCapture{"NTCAM_StopDVCapture"};
    Command<decltype(NTCAM_StartAudioCapture)> startAudioCapture{"NTCAM_StartAudioCapture"};
    Command<decltype(NTCAM_StopAudioCapture)> stopAudioCapture{"NTCAM_StopAudioCapture"};
    qv::EntryPoint<decltype(NTCAM_GetNotify)> getNotify{"NTCAM_GetNotify"};
    qv::EntryPoint<decltype(NTCAM_GetVersion)> getVersion{"NTCAM_GetVersion"};

    auto All()
    {
        return std::to_array<qv::EntryPointBase*>({&init,
                                                   &setPreviewWindowPos,
                                                   &setSourceWindowPos,
                                                   &getSourceWindowSize,
                                                   &queryStatus,
                                                   &setZoom,
                                                   &setWB,
                                                   &setImageEffect,
                                                   &setBrightness,
                                                   &setContrast,
                                                   &setSaturation,
                                                   &setSyncHZ,
                                                   &setNightMode,
                                                   &needToEnableNightMode,
                                                   &startDCPreview,
                                                   &stopDCPreview,
                                                   &captureImage,
                                                   &startDVPreview,
                                                   &stopDVPreview,
                                                   &startDVCapture,
                                                   &stopDVCapture,
                                                   &startAudioCapture,
                                                   &stopAudioCapture,
                                                   &getNotify,
                                                   &getVersion});
    }
};

CQV_CameraAPI::CQV_CameraAPI() : m_module(LoadLibrary(u"NTCAM.dll")), m_engine(std::make_unique<Engine>())
{
    if (!qv::Succeeded(m_module != nullptr, APP_ID_PUBLIC, "---ASSERT---LoadLibrary NTCAM.dll failed!\r\n"))
        return;
    const auto entries = m_engine->All();
    for (qv::EntryPointBase* entry : entries)
        entry->Bind(m_module);
    m_loaded = std::ranges::all_of(entries, &qv::EntryPointBase::Address);
    if (m_loaded) {
        qv::Log("LoadLibrary NTCAM.dll succeed: 0x%x\r\n", m_module);
        return;
    }
    const auto report = [](auto*... entry) {
        CQV_Pub::PrintToLogFile(APP_ID_PUBLIC,
                                "---ASSERT---GetProcAddress from NTCAM.dll failed: 0x%x, 0x%x, 0x%x, 0x%x, 0x%x,\r\n"
                                "0x%x, 0x%x, 0x%x, 0x%x, 0x%x,\r\n0x%x, 0x%x, 0x%x, 0x%x, 0x%x,\r\n"
                                "0x%x, 0x%x, 0x%x, 0x%x, 0x%x,\r\n0x%x, 0x%x, 0x%x, 0x%x, 0x%x\r\n",
                                entry->Address()...);
    };
    std::apply(report, entries);
    m_engine = std::make_unique<Engine>();
}

CQV_CameraAPI::~CQV_CameraAPI()
{
    if (m_module)
        FreeLibrary(m_module);
}

std::u16string_view CQV_CameraAPI::GetVersion() const
{
    return m_loaded ? m_engine->getVersion() : u"";
}

void CQV_CameraAPI::Init(HWND window, UINT notifyMessage)
{
    m_engine->init(window, notifyMessage);
}

NTCAM_NOTIFY CQV_CameraAPI::GetNotify()
{
    return m_engine->getNotify();
}

NTCAM_STATUS CQV_CameraAPI::QueryStatus() const
{
    return m_engine->queryStatus();
}

bool CQV_CameraAPI::SetPreviewWindowPos(LONG x, LONG y, LONG width, LONG height)
{
    qv::Log("CQV_CameraAPI::SetPreviewWindowPos: %d %d %d %d!\r\n", x, y, width, height);
    return m_engine->setPreviewWindowPos(x, y, width, height);
}

bool CQV_CameraAPI::SetSourceWindowPos(LONG x, LONG y, LONG width, LONG height)
{
    qv::Log("CQV_CameraAPI::SetSourceWindowPos: %d %d %d %d!\r\n", x, y, width, height);
    return width != 0 && height != 0 && m_engine->setSourceWindowPos(x, y, width, height);
}

bool CQV_CameraAPI::GetSourceWindowSize(LONG* width, LONG* height) const
{
    qv::Log("CQV_CameraAPI::GetSourceWindowSize: enter\r\n");
    return width && height && m_engine->getSourceWindowSize(width, height);
}

bool CQV_CameraAPI::SetZoom(NTCAM_ZOOM zoom)
{
    qv::Log("CQV_CameraAPI::SetZoom: %d\r\n", zoom);
    return m_engine->setZoom(zoom);
}

bool CQV_CameraAPI::SetWhiteBalance(NTCAM_VIDEO_WB balance)
{
    qv::Log("CQV_CameraAPI::SetWhiteBalance: %d\r\n", balance);
    return m_engine->setWB(balance);
}

bool CQV_CameraAPI::SetImageEffect(NTCAM_VIDEO_IMAGEEFFECT effect)
{
    qv::Log("CQV_CameraAPI::SetImageEffect: %d\r\n", effect);
    return m_engine->setImageEffect(effect);
}

bool CQV_CameraAPI::SetBrightness(int level)
{
    qv::Log("CQV_CameraAPI::SetBrightness: %d\r\n", level);
    return m_engine->setBrightness(level);
}

bool CQV_CameraAPI::SetContrast(int level)
{
    qv::Log("CQV_CameraAPI::SetContrast: %d\r\n", level);
    return m_engine->setContrast(level);
}

bool CQV_CameraAPI::SetSaturtion(int level)
{
    qv::Log("CQV_CameraAPI::SetSaturtion: %d\r\n", level);
    return m_engine->setSaturation(level);
}

bool CQV_CameraAPI::SetSyncHz(NTCAM_SYNC_HZ mains)
{
    qv::Log("CQV_CameraAPI::SetSyncHz: %d\r\n", mains);
    return m_engine->setSyncHZ(mains);
}

bool CQV_CameraAPI::SetNightMode(bool on)
{
    qv::Log("CQV_CameraAPI::SetNightMode: %d\r\n", on);
    return m_engine->setNightMode(on);
}

bool CQV_CameraAPI::NeedEnableNightMode() const
{
    return m_engine->needToEnableNightMode();
}

NTCAM_RESULT CQV_CameraAPI::StartDCPreview(const NTCAM_PREVIEW& preview)
{
    PrepareForPreview("StartDCPreview", preview);
    return Logged("NTCAM_STARTDCPREVIEW", m_engine->startDCPreview(preview));
}

NTCAM_RESULT CQV_CameraAPI::StopDCPreview()
{
    const NTCAM_RESULT result = m_engine->stopDCPreview();
    RestartCom();
    return Logged("NTCAM_STOPDCPREVIEW", result);
}

NTCAM_RESULT CQV_CameraAPI::StartDVPreview(const NTCAM_PREVIEW& preview)
{
    PrepareForPreview("StartDVPreview", preview);
    return Logged("NTCAM_STARTDVPREVIEW", m_engine->startDVPreview(preview));
}

NTCAM_RESULT CQV_CameraAPI::StopDVPreview()
{
    const NTCAM_RESULT result = m_engine->stopDVPreview();
    RestartCom();
    return Logged("NTCAM_STOPDVPREVIEW", result);
}

NTCAM_RESULT CQV_CameraAPI::CaptureImage(std::u16string_view folder, std::u16string_view prefix, DWORD first,
                                         DWORD count, NTCAM_DC_CAPTURE_MODE mode)
{
    const NTCAM_RESULT result = Announced(
        kNewPicture, Logged("NTCAM_CAPTUREIMAGE", m_engine->captureImage(folder, prefix, first, count, mode)));
    qv::Log("CQV_CameraAPI::CaptureImage: leave\r\n");
    return result;
}

NTCAM_RESULT CQV_CameraAPI::StartDVCapture(std::u16string_view path)
{
    qv::Log("CQV_CameraAPI::StartDVCapture: %s\r\n", CQV_FileName::GetFileNameFromPath(path));
    const NTCAM_RESULT result = Logged("NTCAM_STARTDVCAPTURE", m_engine->startDVCapture(path));
    qv::Log("CQV_CameraAPI::StartDVCapture: leave\r\n");
    return result;
}

NTCAM_RESULT CQV_CameraAPI::StopDVCapture()
{
    const DWORD start = GetTickCount();
    qv::Log("CQV_CameraAPI::StopDVCapture: enter, tick: %d\r\n", start);
    const NTCAM_RESULT result = Announced(kNewVideo, Logged("NTCAM_STOPDVCAPTURE", m_engine->stopDVCapture()));
    qv::Log("CQV_CameraAPI::StopDVCapture: leave, duration: %d\r\n", GetTickCount() - start);
    return result;
}

NTCAM_RESULT CQV_CameraAPI::StartAudioCapture(std::u16string_view path, NTCAM_AUDIO_TYPE type)
{
    return Logged("NTCAM_STARTAUDIOCAPTURE", m_engine->startAudioCapture(path, type));
}

NTCAM_RESULT CQV_CameraAPI::StopAudioCapture()
{
    return Logged("NTCAM_STOPAUDIOCAPTURE", m_engine->stopAudioCapture());
}
