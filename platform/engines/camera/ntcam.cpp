/*
 * Runs the engine as a state machine behind the entry points. Starts, stops and captures go
 * through Transit, which checks the status, acts and moves on under the engine's lock. The setters
 * only change Controls, which the preview and the recording read through the functions they are
 * given, so a new setting needs no restart. Notices go the other way: Announce queues one and
 * posts a message, and NTCAM_GetNotify takes it out. Where both locks are needed, the engine's
 * comes first.
 */
#include "platform/engines/camera/ntcam.h"

#include "platform/drivers/camera_sensor.h"
#include "platform/engines/camera/preview.h"
#include "platform/engines/camera/recording.h"
#include "platform/engines/camera/stills.h"
#include "platform/immortal.h"
#include "platform/text/format.h"
#include "platform/window/message.h"

#include <deque>
#include <mutex>

using namespace qv::camera;

namespace {

/// What the engine's threads read too. Its lock is only ever held for a moment.
struct Controls {
    std::mutex mutex;
    Look look;
    RECT surface; ///< Empty without a preview.
    Preview::Framing framing;
    HWND window = 0;
    UINT message = 0;
    std::deque<NTCAM_NOTIFY> notices;
};

/// Its lock is held for the whole of a start, a stop or a capture, and is taken first.
struct Engine {
    // Recursive because NTCAM_StopDVPreview holds it while it calls NTCAM_StopDVCapture and
    // Transit, which lock it again.
    std::recursive_mutex mutex;
    // Atomic so that NTCAM_QueryStatus can read it without the lock, and need not wait for a long
    // capture.
    std::atomic<NTCAM_STATUS> status = NTCAM_STATUS_IDLE;
    Setup setup;
    std::unique_ptr<Preview> preview;
    std::unique_ptr<Recording> recording;
};

auto WithControls(auto action)
{
    // The lock is not recursive, so an action must not call WithControls again. The result is
    // returned by value, and so is copied while the lock is still held.
    auto& controls = qv::platform::Immortal<Controls>();
    const std::lock_guard lock(controls.mutex);
    return action(controls);
}

Engine& TheEngine()
{
    return qv::platform::Immortal<Engine>();
}

/// Does the action in one status only, and goes on to the next when it has succeeded.
NTCAM_RESULT Transit(NTCAM_STATUS from, NTCAM_STATUS to, const std::function<NTCAM_RESULT(Engine&)>& action)
{
    Engine& engine = TheEngine();
    const std::lock_guard lock(engine.mutex);
    const NTCAM_RESULT result = engine.status == from ? action(engine) : NTCAM_RESULT_WRONG_STATUS;
    // A failed action leaves the status as it was, so it must undo its own work. While an action
    // runs, other threads still see the old status.
    if (result == NTCAM_RESULT_OK)
        engine.status = to;
    return result;
}

void Announce(NTCAM_NOTIFY notice)
{
    WithControls([=](Controls& controls) {
        // Posting and queueing share one lock, so a window that reacts at once waits in
        // NTCAM_GetNotify until the notice is there. If the message cannot be posted, no notice is
        // queued, which keeps the two in step.
        if (controls.window && PostMessage(controls.window, controls.message))
            controls.notices.push_back(notice);
    });
}

template <typename Value>
bool SetLook(Value Look::*setting, Value value, int lowest, int highest)
{
    const bool valid = static_cast<int>(value) >= lowest && static_cast<int>(value) <= highest;
    if (valid)
        WithControls([=](Controls& controls) { controls.look.*setting = value; });
    return valid;
}

/// Empty for one that no screen or surface could have.
RECT CheckedRect(LONG x, LONG y, LONG width, LONG height)
{
    constexpr LONG kFarthest = 1 << 15;
    // Each number is bounded before any are added, so the far edges cannot overflow: the largest
    // is 32768 + 32768 = 65536.
    const bool near = std::min({x, y, width, height}) >= -kFarthest && std::max({x, y, width, height}) <= kFarthest;
    return near ? RECT::At(x, y, width, height) : RECT{};
}

bool CaptureIsBroken()
{
    return qv::platform::GetCameraFault() == qv::platform::CameraFault::Capture;
}

NTCAM_RESULT EndPreview(Engine& engine)
{
    engine.preview.reset();
    // With an empty surface, every source rectangle is clipped to nothing and refused until the
    // next preview starts.
    WithControls([](Controls& controls) { controls.surface = {}; });
    return NTCAM_RESULT_OK;
}

NTCAM_RESULT StartPreview(const NTCAM_PREVIEW& request, NTCAM_STATUS status)
{
    constexpr int kQuarterTurns = 4;
    const RECT surface = RECT::Of(request.surface);
    // A source that reaches over the edge is clipped: on a surface 800 wide, one from 700 to 900
    // keeps 700 to 800. One wholly outside becomes empty and is refused below, as is an empty
    // surface.
    const RECT source = request.source.IsEmpty() ? surface : request.source.Intersection(surface);
    if (request.mode >= std::size(s_DVModeInfo) || source.IsEmpty() || request.rotation < 0
        || request.rotation >= kQuarterTurns)
        return NTCAM_RESULT_BAD_ARGUMENT;
    return Transit(NTCAM_STATUS_IDLE, status, [&](Engine& engine) {
        // Must be in place before the preview starts, since its thread asks for the framing with
        // each picture shown. The window is left alone, so a position set earlier still holds.
        WithControls([&](Controls& controls) {
            controls.surface = surface;
            controls.framing.source = source;
        });
        const auto look = [] { return WithControls(std::mem_fn(&Controls::look)); };
        const auto framing = [] { return WithControls(std::mem_fn(&Controls::framing)); };
        engine.setup = {qv::platform::GetCameraSource(), qv::CurrentFrame(), look};
        engine.preview =
            std::make_unique<Preview>(engine.setup, request, framing, [] { Announce(NTCAM_NOTIFY_DISPLAY_READY); });
        const NTCAM_RESULT result = engine.preview->Start();
        // Clears the preview and the surface again, because the status stays idle and no stop
        // could do it.
        if (result != NTCAM_RESULT_OK)
            EndPreview(engine);
        return result;
    });
}

NTCAM_RESULT StartRecording(Engine& engine, const std::function<NTCAM_RESULT(Recording&)>& start)
{
    // The engine gets the recording only after a successful start; otherwise it is destroyed on
    // return.
    auto recording = std::make_unique<Recording>(Announce);
    const NTCAM_RESULT result = CaptureIsBroken() ? NTCAM_RESULT_FAILED : start(*recording);
    if (result == NTCAM_RESULT_OK)
        engine.recording = std::move(recording);
    return result;
}

NTCAM_RESULT EndRecording(Engine& engine)
{
    // The destructor stops the clock and completes a file that is still open. When the recording
    // has already ended by itself, this only clears it away, and the status can move on.
    engine.recording.reset();
    return NTCAM_RESULT_OK;
}

} // namespace

