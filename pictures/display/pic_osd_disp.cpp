/*
 * Shows pictures on video overlays held in two slots: the current one is on screen, while a worker
 * thread decodes the next picture, or an animation's next frame, into the other, and Swap
 * exchanges their roles. DecodeAndShowPic and ShowNextFrame show what is ready and then queue the
 * next work through DecodeNextInBkgnd, which sets a slot pending and wakes Run. The worker holds
 * m_displayLock while it decodes, m_decodeLock keeps the JPEG engine and zooming apart, and
 * m_idleLock serves waiters. Create must come before any decoding, since it gives the window and
 * display size.
 */
#include "pictures/display/pic_osd_disp.h"

#include "apppub/media/image_lib.h"
#include "apppub/media/jpeg_api.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "core/graphics/image.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/log.h"
#include "pictures/display/pic_turn.h"
#include "platform/graphics/display.h"
#include "platform/graphics/gdi.h"
#include "platform/kernel/clock.h"
#include <cstdlib>

#include <chrono>
#include <cstdint>

using namespace qv::pictures;

namespace {

constexpr int kDecoderPriority = 253;
constexpr auto kLongestWait = std::chrono::milliseconds(qv::kStopTimeoutMs);
// While music plays, a decode leaves the processor to the player for a time that grows with the picture.
// Before the picture is drawn and, shorter, after it.
struct MusicPause {
    // The pause in milliseconds is the pixel count divided by pixelsPerMs, cut off at longestMs.
    LONG pixelsPerMs;
    DWORD longestMs;
};
// A picture of 800 x 480 has 384000 pixels, which gives 38 ms before drawing and 9 ms after it.
// Both limits are reached at 2000000 pixels.
constexpr MusicPause kBeforeDrawing{10000, 200};
constexpr MusicPause kAfterDrawing{40000, 50};

// Overlay modes: YV12 for what the JPEG engine decodes, 24-bit colour for the rest.
constexpr UINT kYuvOverlay = SURFACE_YV12 | SURFACE_MEMORY_NVT | SURFACE_ALIGN_WIDTH;
constexpr UINT kRgbOverlay = SURFACE_RGB24 | SURFACE_MEMORY_NVT | SURFACE_ALIGN_WIDTH;

// The JPEG engine works on whole 64 KB pages, and reduces a picture to 1/255 of its size at most.
constexpr std::uintptr_t kEnginePage = 0x10000;
constexpr LONG kSmallestScale = 255;
constexpr LONG kBlock = 8;
constexpr DWORD kFirstYuvFormat = 1;
constexpr DWORD kLastYuvFormat = 8;

// The image-scaling engine serves the pictures' layer; EFFECT_FLAG's last byte says when it is used.
constexpr DWORD kVideoLayerIndex = 2;
constexpr BYTE kScalerWhenAsked = 1;
constexpr BYTE kScalerAlways = 2;
// The overlay scaler alone reduces a picture to a quarter; beyond that the image-scaling engine is needed.
constexpr LONG kPlainReduction = 4;
// Lets an overlay a few pixels short of four times the shown side count as reduced that far.
constexpr LONG kReductionMargin = 4;

bool Escape(DisplayEscape escape, DWORD value)
{
    // ExtEscape gives a positive number on success; 0 and negative results both count as failure.
    return ExtEscape(escape, &value) > 0;
}

// Rounds up to a multiple of 8, with 8 as the least: 0 gives 8, 235 gives 240 and 240 stays.
LONG RaisedToBlock(LONG side)
{
    return (std::max<LONG>(side, 1) + kBlock - 1) / kBlock * kBlock;
}

UINT DrawRandom()
{
    return static_cast<UINT>(std::rand());
}

PICSLIDE_FLAGS EffectFlags()
{
    const auto& flags = g_AppConfig.PICBRW.EFFECT_FLAG;
    constexpr BYTE kAlwaysShort = 2;
    return {flags[EFFECT_FLAG_SCALED_PICTURES] != 0, flags[EFFECT_FLAG_ALL_FORMATS] != 0,
            flags[EFFECT_FLAG_ANIMATIONS] != 0, flags[EFFECT_FLAG_SCALER_MODE] == kAlwaysShort};
}

void YieldToMusic(SIZE size, const MusicPause& pause)
{
    if (CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING))
        Sleep(std::min<DWORD>(static_cast<DWORD>(size.cx * size.cy / pause.pixelsPerMs), pause.longestMs));
}

} // namespace

