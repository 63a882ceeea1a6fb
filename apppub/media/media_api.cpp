#include "apppub/media/media_api.h"

#include "apppub/media/media_engine.h"
#include "apppub/media/media_state.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "core/frame/sys_busy.h"
#include "core/util/log.h"

#include <algorithm>

using qv::Log;

namespace {

/// All that tells the audio operations from those for video.
struct Flavor {
    std::string_view name;
    bool usesAudioSync = false;

    void SwitchAudioSync(bool on) const
    {
        if (usesAudioSync)
            CQV_DeviceAPI::SwitchAudioSyncDevice(on);
    }
};
constexpr Flavor kAudio{"CQV_AudioAPI", true};
constexpr Flavor kVideo{"CQV_VideoAPI", false};

void RestartCom()
{
    CQV_Pub::ComInit(false);
    CQV_Pub::ComInit(true);
}

bool LoadEngine(const Flavor& flavor, std::string_view operation)
{
    if (MediaLib_Load(true))
        return true;
    Log("%s::%s: s_hNTDV is NULL!\r\n", flavor.name, operation);
    return false;
}

bool HasParent(const Flavor& flavor, HWND parent)
{
    if (!parent)
        Log("%s::PlayFromFile: hParentWnd or pFileInfo is NULL!\r\n", flavor.name);
    return parent != 0;
}

bool StartEngine(const Flavor& flavor, HWND parent, UINT message, std::u16string_view path, NTDV_FILEINFO& info)
{
    Log("%s::Call NTDV_PLAYFILE!\r\n", flavor.name);
    const NTDV_RESULT result = g_pNTDV_PLAYFILE(path, info, parent, message);
    if (!qv::Succeeded(result == NTDV_RESULT_OK, APP_ID_PUBLIC, "%s::PlayFile(%s) failed. ret=%d\r\n", flavor.name,
                       path, result))
        return false;
    qv::media::PlaybackStarted();
    flavor.SwitchAudioSync(true);
    return true;
}

bool StopEngine(const Flavor& flavor)
{
    if (!MediaLib_IsLoaded()) {
        Log("%s::Stop: WARNING: s_hNTDV is NULL!\r\n", flavor.name);
        return false;
    }
    qv::media::PlaybackStopped();
    flavor.SwitchAudioSync(false);
    Log("%s::Call NTDV_STOP!\r\n", flavor.name);
    const bool stopped = g_pNTDV_STOP();
    RestartCom();
    if (qv::Succeeded(stopped, APP_ID_PUBLIC, "%s::Stop: WARNING: NTDV_STOP return FALSE!\r\n", flavor.name))
        Log("%s::Stop: OK!\r\n", flavor.name);
    return stopped;
}

bool PauseEngine(const Flavor& flavor)
{
    if (!qv::Succeeded(g_pNTDV_PAUSE(), "%s::Pause: pNTDV_PAUSE() return FALSE!\r\n", flavor.name))
        return false;
    qv::media::PlaybackPaused();
    flavor.SwitchAudioSync(false);
    return true;
}

bool ResumeEngine(const Flavor& flavor)
{
    if (!qv::Succeeded(g_pNTDV_PLAY(), "%s::Resume: pNTDV_PLAY() return FALSE!\r\n", flavor.name))
        return false;
    qv::media::PlaybackResumed();
    flavor.SwitchAudioSync(true);
    return true;
}

bool ReadFileInfo(const Flavor& flavor, std::u16string_view path, NTDV_FILEINFO& info)
{
    if (path.empty()) {
        Log("%s::GetFileinfo: lpszFileName or pFileInfo is NULL!\r\n", flavor.name);
        return false;
    }
    return LoadEngine(flavor, "GetFileinfo") && g_pNTDV_GETFILEINFO(path, info);
}

} // namespace

NTDV_FILETYPE qv::MediaApi::GetFileType(std::u16string_view path)
{
    return g_pNTDV_GETFILETYPE(path);
}

NTDV_RESULT qv::MediaApi::PlayFile(std::u16string_view path, NTDV_FILEINFO& info, HWND window, UINT message)
{
    return g_pNTDV_PLAYFILE(path, info, window, message);
}

