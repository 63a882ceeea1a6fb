/*
 * Turns requests, keys and drags into placements of one or two pictures, which it hands to the
 * picture cache to show. A request goes through TurnTo: a picture that is ready is switched to at
 * once, another becomes the awaited one until CheckBkgndDecode finds it finished. SwitchTo and
 * SlideTo change the pull, and Present works out from pull and viewport what is seen. Since a
 * fling's worker shares this state, the methods stop it before they change anything.
 */
#include "core/picture/pic_disp.h"

#include "core/graphics/animation.h"
#include "core/util/log.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMostZoomPercent = 700;
constexpr int kGapBetweenPictures = 16;

// Shows what lies within `clip` of a picture that is laid over `rect`.
qv::PictureCache::Placement Clipped(int number, SIZE picture, const RECT& rect, const RECT& clip)
{
    const RECT seen = rect.Intersection(clip);
    // Also keeps the divisions below from a width or height of zero.
    if (seen.IsEmpty())
        return {number, {}, {}};
    const RECT part = seen.Offset(-rect.TopLeft());
    // Scales from display to picture pixels, multiplying first to lose less: a picture 1600 wide
    // shown 800 wide and cut 200 from its left starts at 200 * 1600 / 800 = 400.
    return {number,
            seen,
            {part.left * picture.cx / rect.Width(), part.top * picture.cy / rect.Height(),
             part.right * picture.cx / rect.Width(), part.bottom * picture.cy / rect.Height()}};
}

} // namespace

bool CQV_PicDisp::Init(HWND window, const PIC_DISP_PARAM& param)
{
    // The zoom step is a divisor below, and the insets have to leave some height for the picture.
    if (!window || RECT::Of(param.displaySize).IsEmpty() || param.cacheCount == 0 || param.zoomStepPercent == 0
        || param.insetTop + param.insetBottom >= param.displaySize.cy) {
        qv::Log("CQV_PicDisp::Init: Wrong parameter!\r\n");
        return false;
    }
    UnInit();
    m_window = window;
    m_param = param;
    // With steps of 50 percent, 700 / 50 allows 14. The default step is then held to this lowered
    // count, not to the one passed in.
    m_param.zoomStepCount = std::min<WORD>(param.zoomStepCount, kMostZoomPercent / param.zoomStepPercent);
    m_param.defaultZoomStep = std::min(param.defaultZoomStep, m_param.zoomStepCount);
    return true;
}

void CQV_PicDisp::UnInit()
{
    // Has to come first, as a running fling uses the cache that is freed next.
    StopAutoDraging();
    m_cache.reset();
    m_window = 0;
    m_current = m_awaited = kNone;
    m_stroke.reset();
}

bool CQV_PicDisp::StartDecode(int number)
{
    if (!m_window || !m_decode || number < 0 || number >= m_count)
        return false;

    StopAutoDraging();
    m_cache.reset(); // first, so that two decoders never run at once
    // The callback holds copies of the window and the message, so it doesn't reach into this
    // object.
    m_cache = std::make_unique<qv::PictureCache>(qv::PictureCache::Setup{
        m_window, m_count, m_param.cacheCount, m_param.prefetchCount, m_decode,
        [window = m_window, message = m_message] { PostMessage(window, message, PICDISP_NOTIFY_DECODED); }});
    m_cache->Request(number);
    // A failed picture is still switched to below; only the result tells the owner.
    const bool decoded = m_cache->WaitUntilFinished() == qv::PictureCache::State::Decoded;

    m_zoomStep = m_param.defaultZoomStep;
    m_viewport = qv::PictureViewport(m_param.displaySize, {m_param.insetTop, m_param.insetBottom});
    m_viewport.SetZoom(ZoomPercent(m_zoomStep));
    m_viewport.SetPicture(m_cache->SizeOf(number));
    // A picture 400 wide at 100 percent on a display of 800 goes from 220 percent, 880 wide, down
    // to 200.
    while (m_options.startWithinWidth && m_zoomStep > 0 && m_viewport.Rect().Width() > m_param.displaySize.cx)
        m_viewport.SetZoom(ZoomPercent(--m_zoomStep));
    // Before SwitchTo, as Present draws nothing while hidden.
    m_hidden = false;
    SwitchTo(number, kNext, false);
    return decoded;
}

void CQV_PicDisp::StartBkgndDecode()
{
    if (m_cache)
        m_cache->Wake();
}

bool CQV_PicDisp::DispSpecificPic(int number, bool animate)
{
    if (!m_cache || number < 0 || number >= m_count)
        return false;
    // Nothing to do if the picture is already up and decoded. One that failed is requested again.
    return (number == m_current && m_awaited == kNone && m_cache->StateOf(number) == qv::PictureCache::State::Decoded)
           || TurnTo(number, number < m_current ? kPrevious : kNext, animate);
}