CQV_PicOsdDisp::CQV_PicOsdDisp()
{
    qv::Succeeded(Escape(ESC_VIDEO_LAYER_INDEX, kVideoLayerIndex), "SetVideoLayerIndex(%d) Failed!\r\n",
                  kVideoLayerIndex);
    qv::Succeeded(Escape(ESC_SCALER_BUFFER, SCALER_BUFFER_GIVEN), "Allocate IME Buffer Failed!\r\n");
}

CQV_PicOsdDisp::~CQV_PicOsdDisp()
{
    qv::Succeeded(Escape(ESC_SCALER_BUFFER, SCALER_BUFFER_TAKEN), "Release IME Buffer Failed!\r\n");
    Destroy();
}

bool CQV_PicOsdDisp::Create(HWND window, SIZE display)
{
    // Set before the thread starts, because the decoding uses the window and the display size.
    m_window = window;
    m_display = display;
    return qv::Succeeded(m_decoder.Start(
                             "CQV_PicOsdDisp: Wait BkgndPicDecoder", [this] { Run(); }, kDecoderPriority),
                         "CQV_PicOsdDisp::Create: CreateThread Failed!\r\n");
}

void CQV_PicOsdDisp::Destroy()
{
    // A second call, such as the destructor's after an explicit Destroy, skips the stopped worker.
    if (m_decoder.IsRunning()) {
        m_decoder.RequestStop();
        if (!m_decoder.Wait(qv::kStopTimeoutMs))
            qv::Log("CQV_PicOsdDisp::Destroy: WaitForSingleObject(m_hDecodeThread) timeout!\r\n");
        m_decoder.Stop();
    }
    // Freed only after the worker has been stopped, since no lock is taken here and it decodes
    // into these slots.
    for (Slot& slot : m_slots) {
        slot.overlay.UnInit();
        slot.picture.reset();
    }
}

void CQV_PicOsdDisp::SetSlide(DWORD effect, DWORD direction, DWORD speed)
{
    m_slide.effect = effect;
    m_slide.direction = direction;
    m_slide.speed = speed;
}

SIZE CQV_PicOsdDisp::MaxDecodedSize() const
{
    const SIZE most = g_AppConfig.PICBRW.MAX_DECODED_SIZE;
    return most.cx > 0 && most.cy > 0 ? most : m_display;
}

void CQV_PicOsdDisp::Run()
{
    qv::Log("BkgndPicDecoder: enter\r\n");
    while (m_decoder.WaitForWork()) {
        {
            // Held through the whole decode, so a thread that wants the slots waits until the
            // worker has finished with them.
            const std::lock_guard display(m_displayLock);
            Slot& next = Other();
            if (next.state != PIC_SLOT_PENDING || next.path.empty())
                continue;
            qv::Log("BkgndPicDecoder: Begin...\r\n");
            // An animation's picture is already open, so one frame is decoded; otherwise the file
            // is loaded from its path.
            if (next.frames > 1 && next.picture) {
                next.overlay.Hide();
                next.state = PIC_SLOT_DECODING;
                next.state = LoadFrame(next, next.nextFrame) ? PIC_SLOT_DECODED : PIC_SLOT_FAILED;
            } else {
                LoadPicToOverlay(next);
            }
            qv::Log("BkgndPicDecoder: Finished\r\n");
        }
        // Taken and given back, so that a waiter cannot miss the change between its look and its wait.
        {
            const std::lock_guard lock(m_idleLock);
        }
        m_idleChanged.notify_all();
    }
    qv::Log("BkgndPicDecoder: leave\r\n");
}

