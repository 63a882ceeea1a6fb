/*
 * Keeps the one engine record of the process and forwards the entry points to a Playback that
 * NTDVCore.dll creates. Changes to the settings are stored there first and then applied to what
 * plays, so they also count when made before a start. Starts and stops hold `switching`
 * throughout, but let go of `mutex` while a playback is created or destroyed, because its threads
 * call Announce, which needs that mutex. Announce queues notices until NTDV_GetNotify takes them
 * or a stop drops them.
 */
#include "platform/engines/playback/ntdv.h"

#include "platform/engines/playback/playback.h"
#include "platform/immortal.h"
#include "platform/kernel/module.h"
#include "platform/sound/spectrum.h"
#include "platform/window/message.h"

#include <algorithm>
#include <deque>
#include <mutex>

using namespace qv::playback;

namespace {

// `switching` is recursive because NTDV_PlayFile holds it while it calls NTDV_Stop, which takes it
// again.
struct Engine {
    /// Held for the whole of a start or a stop, which take their time; it is taken first.
    std::recursive_mutex switching;
    /// Guards the rest, and is only ever held for a moment.
    std::mutex mutex;
    // Null while no file is open; `file` then still describes the last one.
    std::unique_ptr<Playback> playback;
    NTDV_FILEINFO file;
    Settings settings;
    bool givesWaveData = false;
    std::deque<NTDV_NOTIFY> notices;
};

Engine& TheEngine()
{
    return qv::platform::Immortal<Engine>();
}

template <typename Function>
Function* CoreEntry(std::string_view name)
{
    // Loaded at the first call rather than at the program's start. Each instantiation has a static
    // of its own, so the library is asked for once per function type, and a failed load is not
    // tried again for that type. Callers must check the entry for null.
    static const HMODULE core = LoadLibrary(u"NTDVCore.dll");
    return GetProcAddress<Function>(core, name);
}

/// False when no file is open, or when the action says so.
bool WithPlayback(const std::function<bool(Engine&)>& action)
{
    Engine& engine = TheEngine();
    const std::lock_guard lock(engine.mutex);
    // The action runs with the mutex held. It must not call anything here that locks it again,
    // since a std::mutex cannot be taken twice by one thread.
    return engine.playback && action(engine);
}

bool SetPaused(bool paused)
{
    return WithPlayback([=](Engine& engine) {
        engine.playback->SetPaused(paused);
        return true;
    });
}

/// Works with and without a playback.
bool ChangeSettings(const std::function<void(Settings&)>& change)
{
    Engine& engine = TheEngine();
    const std::lock_guard lock(engine.mutex);
    change(engine.settings);
    if (engine.playback)
        engine.playback->Apply(engine.settings);
    // Always true, so that an entry point can return it directly or after its own range check.
    return true;
}

bool SelectTrack(int Settings::*track, DWORD NTDV_FILEINFO::*count, int lowest, int index)
{
    return WithPlayback([=](Engine& engine) {
        // The count is cast to int because an unsigned comparison would turn -1 into a huge number
        // and refuse it. With 3 tracks, 0 to 2 pass, and -1 only where `lowest` allows it.
        if (index < lowest || index >= static_cast<int>(engine.file.*count))
            return false;
        engine.settings.*track = index;
        engine.playback->Apply(engine.settings);
        return true;
    });
}

bool GetTrack(int Settings::*track, DWORD NTDV_FILEINFO::*count, int& index)
{
    return WithPlayback([&](Engine& engine) {
        // The setting is 0 even for a file without such tracks, so the count decides. For
        // subtitles -1 can also mean that they are turned off.
        index = engine.file.*count > 0 ? engine.settings.*track : -1;
        return true;
    });
}

void Announce(HWND window, UINT message, NTDV_NOTIFY notice)
{
    Engine& engine = TheEngine();
    const std::lock_guard lock(engine.mutex);
    // Queued before the message is posted, so whoever handles the message finds the notice.
    // Without a window or a message, the caller has to poll NTDV_GetNotify.
    engine.notices.push_back(notice);
    if (window && message)
        PostMessage(window, message);
}

} // namespace

