// The entry points of the playback engine, NTDV.dll, which plays one file in each process. Any thread
// may call any of them at any time. Times are milliseconds.
#pragma once

#include "platform/graphics/device_context.h"
#include "platform/text/fixed_string.h"

#include <array>
#include <functional>
#include <span>

enum NTDV_FILETYPE { NTDV_FILETYPE_UNKNOWN, NTDV_FILETYPE_AUDIO, NTDV_FILETYPE_VIDEO };

enum NTDV_RESULT {
    NTDV_RESULT_OK,
    NTDV_RESULT_OPEN_FAILED,
    NTDV_RESULT_UNSUPPORTED, ///< Damaged, or of no format that the engine plays.
    NTDV_RESULT_NO_RESOURCE,
};

enum NTDV_NOTIFY {
    NTDV_NOTIFY_NONE = -1,
    /// Also where a damaged file gives out.
    NTDV_NOTIFY_PLAY_COMPLETE,
    NTDV_NOTIFY_VIDEO_DISPLAY_READY,
    /// A video that has ended without a single picture, or a file that the storage failed to read.
    NTDV_NOTIFY_PLAY_FAIL,
};

inline constexpr int NTDV_SUBTITLE_OFF = -1;

struct NTDV_FILEINFO {
    static constexpr std::size_t kMostTracks = 20;
    using Name = qv::FixedString<32>;

    // What the engine fills in

    Name formatName; ///< "MP3", "MKV"
    DWORD duration = 0;
    /// As it is to be shown; 0 x 0 without video. A cover picture is no video.
    DWORD width = 0;
    DWORD height = 0;
    float frameRate = 0;
    WORD channels = 0;
    DWORD sampleRate = 0;
    DWORD bitRate = 0; ///< Bits a second.
    DWORD audioTrackCount = 0;
    std::array<Name, kMostTracks> audioTrackNames;
    /// Those inside the file, then the subtitle files that lie beside it under its name.
    DWORD subtitleTrackCount = 0;
    std::array<Name, kMostTracks> subtitleTrackNames;

    // What the caller sets, and the engine keeps

    /// The video player's own note of where it shows the picture.
    struct {
        LONG x = 0;
        LONG y = 0;
        LONG width = 0;
        LONG height = 0;
    } window;
    /// Without it only the sound is played.
    bool showVideo = false;
    /// A seek is about to follow.
    bool startFromPosition = false;
    bool hdmi = false;
    /// Both are called once, on the engine's thread: the first before it decodes, the second after its
    /// first picture, or when it is clear that there will be none. Neither may stop or start a playback.
    std::function<void()> onDecodeReady;
    std::function<void()> onDisplayReady;
    /// Of subtitles that are not Unicode.
    UINT codePage = 0;
    std::array<DWORD, 3> formatDisabled{};
};
// The engine's own name for the record, which its callers use.
using _NTDV_FILEINFO = NTDV_FILEINFO; // NOLINT(bugprone-reserved-identifier)

struct NTDV_EQPARAM {
    static constexpr std::array kBandHertz = {60, 230, 910, 3600, 14000};

    /// In decibels; more than 20 either way count as 20.
    std::array<LONG, kBandHertz.size()> gains{};
};
// The engine's own name for the record, which its callers use.
using _NTDV_EQPARAM = NTDV_EQPARAM; // NOLINT(bugprone-reserved-identifier)

/// The modes of NTDV_GetWaveData: 128 bands from 0 to 32767, or the latest mono samples.
inline constexpr int NTDV_WAVE_SPECTRUM = 0;
inline constexpr int NTDV_WAVE_SAMPLES = 1;

extern "C" {

/// Both stop a playback, and forget the window, the equaliser and the look of subtitles.
void NTDV_Init();
void NTDV_UnInit();
const WCHAR* NTDV_GetVersion();

NTDV_FILETYPE NTDV_GetFileType(std::u16string_view path);
bool NTDV_GetFileinfo(std::u16string_view path, NTDV_FILEINFO& info);
/// The caller's own bitmap of a picture from near the start; null on failure.
HBITMAP NTDV_GetVideoThumbnail(std::u16string_view path, DWORD width, DWORD height);

/// Stops what plays, drops its notices, and starts the file. Unless it is 0, the message is posted
/// once for each notice.
NTDV_RESULT NTDV_PlayFile(std::u16string_view path, NTDV_FILEINFO& info, HWND window, UINT message);
NTDV_NOTIFY NTDV_GetNotify();
/// Resumes.
bool NTDV_Play();
/// The picture stays.
bool NTDV_Pause();
/// Removes the picture and drops the notices. It succeeds also when nothing plays.
bool NTDV_Stop();

bool NTDV_GetDuration(DWORD& duration);
bool NTDV_GetCurrentPosition(DWORD& position);
/// Exact, and at once the position; also while paused, and after the end.
bool NTDV_SetCurrentPosition(DWORD position);

/// The picture lies under the main layer. It fills the screen until this is called, and again after a
/// stop; the window may reach beyond the screen.
bool NTDV_SetPlayWindowPos(LONG x, LONG y, LONG width, LONG height);
bool NTDV_ShowPlayWindow(bool show);

/// A playback starts with the first track of each kind.
bool NTDV_SetAudioLangIndex(int index);
bool NTDV_GetCurAudioLangIndex(int& index);
bool NTDV_SetSubpicLangIndex(int index);
bool NTDV_GetCurSubpicLangIndex(int& index);
/// In pixels of the screen.
bool NTDV_SetSubtitleFontSize(LONG width, LONG height);
bool NTDV_SetSubtitleFontColor(BYTE red, BYTE green, BYTE blue);
/// Shows them that much later.
bool NTDV_SetSubtitleTimeOffset(LONG offset);
/// Whether texts are drawn into the picture; without, the caller shows them itself.
bool NTDV_SetSubtitleTextInPicture(bool inPicture);
/// The text that the chosen track says at the picture that shows; empty for none, or while the texts
/// are drawn into the picture. False when nothing plays.
bool NTDV_GetSubtitleText(std::u16string& text);

bool NTDV_SetAudioEffect(NTDV_EQPARAM equalizer);
void NTDV_EnableWaveData(bool enable);
/// False unless it is enabled and a file is open.
bool NTDV_GetWaveData(std::span<SHORT> values, int mode, DWORD& got);
}
