// How programs play audio and video files. Each process has its own engine, but the playing and paused
// flags and the output switch are the whole device's. Times are milliseconds; ntdv.h describes the rest.
#pragma once

#include "apppub/media/media_lib.h"
#include "platform/engines/playback/ntdv.h"

class CQV_SysBusy;
struct SYSBUSY_ADVPM;

enum MEDIA_ERROR_TYPE {
    MEDIA_ERROR_NONE,
    MEDIA_ERROR_PARAM,
    MEDIA_ERROR_VIDEO_SIZE, ///< For the players' own checks: PlayFromFile answers MEDIA_ERROR_REFUSED.
    MEDIA_ERROR_NOT_EXIST,
    MEDIA_ERROR_REFUSED,
    MEDIA_ERROR_NO_ENGINE,
};

/// An indicator to show while a video opens. Its owner ends it.
struct SYSBUSY_PARAM_EX {
    CQV_SysBusy* busy = nullptr;
    const SYSBUSY_ADVPM* advanced = nullptr;
    bool rotated = false;
};

namespace qv {

/// What audio and video have in common. While the engine is not loaded, all of it fails.
class MediaApi {
public:
    static NTDV_FILETYPE GetFileType(std::u16string_view path);
    /// The bare engine call; PlayFromFile also keeps the flags and the output.
    static NTDV_RESULT PlayFile(std::u16string_view path, NTDV_FILEINFO& info, HWND window, UINT message);
    static NTDV_NOTIFY GetNotify();
    static bool GetDuration(DWORD& duration);
    static bool GetCurrentPosition(DWORD& position);
    static bool SetCurrentPosition(DWORD position);
};

} // namespace qv

class CQV_AudioAPI : public qv::MediaApi {
public:
    /// Loads the engine and stops what plays. The message is MediaLib_NotifyMessage(), or 0 for none.
    static MEDIA_ERROR_TYPE PlayFromFile(HWND parent, UINT message, std::u16string_view path, NTDV_FILEINFO& info);
    static bool Pause();
    static bool Resume();
    static bool Stop();
    /// Loads the engine, and leaves a playback alone.
    static bool GetFileinfo(std::u16string_view path, NTDV_FILEINFO& info);

    static bool SetAudioEffect(NTDV_EQPARAM equalizer);
    static void EnableWaveData(bool enable);
    static bool GetWaveData(std::span<SHORT> values, int mode, DWORD& got);

    /// The device-wide mark that the music library must be rebuilt.
    static void NeedUpdateMediaLib(bool needed);
    static bool IsNeedUpdateMediaLib();

    /// For a program that plays through an engine of its own: sets the device's playing and paused flags,
    /// and with them the output switch, as a playback through this one does.
    static void NoteOwnPlayback(bool playing, bool paused);
};

class CQV_VideoAPI : public qv::MediaApi {
public:
    /// As for audio, but a file without a picture is refused.
    static MEDIA_ERROR_TYPE PlayFromFile(HWND parent, UINT message, std::u16string_view path, NTDV_FILEINFO& info,
                                         const SYSBUSY_PARAM_EX* busy = nullptr);
    static bool Pause();
    static bool Resume();
    static bool Stop();
    static bool GetFileinfo(std::u16string_view path, NTDV_FILEINFO& info);

    static bool SetPlayWindowPos(LONG x, LONG y, LONG width, LONG height);
    static bool ShowPlayWindow(bool show);
    static bool SetAudioLangIndex(int index);
    static bool GetCurAudioLangIndex(int& index);
    /// The index may be NTDV_SUBTITLE_OFF.
    static bool SetSubPicLangIndex(int index);
    static bool GetCurSubPicLangIndex(int& index);
    static bool SetSubtitleFontSize(LONG width, LONG height);
    static bool SetSubtitleFontColor(BYTE red, BYTE green, BYTE blue);
    static bool SetSubtitleTimeOffset(LONG offset);
    /// Without the texts in the picture, the caller shows them itself and asks for them.
    static bool SetSubtitleTextInPicture(bool inPicture);
    static bool GetSubtitleText(std::u16string& text);
};

enum MEDIA_SEEK_DIRECTION : DWORD { MEDIA_SEEK_NONE, MEDIA_SEEK_BACKWARD, MEDIA_SEEK_FORWARD };

/// A seek by a key that is held.
struct MEDIA_SEEK {
    MEDIA_SEEK_DIRECTION direction = MEDIA_SEEK_NONE;
    DWORD position = 0;
    DWORD counter = 0; ///< The caller counts the key's repeats here.
};

/// Moves the position by one step, or, given a divisor and a largest factor of 2 or more, by
/// counter / divisor steps. Below zero it wraps: compare it as a signed number.
void MEDIA_SeekPos(MEDIA_SEEK& seek, DWORD step, DWORD divisor, DWORD maxFactor);