NTDV_NOTIFY qv::MediaApi::GetNotify()
{
    return g_pNTDV_GETNOTIFY();
}

bool qv::MediaApi::GetDuration(DWORD& duration)
{
    return g_pNTDV_GETDURATION(duration);
}

bool qv::MediaApi::GetCurrentPosition(DWORD& position)
{
    return g_pNTDV_GETCURRENTPOSITION(position);
}

bool qv::MediaApi::SetCurrentPosition(DWORD position)
{
    return g_pNTDV_SETCURRENTPOSITION(position);
}

// Audio

MEDIA_ERROR_TYPE CQV_AudioAPI::PlayFromFile(HWND parent, UINT message, std::u16string_view path, NTDV_FILEINFO& info)
{
    if (!LoadEngine(kAudio, "PlayFromFile"))
        return MEDIA_ERROR_NO_ENGINE;
    if (!HasParent(kAudio, parent))
        return MEDIA_ERROR_PARAM;
    if (!CQV_FileManage::IsExist(path)) {
        Log("CQV_AudioAPI::PlayFromFile File %s is not exist!\r\n", path);
        return MEDIA_ERROR_NOT_EXIST;
    }
    if (MediaLib_IsPlaying())
        Stop();
    CQV_Pub::PrintMemoryInfo(u"Audio::PlayFromFile");
    RestartCom();
    if (!StartEngine(kAudio, parent, message, path, info))
        return MEDIA_ERROR_REFUSED;
    Log("Play %s, Duration: %d, Channel: %d, SampleRate: %d, BitRate: %d\n", path, info.duration, info.channels,
        info.sampleRate, info.bitRate);
    Log("CQV_AudioAPI::PlayFromFile: OK!\r\n");
    return MEDIA_ERROR_NONE;
}

bool CQV_AudioAPI::Pause()
{
    return PauseEngine(kAudio);
}

bool CQV_AudioAPI::Resume()
{
    return ResumeEngine(kAudio);
}

bool CQV_AudioAPI::Stop()
{
    return StopEngine(kAudio);
}

bool CQV_AudioAPI::GetFileinfo(std::u16string_view path, NTDV_FILEINFO& info)
{
    return ReadFileInfo(kAudio, path, info);
}

bool CQV_AudioAPI::SetAudioEffect(NTDV_EQPARAM equalizer)
{
    return g_pNTDV_SETAUDIOEFFECT(equalizer);
}

void CQV_AudioAPI::EnableWaveData(bool enable)
{
    g_pNTDV_ENABLEWAVEDATA(enable);
}

bool CQV_AudioAPI::GetWaveData(std::span<SHORT> values, int mode, DWORD& got)
{
    return g_pNTDV_GETWAVEDATA(values, mode, got);
}

void CQV_AudioAPI::NeedUpdateMediaLib(bool needed)
{
    qv::media::SharedFlags().g_bNeedUpdateMediaLib = needed;
}

bool CQV_AudioAPI::IsNeedUpdateMediaLib()
{
    return qv::media::SharedFlags().g_bNeedUpdateMediaLib;
}

void CQV_AudioAPI::NoteOwnPlayback(bool playing, bool paused)
{
    if (!playing)
        qv::media::PlaybackStopped();
    else if (paused)
        qv::media::PlaybackPaused();
    else
        qv::media::PlaybackStarted();
}

// Video

