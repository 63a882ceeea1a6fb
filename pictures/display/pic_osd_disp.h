// The viewer's display engine. It decodes picture files onto overlays and shows them over the viewer
// window: fitted and centred, zoomed and panned, or brought in with a transition. Two slots keep the
// picture on screen and the one expected next, which a worker decodes while the first is shown. A
// picture of several frames uses both slots in turn, one frame on screen and the next being decoded.
//
// JPEG files go from the JPEG engine straight into a YV12 overlay; every other picture, and a JPEG that
// the engine refuses, goes through the imaging decoder into a 24-bit overlay. The display's
// image-scaling engine takes over the large reductions, as EFFECT_FLAG's last byte says.
//
// All members are for the viewer's thread. The display lock keeps a decode on the worker from
// overlapping one in the foreground or a transition; the decode lock keeps calls into the JPEG engine
// and the zoomed shows apart.
#pragma once

#include "core/graphics/dd_overlay.h"
#include "core/graphics/picture.h"
#include "core/util/worker.h"
#include "pictures/display/pic_slide.h"
#include "pictures/display/pic_zoom.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

enum PIC_SLOT_STATE : int { PIC_SLOT_PENDING = 0, PIC_SLOT_DECODING = 1, PIC_SLOT_FAILED = 2, PIC_SLOT_DECODED = 3 };

class CQV_PicOsdDisp {
public:
    /// How long a frame of a picture of several frames stays.
    static constexpr DWORD kFrameDelayMs = 500;
    /// The viewer's largest zoom step.
    static constexpr int kMostZoomSteps = 49;

    /// Gives the display's image-scaling engine its buffer, which the destructor takes back.
    CQV_PicOsdDisp();
    ~CQV_PicOsdDisp();
    CQV_PicOsdDisp(const CQV_PicOsdDisp&) = delete;
    CQV_PicOsdDisp& operator=(const CQV_PicOsdDisp&) = delete;

    [[nodiscard]] bool Create(HWND window, SIZE display);
    void Destroy();

    /// Written before each DecodeAndShowPic.
    void SetSlide(DWORD effect, DWORD direction, DWORD speed);
    /// The next zoomed show starts from the middle of the picture.
    void Recentre() { m_recentre = true; }
    /// Mirrors every picture decoded from now on (PIC_MIRROR bits).
    void SetMirror(DWORD mirror) { m_mirror = mirror; }
    /// Shows the still picture on screen turned by that many clockwise quarters from its own
    /// orientation, fitted. False for a picture of several frames or none.
    bool TurnPic(int quarters);
    /// The quarter turns of the picture on screen, 0 to 3.
    int Quarters() const { return Current().quarters; }

    /// Shows the picture, from the cache or decoded now, then has `next` decoded behind it; an empty
    /// `next` empties the cache. False when the picture cannot be shown.
    bool DecodeAndShowPic(std::u16string_view current, std::u16string_view next);
    /// Step 0 is the fitted picture. The pan is in display pixels.
    bool ShowZoomedPic(int step, int dx = 0, int dy = 0);
    /// For the frame timer: the frame that the worker has ready. False while it is not.
    bool ShowNextFrame();
    void HidePic();

    /// 0 for a JPEG that the JPEG engine decoded, 1 for other still pictures.
    int FrameCount() const { return Current().frames; }
    /// The picture's own size, before it was decoded smaller.
    SIZE FullSize() const { return Current().full; }
    SIZE DecodedSize() const { return Current().decoded; }
    bool IsJpeg() const { return Current().jpeg; }
    const std::u16string& CurrentPath() const { return Current().path; }
    /// For tests: whether the picture behind is decoded already.
    bool IsPrefetched(std::u16string_view path) const;
    /// Waits until the picture behind is decoded or has failed; false after the time-out.
    bool WaitBkgndDecoder();

private:
    struct Slot {
        std::u16string path;
        CQV_DDOVERLAY overlay;
        std::atomic<int> state = PIC_SLOT_FAILED;
        SIZE full{};
        SIZE decoded{};
        int frames = 1;
        int shownFrame = 0;
        int nextFrame = 0;
        bool jpeg = false;
        /// Clockwise quarter turns that the user gave the picture.
        int quarters = 0;
        /// Kept for the following frames of a picture of several frames.
        std::shared_ptr<qv::Picture> picture;
    };

    Slot& Current() { return m_slots[m_current]; }
    const Slot& Current() const { return m_slots[m_current]; }
    Slot& Other() { return m_slots[1 - m_current]; }
    const Slot& Other() const { return m_slots[1 - m_current]; }

    void Run();
    bool LoadPicToOverlay(Slot& slot);
    bool LoadYUVFromFileToOverlay(Slot& slot);
    bool LoadFrame(Slot& slot, int frame);
    bool Fill(Slot& slot, const qv::PixelView& pixels);
    void DecodeNextInBkgnd(std::u16string_view next, bool given);
    void Swap();
    RECT GetShowRect() const;
    bool ShowFittedPic();
    /// Shows the overlay from `source` to `destination`, through the image-scaling engine when the
    /// configuration asks for it always, or for shows that want it (`scaling`).
    static bool UpdatePicOverlay(CQV_DDOVERLAY& overlay, const RECT& destination, const RECT& source, bool scaling);
    bool ShowCurPic();
    bool PlaySlide(const PICSLIDE_PLAN& plan, const PICSLIDE_SCENE& scene);
    SIZE MaxDecodedSize() const;

    HWND m_window = 0;
    SIZE m_display{};
    PICSLIDE_SCENE m_slide{};
    bool m_recentre = true;
    DWORD m_mirror = 0;
    POINT m_zoomCentre{};
    RECT m_shown{};
    std::array<Slot, 2> m_slots;
    int m_current = 0;

    std::recursive_mutex m_displayLock;
    std::recursive_mutex m_decodeLock;
    /// The worker tells of each picture it has finished.
    std::mutex m_idleLock;
    std::condition_variable m_idleChanged;
    qv::Worker m_decoder;
};