bool CQV_PicOsdDisp::WaitBkgndDecoder()
{
    // The slot is the worker's now: what it holds is not looked at.
    const Slot& current = Current();
    // frames is 0 for a picture from the JPEG engine, so the divisor is raised to 1.
    qv::Log("WaitBkgndDecoder: Wait bkgnd decoding %d/%d of cacheID(%d)...!\r\n",
            (current.shownFrame + 1) % std::max(current.frames, 1), current.frames, 1 - m_current);
    std::unique_lock lock(m_idleLock);
    // Looks at the state without m_displayLock, which the worker holds during a decode. False
    // means that the time ran out with the slot still busy.
    return m_idleChanged.wait_for(lock, kLongestWait, [this] {
        const int state = Other().state;
        return state != PIC_SLOT_PENDING && state != PIC_SLOT_DECODING;
    });
}

// Tries the JPEG engine first for an unturned JPEG file, and falls back to the general decoder if
// the engine cannot load it. The slot ends as decoded or failed, so it does not stay pending.
bool CQV_PicOsdDisp::LoadPicToOverlay(Slot& slot)
{
    slot.state = PIC_SLOT_DECODING;
    slot.picture.reset();
    slot.frames = 1;
    slot.shownFrame = slot.nextFrame = 0;
    slot.jpeg = CQV_JpegAPI::IsJpegFile(slot.path);
    // The JPEG engine neither mirrors nor turns: such a picture goes the other way.
    const bool turned = !PIC_TURN{.mirror = m_mirror, .quarters = slot.quarters}.IsNone();
    bool loaded = slot.jpeg && !turned && LoadYUVFromFileToOverlay(slot);
    if (loaded) {
        // 0 tells an engine-decoded picture, which has no Picture to take frames from; tests for
        // more than one frame treat it as a still.
        slot.frames = 0;
    } else if (auto picture = qv::Picture::FromFile(slot.path)) {
        slot.picture = std::make_shared<qv::Picture>(std::move(*picture));
        // Set before LoadFrame, which picks the size limit by the number of frames.
        slot.frames = std::max(slot.picture->FrameCount(), 1);
        loaded = LoadFrame(slot, 0);
        // Only the frames to come need the decoder.
        if (slot.frames < 2)
            slot.picture.reset();
    }
    if (!loaded) {
        slot.full = slot.decoded = {};
        slot.picture.reset();
    }
    slot.state = loaded ? PIC_SLOT_DECODED : PIC_SLOT_FAILED;
    return loaded;
}

bool CQV_PicOsdDisp::LoadYUVFromFileToOverlay(Slot& slot)
{
    if (!CQV_JpegAPI::LoadEngine())
        return false;
    NTIMG_JPEGINFO info;
    if (const NTIMG_RESULT result = g_pNTIMG_GETJPEGINFO(slot.path, info);
        !qv::Succeeded(result == NTIMG_RESULT_OK, APP_ID_PICBRW, "pNTIMG_GETJPEGINFO(%s) failed. ret=%d\r\n", slot.path,
                       static_cast<int>(result)))
        return false;
    slot.full = {static_cast<LONG>(info.width), static_cast<LONG>(info.height)};
    SIZE size = CQV_Image::GetFittedSize(MaxDecodedSize(), slot.full, false);
    // A reduction of 256 or more is beyond the engine, so the size becomes 1/255 of the picture: a
    // width of 60000 fitted to 200 becomes 235, then 240 after rounding.
    if (slot.full.cx >= (kSmallestScale + 1) * size.cx || slot.full.cy >= (kSmallestScale + 1) * size.cy)
        size = {slot.full.cx / kSmallestScale, slot.full.cy / kSmallestScale};
    size = {RaisedToBlock(size.cx), RaisedToBlock(size.cy)};
    if (info.yuvFormat < kFirstYuvFormat || info.yuvFormat > kLastYuvFormat) {
        qv::Log("LoadYUVFromFileToOverlay: Unsupported YUV format %d\r\n", info.yuvFormat);
        return false;
    }
    if (!slot.overlay.Init(m_window, size.cx, size.cy, kYuvOverlay))
        return false;
    // The overlay may be wider, on the display's alignment step: the engine fills it all.
    const SIZE decoded{slot.overlay.GetWidth(), slot.overlay.GetHeight()};
    const qv::PixelView surface = slot.overlay.SurfaceLock();
    const auto address = reinterpret_cast<std::uintptr_t>(surface.bits);
    // The engine is given the start of the page, which must be the surface's own.
    if (!qv::Succeeded(!surface.IsEmpty() && address % kEnginePage == 0,
                       "LoadYUVFromFileToOverlay: lpSurface->Lock return FALSE!\r\n"))
        return false;
    NTIMG_RESULT result = NTIMG_RESULT_FAILED;
    {
        // Keeps ShowZoomedPic from updating an overlay while the engine writes.
        const std::lock_guard decode(m_decodeLock);
        result = g_pNTIMG_SHOWJPEGBYYUV(slot.path, reinterpret_cast<BYTE*>(address - address % kEnginePage),
                                        static_cast<DWORD>(decoded.cx), static_cast<DWORD>(decoded.cy));
    }
    // Unlocked before the result is looked at, so that a failed decode also gives the surface
    // back.
    slot.overlay.SurfaceUnLock();
    if (!qv::Succeeded(result == NTIMG_RESULT_OK, APP_ID_PICBRW, "pNTIMG_SHOWJPEGBYYUV failed. ret=%d\r\n",
                       static_cast<int>(result)))
        return false;
    // The overlay's size rather than the fitted one, because the engine fills the aligned surface.
    slot.decoded = decoded;
    return true;
}