MEDIA_ERROR_TYPE CQV_VideoAPI::PlayFromFile(HWND parent, UINT message, std::u16string_view path, NTDV_FILEINFO& info,
                                            const SYSBUSY_PARAM_EX* busy)
{
    if (!HasParent(kVideo, parent))
        return MEDIA_ERROR_PARAM;
    if (!CQV_FileManage::IsExist(path)) {
        Log("CQV_VideoAPI::PlayFromFile: File %s is not exist!\r\n", path);
        return MEDIA_ERROR_NOT_EXIST;
    }
    if (!LoadEngine(kVideo, "PlayFromFile"))
        return MEDIA_ERROR_NO_ENGINE;
    if (MediaLib_IsPlaying())
        Stop();
    CQV_Pub::PrintMemoryInfo(u"Video::PlayFromFile");
    info.showVideo = true;
    RestartCom();
    if (busy && busy->busy) {
        Log("CQV_VideoAPI::Show SysBusy!\r\n");
        busy->busy->Start(parent, 0, busy->rotated, busy->advanced);
    }
    if (!StartEngine(kVideo, parent, message, path, info))
        return MEDIA_ERROR_REFUSED;
    if (info.width == 0 || info.height == 0) {
        Stop();
        Log("CQV_VideoAPI::Error FileInfo(%s), Width: %d, Height: %d!\r\n", path, info.width, info.height);
        return MEDIA_ERROR_REFUSED;
    }
    Log("Play %s, Size: %d x %d, Duration: %d, Fps: %f, Channel: %d, SampleRate: %d, BitRate: %d, AdoLang: %d, "
        "SubPic: %d\r\n",
        path, info.width, info.height, info.duration, info.frameRate, info.channels, info.sampleRate, info.bitRate,
        info.audioTrackCount, info.subtitleTrackCount);
    Log("CQV_VideoAPI::PlayFromFile: OK!\r\n");
    return MEDIA_ERROR_NONE;
}

bool CQV_VideoAPI::Pause()
{
    return PauseEngine(kVideo);
}

bool CQV_VideoAPI::Resume()
{
    return ResumeEngine(kVideo);
}

bool CQV_VideoAPI::Stop()
{
    return StopEngine(kVideo);
}

bool CQV_VideoAPI::GetFileinfo(std::u16string_view path, NTDV_FILEINFO& info)
{
    return ReadFileInfo(kVideo, path, info);
}

bool CQV_VideoAPI::SetPlayWindowPos(LONG x, LONG y, LONG width, LONG height)
{
    return g_pNTDV_SETPLAYWINDOWPOS(x, y, width, height);
}

bool CQV_VideoAPI::ShowPlayWindow(bool show)
{
    return g_pNTDV_SHOWPLAYWINDOW(show);
}

bool CQV_VideoAPI::SetAudioLangIndex(int index)
{
    return g_pNTDV_SETAUDIOLANGINDEX(index);
}

bool CQV_VideoAPI::GetCurAudioLangIndex(int& index)
{
    return g_pNTDV_GETCURAUDIOLANGINDEX(index);
}

bool CQV_VideoAPI::SetSubPicLangIndex(int index)
{
    return g_pNTDV_SETSUBPICLANGINDEX(index);
}

bool CQV_VideoAPI::GetCurSubPicLangIndex(int& index)
{
    return g_pNTDV_GETCURSUBPICLANGINDEX(index);
}

bool CQV_VideoAPI::SetSubtitleFontSize(LONG width, LONG height)
{
    return g_pNTDV_SETSUBTITLEFONTSIZE(width, height);
}

bool CQV_VideoAPI::SetSubtitleFontColor(BYTE red, BYTE green, BYTE blue)
{
    return g_pNTDV_SETSUBTITLEFONTCOLOR(red, green, blue);
}

bool CQV_VideoAPI::SetSubtitleTimeOffset(LONG offset)
{
    return g_pNTDV_SETSUBTITLETIMEOFFSET(offset);
}

bool CQV_VideoAPI::SetSubtitleTextInPicture(bool inPicture)
{
    return g_pNTDV_SETSUBTITLETEXTINPICTURE(inPicture);
}

bool CQV_VideoAPI::GetSubtitleText(std::u16string& text)
{
    return g_pNTDV_GETSUBTITLETEXT(text);
}

void MEDIA_SeekPos(MEDIA_SEEK& seek, DWORD step, DWORD divisor, DWORD maxFactor)
{
    if (divisor != 0 && maxFactor >= 2)
        step *= std::min(maxFactor, seek.counter / divisor);
    seek.position += seek.direction == MEDIA_SEEK_BACKWARD ? -step : step;
}
