// What NTDV.dll asks of NTDVCore.dll. They are two modules because loading FFmpeg takes as long as the
// rest of a program's start: the core is loaded only for the first file.
#pragma once

#include "platform/engines/playback/ntdv.h"
#include "platform/sound/frames.h"

#include <memory>

namespace qv::playback {

struct SubtitleStyle {
    LONG height = 28;
    COLORREF color = RGB(255, 255, 255);
    LONG delayMs = 0;
    /// Otherwise the program shows the texts itself, and asks for them.
    bool textInPicture = true;

    friend bool operator==(const SubtitleStyle&, const SubtitleStyle&) = default;
};

/// What a program may set before a playback, and change during it.
struct Settings {
    RECT window; ///< Empty is the whole screen.
    bool windowShown = true;
    int audioTrack = 0;
    int subtitleTrack = 0;
    SubtitleStyle subtitles;
    NTDV_EQPARAM equalizer;
};

/// One file being played, until it is destroyed. No other call waits for the decoders.
class Playback {
public:
    virtual ~Playback() = default;

    virtual void SetPaused(bool paused) = 0;
    virtual DWORD Position() = 0;
    virtual void Seek(DWORD position) = 0;
    virtual void Apply(const Settings& settings) = 0;
    /// The frames that were heard last.
    virtual void Recall(std::span<SoundFrame> sound) = 0;
    /// The subtitle text of the picture that shows, empty for none.
    virtual std::u16string SubtitleText() = 0;
};

/// Called on the playback's threads.
using Notifier = std::function<void(NTDV_NOTIFY)>;

} // namespace qv::playback

extern "C" {

NTDV_RESULT NTDVCore_Describe(std::u16string_view path, NTDV_FILEINFO& info);
HBITMAP NTDVCore_Thumbnail(std::u16string_view path, SIZE size);
NTDV_RESULT NTDVCore_Play(std::u16string_view path, NTDV_FILEINFO& info, const qv::playback::Settings& settings,
                          const qv::playback::Notifier& notify, std::unique_ptr<qv::playback::Playback>& playback);
}