bool CQV_PicOsdDisp::LoadFrame(Slot& slot, int frame)
{
    if (!slot.picture)
        return false;
    slot.full = slot.picture->Size(frame);
    qv::Log("LoadOneFrameToOverlay(%d): ID: %d / %d, Size: %d x %d, Fmt: 0x%x!\r\n", frame, frame, slot.frames,
            slot.full.cx, slot.full.cy, static_cast<int>(slot.picture->Info(frame).Format));
    // Animations are shown at the display's size, and each frame is decoded while the one before shows.
    const SIZE box = slot.frames > 1 ? m_display : MaxDecodedSize();
    const SIZE fitted = CQV_Image::GetFittedSize(box, slot.full, false);
    YieldToMusic(fitted, kBeforeDrawing);
    const qv::Surface surface = slot.picture->Decode(fitted, qv::PixelFormat::Rgb24, frame);
    if (!surface.IsValid())
        return false;
    // Recorded only after a successful decode; the next frame is counted from it once this slot is
    // current.
    slot.shownFrame = frame;
    const bool filled = Fill(slot, surface.Pixels());
    YieldToMusic(fitted, kAfterDrawing);
    return filled;
}

bool CQV_PicOsdDisp::Fill(Slot& slot, const qv::PixelView& decoded)
{
    const PIC_TURN turn{.mirror = m_mirror, .quarters = slot.quarters};
    // Declared out here because the view below may point into its pixels.
    qv::Surface turned;
    if (!turn.IsNone() && !decoded.IsEmpty())
        turned = PicTurn_Apply(decoded, turn);
    const qv::PixelView pixels = turned.IsValid() ? turned.Pixels() : decoded;
    if (pixels.IsEmpty() || !slot.overlay.Init(m_window, pixels.width, pixels.height, kRgbOverlay))
        return false;
    // A kept overlay still holds the picture before.
    qv::Succeeded(slot.overlay.Clean(0), "LoadOneFrameToOverlay: Blt Failed 0x%08x\r\n", 0);
    slot.decoded = pixels.Size();
    return qv::DrawPixels(slot.overlay.GetHDC(), RECT::Of(slot.decoded), pixels);
}

bool CQV_PicOsdDisp::TurnPic(int quarters)
{
    // The wait may run out; the lock below then still keeps this thread and the worker apart.
    if (const int state = Other().state; state == PIC_SLOT_PENDING || state == PIC_SLOT_DECODING)
        WaitBkgndDecoder();
    const std::lock_guard display(m_displayLock);
    Slot& slot = Current();
    if (slot.state != PIC_SLOT_DECODED || slot.frames > 1)
        return false;
    // Keeps the number of quarter turns within 0 to 3: 5 becomes 1 and -1 becomes 3.
    slot.quarters = quarters & 3;
    // The file is read again: the overlay holds the picture as it is shown, at its decoded size.
    if (!LoadPicToOverlay(slot))
        return false;
    // The sides may have changed places, so an old zoom centre no longer fits.
    m_recentre = true;
    return ShowFittedPic();
}