void NTDV_Init()
{
    NTDV_Stop();
    NTDV_EnableWaveData(false);
    // NTDV_Stop keeps the look of subtitles and the equaliser; this resets them too.
    ChangeSettings([](Settings& settings) { settings = {}; });
}

void NTDV_UnInit()
{
    NTDV_Init();
}

const WCHAR* NTDV_GetVersion()
{
    return u"1.0.0";
}

NTDV_FILETYPE NTDV_GetFileType(std::u16string_view path)
{
    NTDV_FILEINFO info;
    if (!NTDV_GetFileinfo(path, info))
        return NTDV_FILETYPE_UNKNOWN;
    return info.width > 0 ? NTDV_FILETYPE_VIDEO : NTDV_FILETYPE_AUDIO;
}

bool NTDV_GetFileinfo(std::u16string_view path, NTDV_FILEINFO& info)
{
    const auto describe = CoreEntry<decltype(NTDVCore_Describe)>("NTDVCore_Describe");
    return describe && describe(path, info) == NTDV_RESULT_OK;
}

HBITMAP NTDV_GetVideoThumbnail(std::u16string_view path, DWORD width, DWORD height)
{
    const auto thumbnail = CoreEntry<decltype(NTDVCore_Thumbnail)>("NTDVCore_Thumbnail");
    return thumbnail ? thumbnail(path, {static_cast<LONG>(width), static_cast<LONG>(height)}) : nullptr;
}

NTDV_RESULT NTDV_PlayFile(std::u16string_view path, NTDV_FILEINFO& info, HWND window, UINT message)
{
    Engine& engine = TheEngine();
    const std::lock_guard switching(engine.switching);
    // The old playback is gone even if the new file then fails to open.
    NTDV_Stop();
    const auto play = CoreEntry<decltype(NTDVCore_Play)>("NTDVCore_Play");
    if (!play)
        return NTDV_RESULT_NO_RESOURCE;

    std::unique_lock lock(engine.mutex);
    // A copy, because the settings may change while the core opens the file without the mutex.
    const Settings settings = engine.settings;
    lock.unlock();
    std::unique_ptr<Playback> playback;
    const NTDV_RESULT result = play(path, info, settings, std::bind_front(Announce, window, message), playback);
    if (result == NTDV_RESULT_OK) {
        lock.lock();
        // Catches up with changes made since the copy. The mutex is held from here until the
        // playback is in place, so no later change can fall between the two.
        playback->Apply(engine.settings);
        engine.playback = std::move(playback);
        engine.file = info;
    }
    return result;
}

NTDV_NOTIFY NTDV_GetNotify()
{
    Engine& engine = TheEngine();
    const std::lock_guard lock(engine.mutex);
    if (engine.notices.empty())
        return NTDV_NOTIFY_NONE;
    const NTDV_NOTIFY notice = engine.notices.front();
    engine.notices.pop_front();
    return notice;
}

bool NTDV_Play()
{
    return SetPaused(false);
}

bool NTDV_Pause()
{
    return SetPaused(true);
}

bool NTDV_Stop()
{
    Engine& engine = TheEngine();
    const std::lock_guard switching(engine.switching);
    std::unique_lock lock(engine.mutex);
    // Moved out under the mutex, so other calls already find no playback while this one is being
    // destroyed.
    if (std::unique_ptr<Playback> playback = std::move(engine.playback)) {
        // The window, its visibility and the chosen tracks go back to their defaults; only the two
        // named members survive.
        engine.settings = {.subtitles = engine.settings.subtitles, .equalizer = engine.settings.equalizer};
        lock.unlock(); // its threads may be about to announce something
        playback.reset();
        lock.lock();
    }
    // Cleared only now, since the threads could add notices until the playback was destroyed.
    engine.notices.clear();
    return true;
}

bool NTDV_GetDuration(DWORD& duration)
{
    return WithPlayback([&](Engine& engine) {
        duration = engine.file.duration;
        return true;
    });
}

bool NTDV_GetCurrentPosition(DWORD& position)
{
    return WithPlayback([&](Engine& engine) {
        position = engine.playback->Position();
        return true;
    });
}

bool NTDV_SetCurrentPosition(DWORD position)
{
    return WithPlayback([=](Engine& engine) {
        engine.playback->Seek(position);
        return true;
    });
}