void NTCAM_Init(HWND window, UINT message)
{
    WithControls([=](Controls& controls) {
        controls.look = {};
        // The surface and the source rectangle are kept, as a preview may be running.
        controls.framing.window = {};
        controls.window = window;
        controls.message = message;
        controls.notices.clear();
    });
}

NTCAM_NOTIFY NTCAM_GetNotify()
{
    return WithControls([](Controls& controls) {
        if (controls.notices.empty())
            return NTCAM_NOTIFY_NONE;
        const NTCAM_NOTIFY notice = controls.notices.front();
        controls.notices.pop_front();
        return notice;
    });
}

NTCAM_STATUS NTCAM_QueryStatus()
{
    return TheEngine().status;
}

const WCHAR* NTCAM_GetVersion()
{
    return u"1.0.0";
}

bool NTCAM_SetPreviewWindowPos(LONG x, LONG y, LONG width, LONG height)
{
    const RECT window = CheckedRect(x, y, width, height);
    if (!window.IsEmpty())
        WithControls([=](Controls& controls) { controls.framing.window = window; });
    return !window.IsEmpty();
}

bool NTCAM_SetSourceWindowPos(LONG x, LONG y, LONG width, LONG height)
{
    return WithControls([=](Controls& controls) {
        // Clipped under the same lock that guards the surface, so a preview that ends meanwhile
        // cannot leave a stale source.
        const RECT source = CheckedRect(x, y, width, height).Intersection(controls.surface);
        if (!source.IsEmpty())
            controls.framing.source = source;
        return !source.IsEmpty();
    });
}

bool NTCAM_GetSourceWindowSize(LONG* width, LONG* height)
{
    return WithControls([=](const Controls& controls) {
        if (controls.surface.IsEmpty())
            return false;
        *width = controls.framing.source.Width();
        *height = controls.framing.source.Height();
        return true;
    });
}

bool NTCAM_SetZoom(NTCAM_ZOOM zoom)
{
    return SetLook(&Look::zoom, zoom, 0, NTCAM_MOST_ZOOM);
}

bool NTCAM_SetWB(NTCAM_VIDEO_WB balance)
{
    return SetLook(&Look::whiteBalance, balance, NTCAM_WB_AUTO, NTCAM_WB_FLUORESCENT);
}

bool NTCAM_SetImageEffect(NTCAM_VIDEO_IMAGEEFFECT effect)
{
    return SetLook(&Look::effect, effect, NTCAM_EFFECT_NONE, NTCAM_EFFECT_NEGATIVE);
}