bool CQV_PicOsdDisp::IsPrefetched(std::u16string_view path) const
{
    return Other().path == path && Other().state == PIC_SLOT_DECODED;
}

void CQV_PicOsdDisp::Swap()
{
    m_current = 1 - m_current;
}

void CQV_PicOsdDisp::DecodeNextInBkgnd(std::u16string_view next, bool given)
{
    // DecodeAndShowPic and ShowNextFrame call in with this lock held, so it must be one that a
    // thread can take again.
    const std::lock_guard display(m_displayLock);
    Slot& current = Current();
    Slot& other = Other();
    // An animation takes the other slot for its own next frame, whatever path was given. Both
    // slots share the open picture, and the frame number wraps: with five frames, frame 4 is
    // followed by frame 0.
    if (current.frames > 1 && current.picture) {
        other.path = current.path;
        other.picture = current.picture;
        other.frames = current.frames;
        other.jpeg = current.jpeg;
        other.quarters = current.quarters;
        other.nextFrame = (current.shownFrame + 1) % current.frames;
    } else if (given) {
        other.path = next;
        other.picture.reset();
        other.frames = 1;
        other.quarters = 0;
        if (next.empty()) {
            // No next picture: the failed state keeps the worker and waiters from treating the
            // slot as work.
            other.state = PIC_SLOT_FAILED;
            other.overlay.Hide();
            return;
        }
    } else {
        return;
    }
    other.state = PIC_SLOT_PENDING;
    m_decoder.Wake();
}

bool CQV_PicOsdDisp::DecodeAndShowPic(std::u16string_view current, std::u16string_view next)
{
    if (current.empty())
        return false;
    // A slot that the worker has taken is its own until it has finished; then the lock keeps it out.
    if (const int state = Other().state; state == PIC_SLOT_PENDING || state == PIC_SLOT_DECODING)
        WaitBkgndDecoder();
    const std::lock_guard display(m_displayLock);
    // States from PIC_SLOT_FAILED on are finished ones. The picture on screen is not decoded or
    // shown again; only a different next one is queued.
    if (Current().path == current && Current().state >= PIC_SLOT_FAILED) {
        if (Other().path != next)
            DecodeNextInBkgnd(next, true);
        return Current().state == PIC_SLOT_DECODED;
    }

    bool shown = false;
    // An animation in the other slot is not taken, as the slot may hold a later frame; the branch
    // below loads it from its first.
    if (Other().path == current && Other().frames < 2) {
        if (Other().state >= PIC_SLOT_FAILED)
            qv::Log("DecodeAndShowPic: %s has been decoded in bkgnd\r\n", current);
        // A worker that did not get to it in time leaves the work to this thread.
        if (Other().state == PIC_SLOT_PENDING)
            LoadPicToOverlay(Other());
        Current().overlay.Hide();
        Swap();
        shown = Current().state == PIC_SLOT_DECODED && ShowCurPic();
    } else {
        Other().path = current;
        Other().picture.reset();
        Other().frames = 1;
        Other().quarters = 0;
        const bool decoded = LoadPicToOverlay(Other());
        // The old picture is hidden only now, so it stays on screen during the decode.
        Current().overlay.Hide();
        Swap();
        shown = decoded && ShowCurPic();
    }
    DecodeNextInBkgnd(next, true);
    return shown;
}

RECT CQV_PicOsdDisp::GetShowRect() const
{
    return CQV_DDOVERLAY::GetAlignedDestRect(FittedRect(Current().decoded, m_display), m_display);
}

