// Shows one of a series of pictures, such as the pages of a document, on the display's overlays. It
// zooms in steps, pans by key, drag and fling, and turns to a neighbour that is dragged in from the
// side. The owner decodes the pictures, on a thread of this class, and passes its messages through
// PreTranslateMessage. All members are for the owner's thread.
#pragma once

#include "core/picture/picture_cache.h"
#include "core/picture/picture_viewport.h"

#include <memory>
#include <optional>

struct MSG;

struct PIC_DISP_PARAM {
    SIZE displaySize;
    WORD cacheCount = 3;    // pictures kept decoded; not 0
    WORD prefetchCount = 1; // neighbours decoded ahead, to each side

    // At step 0 a picture just fits the display.
    WORD zoomStepPercent = 20; // not 0
    WORD defaultZoomStep = 0;
    WORD zoomStepCount = 20; // lowered so that the steps add 700 percent at most
    WORD switchFrames = 12;  // with the delay, how long turning to another picture takes
    WORD switchFrameDelayMs = 16;
    WORD panPercent = 20; // of the display, for each arrow key
    // What bars over the display's top and bottom cover, in pixels: a picture starts below the top one, and
    // can be moved until its edges are clear of both.
    WORD insetTop = 0;
    WORD insetBottom = 0;
};

struct PIC_DISP_OPTIONS {
    bool dragTurnsPicture = true;
    bool inertia = true;
    bool keepZoom = true;          // from one picture to the next
    bool startWithinWidth = false; // the first zoom is lowered until the picture's sides can be seen
    bool loop = false;             // dragging past the last picture brings the first
};

// The wParam of the notification message.
enum PIC_DISP_NOTIFY : WPARAM {
    PICDISP_NOTIFY_DECODING = 0,    // the user has to wait until CheckBkgndDecode is true
    PICDISP_NOTIFY_PIC_CHANGED = 1, // by the user's drag; lParam is the new number
    PICDISP_NOTIFY_HIDE_CONSOLE = 2,
    PICDISP_NOTIFY_BUSY = 3,    // a picture was asked for while another is awaited
    PICDISP_NOTIFY_DECODED = 4, // for PreTranslateMessage
};

class CQV_PicDisp {
public:
    ~CQV_PicDisp() { UnInit(); }

    [[nodiscard]] bool Init(HWND window, const PIC_DISP_PARAM& param);
    // Stops the threads and frees the overlays.
    void UnInit();

    // These take effect at the next StartDecode.
    void AttachMessage(UINT message) { m_message = message; }
    void SetDecodeFunc(PIC_DECODE_FUNC decode) { m_decode = std::move(decode); }
    void SetPicCount(int count) { m_count = count; }
    void SetOptions(const PIC_DISP_OPTIONS& options) { m_options = options; }

    // Empties the cache, waits for the picture and shows it at the default zoom. False if it failed.
    bool StartDecode(int number);
    void StartBkgndDecode();
    // Turns to a picture: at once if it is cached, else after PICDISP_NOTIFY_DECODING.
    bool DispSpecificPic(int number, bool animate = true);
    // Turns to the awaited picture if it has been decoded or has failed. True when none is awaited any more.
    bool CheckBkgndDecode();

    // In for positive steps. False when the zoom is at that limit already.
    bool ChgZoomStepVal(int steps);
    bool Update();
    // Until the next Update or StartDecode.
    void Hide();

    // Ends a drag, and moves a picture that was pulled aside back.
    void ResetUserOperation();
    void StopAutoDraging() { m_inertia.Stop(); }
    // A plain tap is left to the owner.
    bool PreTranslateMessage(const MSG& msg);

    int GetCurrentPic() const { return m_current; }
    int GetZoomStep() const { return m_zoomStep; }

private:
    static constexpr int kNone = qv::PictureCache::kNone;

    // Which way the pictures lie from the current one.
    enum Side { kPrevious = -1, kNext = 1 };

    struct Stroke {
        POINT start;
        POINT last;
        bool dragging = false;
        bool stoppedFling = false;
        bool sideways = false;
    };

    void Notify(PIC_DISP_NOTIFY code, LPARAM lParam = 0) const;
    int ZoomPercent(int step) const;
    int Neighbour(Side side) const;
    qv::PictureViewport ViewportFor(int number) const;
    bool TurnTo(int number, Side side, bool animate);
    void SwitchTo(int number, Side side, bool animate);
    void SlideTo(int pull, int beside);
    void Present(int beside = kNone);

    bool OnKey(const MSG& msg);
    bool OnPenMove(POINT point);
    bool OnPenUp();
    void Drag(POINT by);
    bool TurnByPull();
    void StartFling();

    HWND m_window = 0;
    UINT m_message = 0;
    PIC_DISP_PARAM m_param;
    PIC_DISP_OPTIONS m_options;
    PIC_DECODE_FUNC m_decode;
    int m_count = 0;

    // While a fling runs, its worker has the state below to itself: whoever changes it stops the fling first.
    std::unique_ptr<qv::PictureCache> m_cache;
    int m_current = kNone;
    int m_awaited = kNone;
    int m_zoomStep = 0;
    qv::PictureViewport m_viewport;
    int m_pull = 0; // how far the picture has been pulled past its left (negative: right) edge
    bool m_hidden = false;
    std::optional<Stroke> m_stroke;
    qv::Worker m_inertia;
};
