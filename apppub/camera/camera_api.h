// The camera: previews, pictures and videos. Each object loads the engine, whose header tells what the
// calls do. Without the engine every call fails and the version is empty.
#pragma once

#include "platform/engines/camera/ntcam.h"

#include <memory>

class CQV_CameraAPI {
public:
    CQV_CameraAPI();
    ~CQV_CameraAPI();

    bool IsLoadedOK() const { return m_loaded; }
    std::u16string_view GetVersion() const;

    /// The window answers each such message with GetNotify.
    void Init(HWND window, UINT notifyMessage);
    /// The engine has nothing to give back once its preview has been stopped.
    void UnInit() {}
    NTCAM_NOTIFY GetNotify();
    NTCAM_STATUS QueryStatus() const;

    bool SetPreviewWindowPos(LONG x, LONG y, LONG width, LONG height);
    bool SetSourceWindowPos(LONG x, LONG y, LONG width, LONG height);
    bool GetSourceWindowSize(LONG* width, LONG* height) const;

    bool SetZoom(NTCAM_ZOOM zoom);
    bool SetWhiteBalance(NTCAM_VIDEO_WB balance);
    bool SetImageEffect(NTCAM_VIDEO_IMAGEEFFECT effect);
    bool SetBrightness(int level);
    bool SetContrast(int level);
    bool SetSaturtion(int level);
    bool SetSyncHz(NTCAM_SYNC_HZ mains);
    bool SetNightMode(bool on);
    bool NeedEnableNightMode() const;

    NTCAM_RESULT StartDCPreview(const NTCAM_PREVIEW& preview);
    NTCAM_RESULT StopDCPreview();
    NTCAM_RESULT StartDVPreview(const NTCAM_PREVIEW& preview);
    NTCAM_RESULT StopDVPreview();

    // The desktop is told of each new picture and video.
    NTCAM_RESULT CaptureImage(std::u16string_view folder, std::u16string_view prefix, DWORD first, DWORD count,
                              NTCAM_DC_CAPTURE_MODE mode);
    NTCAM_RESULT StartDVCapture(std::u16string_view path);
    NTCAM_RESULT StopDVCapture();
    NTCAM_RESULT StartAudioCapture(std::u16string_view path, NTCAM_AUDIO_TYPE type);
    NTCAM_RESULT StopAudioCapture();

private:
    struct Engine;

    HMODULE m_module = nullptr;
    bool m_loaded = false;
    std::unique_ptr<Engine> m_engine;
};