bool CQV_PicOsdDisp::UpdatePicOverlay(CQV_DDOVERLAY& overlay, const RECT& destination, const RECT& source, bool scaling)
{
    const BYTE mode = g_AppConfig.PICBRW.EFFECT_FLAG[EFFECT_FLAG_SCALER_MODE];
    // Mode 2 uses the scaler always, mode 1 only if the caller asks, and any other value not at
    // all.
    const bool scaler = mode == kScalerAlways || (mode == kScalerWhenAsked && scaling);
    if (scaler) {
        qv::Succeeded(Escape(ESC_VIDEO_LAYER_INDEX, kVideoLayerIndex), "SetVideoLayerIndex(%d) Failed!\r\n",
                      kVideoLayerIndex);
        qv::Succeeded(Escape(ESC_ENABLE_SCALER, 1), "EnableIME(%d) Failed1\r\n", 1);
    }
    qv::Log("SHOW PICSIZE %d %d %d %d!\r\n", destination.left, destination.top, destination.right, destination.bottom);
    // The result is kept so that the scaler is switched off after a failed show too.
    const bool shown = overlay.Show(destination, &source);
    if (scaler)
        Escape(ESC_ENABLE_SCALER, 0);
    return shown;
}

bool CQV_PicOsdDisp::ShowFittedPic()
{
    Slot& slot = Current();
    m_shown = GetShowRect();
    // A shown width of 400 counts as a large reduction from an overlay width of 1596 on, as 1596 +
    // 4 reaches 4 x 400. Stills ask for the scaler anyway; this decides it for animations.
    const bool large = slot.overlay.GetWidth() + kReductionMargin >= kPlainReduction * m_shown.Width()
                       || slot.overlay.GetHeight() + kReductionMargin >= kPlainReduction * m_shown.Height();
    return UpdatePicOverlay(slot.overlay, m_shown, RECT::Of(slot.decoded), slot.frames <= 1 || large);
}

bool CQV_PicOsdDisp::ShowCurPic()
{
    Slot& slot = Current();
    if (!slot.overlay.IsValid()) {
        qv::Log("ShowPicSlide: m_picDecodeInfo[%d].PicOSD is invalid!\r\n", m_current);
        return false;
    }
    PICSLIDE_SCENE scene = m_slide;
    scene.picture = slot.decoded;
    scene.fitted = GetShowRect();
    const PICSLIDE_SCENE chosen = PicSlide_Choose(scene, EffectFlags(), slot.jpeg, slot.frames > 1, DrawRandom);
    qv::Log("ShowPicSlide: SlideID=%d, SlideDir=%d ==> SlideID=%d, SlideDir=%d\r\n", scene.effect, scene.direction,
            chosen.effect, chosen.direction);
    // No frames in the plan, or a slide whose last show fails, leads to the plain fitted picture.
    if (const PICSLIDE_PLAN plan = PicSlide_Plan(chosen, EffectFlags()); plan.frames > 0 && PlaySlide(plan, chosen)) {
        m_shown = scene.fitted;
        return true;
    }
    return ShowFittedPic();
}

