/*
 * Mixes an old and a new picture into a frame surface step by step and copies each step to the
 * screen from a worker. Init makes the three surfaces, all of one size, and has to come first,
 * because SetRange and CopyDC take sizes from the frame. SetParam, SetRange and MovePosition
 * change stored settings; Play hands the worker a copy of them, so later changes wait for the next
 * Play.
 */
#include "core/graphics/slide.h"

#include "core/graphics/animation.h"
#include "core/graphics/transitions.h"
#include "core/util/log.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The order matters: CheckSlideID returns places in this list, so SLIDE_TYPE_ROLL_OUT gives 5.
// SetParam also accepts effects that are not listed, such as SLIDE_TYPE_FADE.
constexpr SLIDE_ID kOfferedEffects[] = {SLIDE_TYPE_PUSH,    SLIDE_TYPE_FLY_IN,  SLIDE_TYPE_FLY_OUT,
                                        SLIDE_TYPE_REPLACE, SLIDE_TYPE_SHUTTER, SLIDE_TYPE_ROLL_OUT};

constexpr DWORD kFastestMs = 150;
constexpr DWORD kMsPerSpeedStep = 50;
constexpr int kSlowestSpeed = 20;

template <typename Value>
Value PickOne(std::span<const Value> values)
{
    // The list must not be empty, since a remainder by zero is undefined.
    return values[std::rand() % values.size()];
}

template <typename Value>
WORD IndexIn(std::span<const Value> values, Value value)
{
    const auto found = std::ranges::find(values, value);
    return found == values.end() ? CQV_Slide::kNotListed : static_cast<WORD>(found - values.begin());
}

} // namespace

bool CQV_Slide::Init(HWND window, int width, int height, UINT mode)
{
    // The worker uses these surfaces while it plays, so it stops before they are replaced.
    m_worker.Stop();
    // The low byte of the mode decides: SURFACE_RGB565_NVT passes, SURFACE_RGB24 does not.
    if (qv::FormatOfSurfaceMode(mode) != qv::PixelFormat::Rgb565)
        return false;
    for (CQV_DDrawHDC* picture : {&m_pictures[SLIDE_PICTURE_OLD], &m_pictures[SLIDE_PICTURE_NEW], &m_frame}) {
        if (!picture->Create(window, width, height, "CQV_Slide::Init", mode)) {
            UnInit();
            return false;
        }
    }
    SetRange(0, 0);
    return true;
}

void CQV_Slide::UnInit()
{
    m_worker.Stop();
    for (CQV_DDrawHDC& picture : m_pictures)
        picture.Destroy();
    m_frame.Destroy();
}

bool CQV_Slide::CopyDC(SLIDE_PICTURE which, HDC from, int x, int y)
{
    return BitBlt(GetHDC(which), 0, 0, m_frame.GetWidth(), m_frame.GetHeight(), from, x, y);
}

bool CQV_Slide::SetParam(SLIDE_ID id, SLIDE_DIR direction, int speed)
{
    if (id >= SLIDE_TYPE_COUNT && id != SLIDE_TYPE_RANDOM) {
        qv::Log("CQV_Slide::SetParam: Wrong uID: %d!\r\n", static_cast<int>(id));
        return false;
    }

    // Random is settled here and not in Play, so playing again repeats the same effect.
    m_settings.id = id == SLIDE_TYPE_RANDOM ? PickOne(GetSlideIdList()) : id;
    m_settings.speed = std::clamp(speed, 0, kSlowestSpeed);
    const auto directions = GetSlideDirList(m_settings.id);
    if (CheckSlideDir(m_settings.id, direction) != kNotListed) {
        m_settings.direction = direction;
    } else if (direction == SLIDE_DIR_RANDOM || id == SLIDE_TYPE_RANDOM) {
        // A random effect may lack the requested direction, which is then picked at random too.
        m_settings.direction = PickOne(directions);
    } else {
        m_settings.direction = directions.front();
        return direction == SLIDE_DIR_NONE;
    }
    return true;
}

void CQV_Slide::SetRange(int x, int y, int width, int height, int sourceX, int sourceY)
{
    m_settings.position = {x, y};
    m_settings.source =
        RECT::At(sourceX, sourceY, width ? width : m_frame.GetWidth(), height ? height : m_frame.GetHeight());
}

void CQV_Slide::MovePosition(int dx, int dy)
{
    m_settings.position = m_settings.position + POINT{dx, dy};
}

bool CQV_Slide::Play()
{
    Settings settings = m_settings;
    settings.source = m_settings.source.Intersection(m_frame.Bounds());
    // Moves the target by as much as the cut took off at the left and top. A source that starts at
    // x = -10 and goes to screen x = 20 is cut to start at 0 and goes to 30, so the visible pixels
    // keep their place.
    settings.position = settings.position + settings.source.TopLeft() - m_settings.source.TopLeft();
    return !settings.source.IsEmpty()
           && m_worker.Start("CQV_Slide: Wait Play", [this, settings] { PlayFrames(settings); });
}

void CQV_Slide::WaitForStop(DWORD timeoutMs)
{
    m_worker.Wait(timeoutMs);
}

// The frames go to the screen, not to the window: a transition may bring in another window.
void CQV_Slide::PlayFrames(const Settings& settings)
{
    const RECT& source = settings.source;
    // The three crops share one rectangle, so the transition sees equal sizes with their own
    // origin at (0, 0).
    const qv::TransitionScene scene{m_frame.Pixels().Crop(source), m_pictures[SLIDE_PICTURE_OLD].Pixels().Crop(source),
                                    m_pictures[SLIDE_PICTURE_NEW].Pixels().Crop(source)};
    const qv::DisplayDC screen;
    const auto show = [&](double progress) {
        qv::RenderTransition(scene, settings.id, settings.direction, progress);
        BitBlt(screen, settings.position.x, settings.position.y, source.Width(), source.Height(), m_frame.GetHdc(),
               source.left, source.top);
    };
    qv::Animate(kFastestMs + kMsPerSpeedStep * settings.speed, show, [this](DWORD ms) { return m_worker.Sleep(ms); });
}

bool CQV_Slide::GetSymSlideParam(SLIDE_ID id, SLIDE_DIR direction, SLIDE_ID& symId, SLIDE_DIR& symDirection)
{
    // Played backwards, a picture that flew in flies out the opposite way: fly in from the left
    // becomes fly out from the right. Other effects keep their id and just turn round.
    symId = id == SLIDE_TYPE_FLY_IN ? SLIDE_TYPE_FLY_OUT : id == SLIDE_TYPE_FLY_OUT ? SLIDE_TYPE_FLY_IN : id;
    symDirection = OppositeSlideDir(direction);
    return id < SLIDE_TYPE_COUNT;
}

std::span<const SLIDE_ID> CQV_Slide::GetSlideIdList()
{
    return kOfferedEffects;
}

std::span<const SLIDE_DIR> CQV_Slide::GetSlideDirList(SLIDE_ID id)
{
    return qv::TransitionDirections(id);
}

WORD CQV_Slide::CheckSlideID(SLIDE_ID id)
{
    return IndexIn(GetSlideIdList(), id);
}

WORD CQV_Slide::CheckSlideDir(SLIDE_ID id, SLIDE_DIR direction)
{
    return IndexIn(GetSlideDirList(id), direction);
}