bool NTDV_SetPlayWindowPos(LONG x, LONG y, LONG width, LONG height)
{
    constexpr LONG kFarthest = 1 << 15;
    // The bounds also keep the sums below from overflowing: x + width is at most 65536.
    const auto isNear = [](LONG value) { return value >= -kFarthest && value <= kFarthest; };
    if (width <= 0 || height <= 0 || !std::ranges::all_of(std::array{x, y, width, height}, isNear))
        return false;
    return ChangeSettings([=](Settings& settings) { settings.window = {x, y, x + width, y + height}; });
}

bool NTDV_ShowPlayWindow(bool show)
{
    return ChangeSettings([=](Settings& settings) { settings.windowShown = show; });
}

bool NTDV_SetAudioLangIndex(int index)
{
    return SelectTrack(&Settings::audioTrack, &NTDV_FILEINFO::audioTrackCount, 0, index);
}

bool NTDV_GetCurAudioLangIndex(int& index)
{
    return GetTrack(&Settings::audioTrack, &NTDV_FILEINFO::audioTrackCount, index);
}

bool NTDV_SetSubpicLangIndex(int index)
{
    // NTDV_SUBTITLE_OFF is -1, one below the first track, so it passes the range check as a choice
    // of its own.
    return SelectTrack(&Settings::subtitleTrack, &NTDV_FILEINFO::subtitleTrackCount, NTDV_SUBTITLE_OFF, index);
}

bool NTDV_GetCurSubpicLangIndex(int& index)
{
    return GetTrack(&Settings::subtitleTrack, &NTDV_FILEINFO::subtitleTrackCount, index);
}

bool NTDV_SetSubtitleFontSize(LONG, LONG height)
{
    // The platform's fonts have one width for each height.
    constexpr LONG kTallest = 200;
    return height > 0 && height <= kTallest
           && ChangeSettings([=](Settings& settings) { settings.subtitles.height = height; });
}

bool NTDV_SetSubtitleFontColor(BYTE red, BYTE green, BYTE blue)
{
    return ChangeSettings([=](Settings& settings) { settings.subtitles.color = RGB(red, green, blue); });
}

bool NTDV_SetSubtitleTimeOffset(LONG offset)
{
    return ChangeSettings([=](Settings& settings) { settings.subtitles.delayMs = offset; });
}

bool NTDV_SetSubtitleTextInPicture(bool inPicture)
{
    return ChangeSettings([=](Settings& settings) { settings.subtitles.textInPicture = inPicture; });
}

bool NTDV_GetSubtitleText(std::u16string& text)
{
    return WithPlayback([&](Engine& engine) {
        text = engine.playback->SubtitleText();
        return true;
    });
}

bool NTDV_SetAudioEffect(NTDV_EQPARAM equalizer)
{
    return ChangeSettings([=](Settings& settings) { settings.equalizer = equalizer; });
}

void NTDV_EnableWaveData(bool enable)
{
    const std::lock_guard lock(TheEngine().mutex);
    // Kept outside the settings, so a stop leaves it as it is; NTDV_Init turns it off.
    TheEngine().givesWaveData = enable;
}

bool NTDV_GetWaveData(std::span<SHORT> values, int mode, DWORD& got)
{
    return WithPlayback([&](Engine& engine) {
        if (!engine.givesWaveData)
            return false;
        std::vector<qv::SoundFrame> sound(qv::SpectrumLength(qv::kSampleRate));
        engine.playback->Recall(sound);
        std::vector<SHORT> data;
        data.reserve(sound.size());
        for (const auto [left, right] : sound)
            data.push_back(static_cast<SHORT>((left + right) >> 1));
        if (mode == NTDV_WAVE_SPECTRUM) {
            const qv::Spectrum bands = qv::SpectrumOf(data, qv::kSampleRate);
            data.assign(bands.begin(), bands.end());
        }
        // The caller's buffer may be shorter than the data: 128 bands into room for 100 give 100.
        got = static_cast<DWORD>(std::min(data.size(), values.size()));
        std::copy_n(data.begin(), got, values.begin());
        return true;
    });
}