bool NTCAM_SetBrightness(int level)
{
    return SetLook(&Look::brightness, level, -NTCAM_MOST_LEVEL, NTCAM_MOST_LEVEL);
}

bool NTCAM_SetContrast(int level)
{
    return SetLook(&Look::contrast, level, -NTCAM_MOST_LEVEL, NTCAM_MOST_LEVEL);
}

bool NTCAM_SetSaturation(int level)
{
    return SetLook(&Look::saturation, level, -NTCAM_MOST_LEVEL, NTCAM_MOST_LEVEL);
}

bool NTCAM_SetSyncHZ(NTCAM_SYNC_HZ mains)
{
    return SetLook(&Look::mains, mains, NTCAM_SYNC_50HZ, NTCAM_SYNC_60HZ);
}

bool NTCAM_SetNightMode(bool on)
{
    return SetLook(&Look::nightMode, on, /*lowest=*/false, /*highest=*/true);
}

bool NTCAM_NeedToEnableNightMode()
{
    return qv::platform::IsCameraDark();
}

NTCAM_RESULT NTCAM_StartDCPreview(const NTCAM_PREVIEW& preview)
{
    return StartPreview(preview, NTCAM_STATUS_DC_PREVIEW);
}

NTCAM_RESULT NTCAM_StopDCPreview()
{
    return Transit(NTCAM_STATUS_DC_PREVIEW, NTCAM_STATUS_IDLE, EndPreview);
}

NTCAM_RESULT NTCAM_CaptureImage(std::u16string_view folder, std::u16string_view prefix, DWORD first, DWORD count,
                                NTCAM_DC_CAPTURE_MODE mode)
{
    constexpr DWORD kNumbers = 10'000;
    // File names have four digits, so the last number is 9999: from 9998 a count of 2 passes and 3
    // is refused. Testing first before subtracting keeps the unsigned difference from wrapping,
    // and no sum is formed that could overflow.
    if (mode >= std::size(s_DCModeInfo) || count == 0 || first >= kNumbers || count > kNumbers - first)
        return NTCAM_RESULT_BAD_ARGUMENT;
    std::vector<std::u16string> paths;
    for (DWORD number = first; number < first + count; ++number)
        paths.push_back(qv::Format(u"%s%s%04d.jpg", folder, prefix, number));
    // The status stays the same, but the lock is held until the stills are done, so a stop from
    // another thread waits for them.
    return Transit(NTCAM_STATUS_DC_PREVIEW, NTCAM_STATUS_DC_PREVIEW, [&](Engine& engine) {
        return CaptureIsBroken() ? NTCAM_RESULT_FAILED : TakeStills(engine.setup, s_DCModeInfo[mode], paths);
    });
}

NTCAM_RESULT NTCAM_StartDVPreview(const NTCAM_PREVIEW& preview)
{
    return StartPreview(preview, NTCAM_STATUS_DV_PREVIEW);
}

NTCAM_RESULT NTCAM_StopDVPreview()
{
    // Held across both steps, so that no other thread can start a new capture between them.
    const std::lock_guard lock(TheEngine().mutex);
    // The result is ignored, since a wrong status here only means that no capture was running.
    NTCAM_StopDVCapture();
    return Transit(NTCAM_STATUS_DV_PREVIEW, NTCAM_STATUS_IDLE, EndPreview);
}

NTCAM_RESULT NTCAM_StartDVCapture(std::u16string_view path)
{
    return Transit(NTCAM_STATUS_DV_PREVIEW, NTCAM_STATUS_DV_CAPTURE, [=](Engine& engine) {
        // StartPreview has checked the mode, and in this status there is always a preview, so
        // neither needs a test.
        const DV_MODE_INFO& mode = s_DVModeInfo[engine.preview->Request().mode];
        return StartRecording(engine, [&](Recording& video) { return video.StartVideo(path, engine.setup, mode); });
    });
}

NTCAM_RESULT NTCAM_StopDVCapture()
{
    return Transit(NTCAM_STATUS_DV_CAPTURE, NTCAM_STATUS_DV_PREVIEW, EndRecording);
}

NTCAM_RESULT NTCAM_StartAudioCapture(std::u16string_view path, NTCAM_AUDIO_TYPE type)
{
    return Transit(NTCAM_STATUS_IDLE, NTCAM_STATUS_AUDIO_CAPTURE, [=](Engine& engine) {
        return StartRecording(engine, [=](Recording& sound) { return sound.StartSound(path, type); });
    });
}

NTCAM_RESULT NTCAM_StopAudioCapture()
{
    return Transit(NTCAM_STATUS_AUDIO_CAPTURE, NTCAM_STATUS_IDLE, EndRecording);
}