bool CQV_PicDisp::TurnTo(int number, Side side, bool animate)
{
    // At most one picture is awaited; a further request is refused until that one is finished.
    if (!CheckBkgndDecode()) {
        Notify(PICDISP_NOTIFY_BUSY);
        return false;
    }

    StopAutoDraging();
    if (m_cache->Request(number)) {
        SwitchTo(number, side, animate);
    } else {
        m_awaited = number;
        Notify(PICDISP_NOTIFY_DECODING);
        // Lets a picture that was pulled aside glide back during the wait. True is returned all
        // the same: the request was accepted.
        ResetUserOperation();
    }
    return true;
}

bool CQV_PicDisp::CheckBkgndDecode()
{
    if (m_awaited != kNone && m_cache->IsFinished(m_awaited))
        SwitchTo(m_awaited, m_awaited < m_current ? kPrevious : kNext, m_awaited != m_current);
    return m_awaited == kNone;
}

void CQV_PicDisp::SwitchTo(int number, Side side, bool animate)
{
    StopAutoDraging();
    // Starts from wherever a drag has left the pull. On a display 800 wide the next picture ends
    // at a pull of -816, which puts it at shift 0, so the final Present makes no jump. The current
    // number may change only after this.
    if (animate && !m_hidden)
        SlideTo(-side * (m_param.displaySize.cx + kGapBetweenPictures), number);

    m_viewport = ViewportFor(number);
    if (!m_options.keepZoom)
        m_zoomStep = m_param.defaultZoomStep;
    m_current = number;
    m_awaited = kNone;
    m_pull = 0;
    m_stroke.reset();
    Present();
    m_cache->Settle();
}

bool CQV_PicDisp::ChgZoomStepVal(int steps)
{
    const int step = std::clamp<int>(m_zoomStep + steps, 0, m_param.zoomStepCount);
    if (!m_cache || step == m_zoomStep)
        return false;
    ResetUserOperation();
    m_zoomStep = step;
    m_viewport.SetZoom(ZoomPercent(step));
    Present();
    return true;
}

bool CQV_PicDisp::Update()
{
    if (!m_cache)
        return false;
    StopAutoDraging();
    m_hidden = false;
    Present();
    return true;
}

void CQV_PicDisp::Hide()
{
    StopAutoDraging();
    m_hidden = true;
    if (m_cache)
        m_cache->Present({});
}

void CQV_PicDisp::ResetUserOperation()
{
    StopAutoDraging();
    m_stroke.reset();
    if (m_cache && m_pull != 0)
        SlideTo(0, kNone);
}

void CQV_PicDisp::Notify(PIC_DISP_NOTIFY code, LPARAM lParam) const
{
    PostMessage(m_window, m_message, code, lParam);
}

int CQV_PicDisp::ZoomPercent(int step) const
{
    return 100 + step * m_param.zoomStepPercent;
}

int CQV_PicDisp::Neighbour(Side side) const
{
    // Adding the count keeps the remainder from going negative: from 0 back in a series of 5 gives
    // 4. A single picture would be its own neighbour, hence the last test below.
    const int number = m_options.loop ? (m_current + side + m_count) % m_count : m_current + side;
    return number >= 0 && number < m_count && number != m_current ? number : kNone;
}

// Where a picture will lie once it is the current one.
qv::PictureViewport CQV_PicDisp::ViewportFor(int number) const
{
    qv::PictureViewport viewport = m_viewport;
    if (!m_options.keepZoom)
        viewport.SetZoom(ZoomPercent(m_param.defaultZoomStep));
    viewport.SetPicture(m_cache->SizeOf(number));
    return viewport;
}

void CQV_PicDisp::SlideTo(int pull, int beside)
{
    // Copied, because the pull itself changes with each frame.
    const int from = m_pull;
    qv::Animate(m_param.switchFrames * m_param.switchFrameDelayMs, [&](double progress) {
        m_pull = static_cast<int>(std::lround(std::lerp(from, pull, progress)));
        Present(beside);
    });
}

// While the picture is pulled aside, another comes in beside it: the one given, or else its neighbour.
void CQV_PicDisp::Present(int beside)
{
    if (m_hidden)
        return;

    const RECT display = RECT::At(GetWindowRect(m_window).TopLeft(), m_param.displaySize);
    std::vector<qv::PictureCache::Placement> placements;
    const auto place = [&](int number, const qv::PictureViewport& viewport, int shift) {
        const RECT cell = display.Offset(shift, 0);
        const RECT rect = viewport.Rect().Offset(cell.TopLeft());
        // Cutting rounds to the picture's pixels, which would make a slow pan jerk; the display cuts finer.
        placements.push_back(Clipped(number, m_cache->SizeOf(number), rect, shift == 0 ? rect : cell));
    };

    place(m_current, m_viewport, m_pull);
    if (m_pull != 0) {
        const Side side = m_pull < 0 ? kNext : kPrevious;
        // At a pull of -100 on a display 800 wide, the next picture starts at -100 + 816 = 716, a
        // gap of 16 after the current cell.
        if (const int other = beside == kNone ? Neighbour(side) : beside; other != kNone)
            place(other, ViewportFor(other), m_pull + side * (display.Width() + kGapBetweenPictures));
    }
    m_cache->Present(placements);
}