bool CQV_PicOsdDisp::PlaySlide(const PICSLIDE_PLAN& plan, const PICSLIDE_SCENE& scene)
{
    constexpr BYTE kOpaque = 255;
    CQV_DDOVERLAY& overlay = Current().overlay;
    const RECT whole = RECT::Of(Current().decoded);
    const bool still = Current().frames <= 1;
    const int n = plan.frames;
    if (plan.effect == SLIDE_TYPE_FADE) {
        qv::Log("ShowPicSlideFadeInOut: Frame: %d\r\n", n);
        // The picture fades in over the viewer's background rather than over the empty video layer.
        const bool layerHidden = CQV_DeviceAPI::MainOsdIsHiden();
        if (layerHidden)
            CQV_DeviceAPI::HideMainOsd(false);
        // Runs up to n - 1; the full opacity is set after the loop, so the overlay does not stay
        // translucent.
        for (int i = 1; i < n; ++i) {
            overlay.SetTrans(false, 0, 0, PicSlide_FadeAlpha(i, n));
            UpdatePicOverlay(overlay, scene.fitted, whole, plan.scaled);
            Sleep(plan.delayMs);
        }
        overlay.SetTrans(false, 0, 0, kOpaque);
        const bool shown = UpdatePicOverlay(overlay, scene.fitted, whole, still);
        // Gives the main layer back the state it had before the fade.
        if (layerHidden)
            CQV_DeviceAPI::HideMainOsd(true);
        return shown;
    }

    qv::Log(plan.effect == SLIDE_TYPE_FLY_IN ? "ShowPicSlideFlyIn: Dir: %d, Frame: %d\r\n"
                                             : "ShowPicSlideZoomInOut: Dir: %d, Frame: %d\r\n",
            plan.direction, n);
    const int first = plan.effect == SLIDE_TYPE_FLY_IN ? 1 : 0;
    PICSLIDE_FRAME frame;
    for (int i = first; i < n && PicSlide_Frame(scene, plan.effect, plan.direction, i, n, frame); ++i) {
        // A step with an empty rectangle is not shown, but still takes its time, so the pace stays
        // even.
        if (!frame.destination.IsEmpty() && !frame.source.IsEmpty())
            UpdatePicOverlay(overlay, frame.destination, frame.source, plan.scaled);
        Sleep(plan.delayMs);
    }
    // Ends on the exact fitted rectangle, whatever the last step showed.
    return UpdatePicOverlay(overlay, scene.fitted, whole, still);
}

bool CQV_PicOsdDisp::ShowZoomedPic(int step, int dx, int dy)
{
    Slot& slot = Current();
    if (!slot.overlay.IsValid()) {
        qv::Log("ShowZoomedPic: m_picDecodeInfo[%d].PicOSD is invalid!\r\n", m_current);
        return false;
    }
    const std::lock_guard decode(m_decodeLock);
    if (step <= 0) {
        // Back at the fitted size, the next zoom starts from a fresh centre.
        m_recentre = true;
        return ShowFittedPic();
    }
    qv::Log("ShowZoomedPic: ZOOM = %d\r\n", step);
    // The display places overlays on steps of 16, or of 8 in size and 4 across.
    const ZoomAlignment align = g_pCoreUI->COM.OSD_ALIGN_MULTI_16 ? ZoomAlignment{16, 16, 16} : ZoomAlignment{8, 4, 1};
    // Zooms from m_shown, the fitted rectangle set when the picture was shown, which zooming
    // leaves as it is; so steps do not add up.
    const ZoomView view = ZoomPicture(slot.decoded, m_shown, m_display, ZoomFactor(std::min(step, kMostZoomSteps)),
                                      m_zoomCentre, m_recentre, {dx, dy}, align);
    // Kept for the next call, so that dx and dy move on from the view now shown.
    m_zoomCentre = view.centre;
    m_recentre = false;
    return UpdatePicOverlay(slot.overlay, view.destination, view.source, slot.frames <= 1);
}

bool CQV_PicOsdDisp::ShowNextFrame()
{
    if (Current().frames <= 1)
        return false;
    // Looked at before the lock, so that the caller returns at once instead of waiting for the
    // worker's decode.
    if (Other().state < PIC_SLOT_FAILED) {
        qv::Log("ShowNextFrame: Frame %d/%d is in decoding!\r\n", (Current().shownFrame + 1) % Current().frames,
                Current().frames);
        return false;
    }
    const std::lock_guard display(m_displayLock);
    qv::Log("ShowNextFrame: Frame %d/%d been decoded in bkgnd!\r\n", Other().nextFrame, Current().frames);
    const bool ready = Other().state == PIC_SLOT_DECODED;
    if (ready) {
        Current().overlay.Hide();
        Swap();
    }
    if (ready && !Current().overlay.IsValid())
        qv::Log("ShowNextFrame: m_picDecodeInfo[%d].PicOSD is invalid!\r\n", m_current);
    const bool shown = ready && Current().overlay.IsValid() && ShowFittedPic();
    // After the swap this asks for the frame after the one now current, into the slot just hidden.
    DecodeNextInBkgnd({}, false);
    return shown;
}

void CQV_PicOsdDisp::HidePic()
{
    Current().overlay.Hide();
}
