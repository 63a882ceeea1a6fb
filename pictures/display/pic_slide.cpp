/*
 * Works out whether and how a picture is brought on screen with a transition, without drawing
 * anything. PicSlide_Choose settles the random choices and the cases without a transition,
 * PicSlide_Plan weighs the picture's size against its place on screen to set the number and pace
 * of frames, and PicSlide_Frame and PicSlide_FadeAlpha then give the geometry or opacity of step i
 * of n. The direction tables serve both this path and the lists of choices. No state is kept
 * between calls, so each result depends on the arguments and, in PicSlide_Choose, on the random
 * source passed in.
 */
#include "pictures/display/pic_slide.h"

#include <algorithm>

namespace {

constexpr SLIDE_ID kLastTableEffect = SLIDE_TYPE_ROLL_OUT;

constexpr SLIDE_DIR kFadeDirs[] = {SLIDE_DIR_IN};
// The order matters: PicSlide_CheckDir returns positions in these tables, and PicSlide_GetDirList
// and PicSlide_DirChoices hand them out in the same order.
constexpr SLIDE_DIR kFlyInDirs[] = {SLIDE_DIR_FROM_LEFT,      SLIDE_DIR_FROM_RIGHT,      SLIDE_DIR_FROM_TOP,
                                    SLIDE_DIR_FROM_BOTTOM,    SLIDE_DIR_FROM_TOP_LEFT,   SLIDE_DIR_FROM_BOTTOM_RIGHT,
                                    SLIDE_DIR_FROM_TOP_RIGHT, SLIDE_DIR_FROM_BOTTOM_LEFT};
constexpr SLIDE_DIR kShutterDirs[] = {SLIDE_DIR_FROM_LEFT, SLIDE_DIR_FROM_RIGHT, SLIDE_DIR_FROM_TOP,
                                      SLIDE_DIR_FROM_BOTTOM};
constexpr SLIDE_DIR kZoomDirs[] = {SLIDE_DIR_FROM_LEFT,       SLIDE_DIR_FROM_RIGHT,      SLIDE_DIR_FROM_TOP,
                                   SLIDE_DIR_FROM_BOTTOM,     SLIDE_DIR_FROM_CENTER,     SLIDE_DIR_FROM_CENTER_COLUMN,
                                   SLIDE_DIR_FROM_CENTER_ROW, SLIDE_DIR_FROM_TOP_LEFT,   SLIDE_DIR_FROM_BOTTOM_RIGHT,
                                   SLIDE_DIR_FROM_TOP_RIGHT,  SLIDE_DIR_FROM_BOTTOM_LEFT};

// Frames and their pace: the full form, and the short one for pictures that the scaler shrinks.
constexpr int kFullFrames = 20;
constexpr int kShortFrames = 8;
constexpr DWORD kShortDelayMs = 10;
constexpr std::array<DWORD, 3> kFrameDelayMs{5, 10, 18};
constexpr DWORD kFastSpeeds = 3;
// A picture is small for a transition below this many times its destination, and too large from twice that.
constexpr int kFadeReach = 4;
// Half the other reach because a zoom starts at half size: a picture twice as wide as its place is
// already reduced four times in the first frame.
constexpr int kZoomReach = 2;
constexpr int kSlack = 4;

/// Which sides of the picture a zoom in that direction starts smaller.
struct ZoomSides {
    bool width = false;
    bool height = false;
};

// Must agree with the edges that PicSlide_Frame moves for a zoom, since PicSlide_Plan checks only
// the sides reported here.
ZoomSides ShrunkSides(DWORD direction)
{
    switch (direction) {
    case SLIDE_DIR_FROM_LEFT:
    case SLIDE_DIR_FROM_RIGHT:
    case SLIDE_DIR_FROM_CENTER_COLUMN:
        return {true, false};
    case SLIDE_DIR_FROM_TOP:
    case SLIDE_DIR_FROM_BOTTOM:
    case SLIDE_DIR_FROM_CENTER_ROW:
        return {false, true};
    case SLIDE_DIR_FROM_CENTER:
    case SLIDE_DIR_FROM_TOP_LEFT:
    case SLIDE_DIR_FROM_BOTTOM_RIGHT:
    case SLIDE_DIR_FROM_TOP_RIGHT:
    case SLIDE_DIR_FROM_BOTTOM_LEFT:
        return {true, true};
    default:
        return {};
    }
}

PICSLIDE_PLAN Full(const PICSLIDE_SCENE& scene, const PICSLIDE_FLAGS& flags, DWORD direction)
{
    if (flags.alwaysShort)
        return {scene.effect, direction, kShortFrames, kShortDelayMs};
    // Speeds 0 to 2 wait 10 ms a frame, about 200 ms over 20 frames; higher ones wait 18 ms, about
    // 360 ms.
    return {scene.effect, direction, kFullFrames, kFrameDelayMs[scene.speed < kFastSpeeds ? 1 : 2]};
}

} // namespace

// The span points into the constant tables, so it stays valid after the call. An effect without a
// table gives an empty span.
std::span<const SLIDE_DIR> PicSlide_Directions(DWORD effect)
{
    switch (effect) {
    case SLIDE_TYPE_FADE:
        return kFadeDirs;
    case SLIDE_TYPE_FLY_IN:
        return kFlyInDirs;
    case SLIDE_TYPE_SHUTTER:
        return kShutterDirs;
    case SLIDE_TYPE_ZOOM:
        return kZoomDirs;
    default:
        return {};
    }
}

UINT PicSlide_GetIdList(SLIDE_ID* list, UINT capacity)
{
    if (!list)
        return 0;
    // A short buffer gets the first entries only, and the return value is the number copied, not
    // the number that exist.
    const UINT count = std::min<UINT>(capacity, PICSLIDE_ID_LIST.size());
    std::copy_n(PICSLIDE_ID_LIST.begin(), count, list);
    return count;
}

UINT PicSlide_GetDirList(DWORD effect, SLIDE_DIR* list, UINT capacity)
{
    if (!list || effect > kLastTableEffect)
        return 0;
    const auto directions = PicSlide_Directions(effect);
    const UINT count = std::min<UINT>(capacity, static_cast<UINT>(directions.size()));
    std::copy_n(directions.begin(), count, list);
    return count;
}

// Position 0 is a valid result, so callers must compare with PICSLIDE_NOT_FOUND rather than test
// for zero.
WORD PicSlide_CheckId(DWORD effect)
{
    const auto found = std::ranges::find(PICSLIDE_ID_LIST, effect);
    return found == PICSLIDE_ID_LIST.end() ? PICSLIDE_NOT_FOUND : static_cast<WORD>(found - PICSLIDE_ID_LIST.begin());
}

WORD PicSlide_CheckDir(DWORD effect, DWORD direction)
{
    const auto directions = PicSlide_Directions(effect);
    const auto found = std::ranges::find(directions, direction);
    return found == directions.end() ? PICSLIDE_NOT_FOUND : static_cast<WORD>(found - directions.begin());
}

// Works on its own copy of the scene. The effect is settled before the direction, because a random
// direction is drawn from the table of the effect finally chosen.
PICSLIDE_SCENE PicSlide_Choose(PICSLIDE_SCENE scene, const PICSLIDE_FLAGS& flags, bool isJpeg, bool animated,
                               UINT (*random)())
{
    if (!flags.allFormats && !isJpeg)
        scene.effect = SLIDE_TYPE_NONE;
    // Tested before the random draw, so that a random effect cannot bring a transition back for an
    // animated picture.
    if (!flags.animations && animated)
        scene.effect = SLIDE_TYPE_NONE;
    else if (scene.effect == SLIDE_TYPE_RANDOM)
        scene.effect = PICSLIDE_ID_LIST[random() % PICSLIDE_ID_LIST.size()];
    if (scene.direction == SLIDE_DIR_RANDOM) {
        const auto directions = PicSlide_Directions(scene.effect);
        // For a zoom with its 11 directions, a random value of 25 gives 25 % 11 = 3,
        // SLIDE_DIR_FROM_BOTTOM. Only the random direction is replaced here; a fixed one passes
        // through unchecked.
        scene.direction = directions.empty() ? SLIDE_DIR_NONE : directions[random() % directions.size()];
    }
    return scene;
}

// An empty plan means no transition: the effect is not in the list, or the picture is too large
// for it.
PICSLIDE_PLAN PicSlide_Plan(const PICSLIDE_SCENE& scene, const PICSLIDE_FLAGS& flags)
{
    if (PicSlide_CheckId(scene.effect) == PICSLIDE_NOT_FOUND)
        return {};

    const LONG w = scene.picture.cx, h = scene.picture.cy;
    const LONG W = scene.fitted.Width(), H = scene.fitted.Height();
    const int reach = scene.effect == SLIDE_TYPE_ZOOM ? kZoomReach : kFadeReach;
    if (scene.effect == SLIDE_TYPE_ZOOM && !flags.scaledPictures) {
        // The zoom starts at half size, which the picture must reach without the scaler along each moving side.
        DWORD direction = scene.direction;
        // The slack weighs more on the shorter side, so one side can fail alone. With a place of
        // 800 x 600, a picture of 1594 x 1197 passes in width (1598 < 1600) but not in height
        // (1201 against 1200), and a zoom from the top becomes one from the centre column.
        const bool narrowEnough = w + kSlack < reach * W, lowEnough = h + kSlack < reach * H;
        if (ShrunkSides(direction).width && !narrowEnough) {
            if (!lowEnough)
                return {};
            direction = SLIDE_DIR_FROM_CENTER_ROW;
        }
        // Looks at the direction as it now stands. After a change to the centre row this test
        // passes, as the height was found low enough above.
        if (ShrunkSides(direction).height && !lowEnough) {
            if (!narrowEnough)
                return {};
            direction = SLIDE_DIR_FROM_CENTER_COLUMN;
        }
        return Full(scene, flags, direction);
    }

    // For a fade into 800 x 600, pictures up to 3195 x 2395 get the full form; larger ones get the
    // short form while below 6400 wide and 4800 high.
    if (w + kSlack < reach * W && h + kSlack < reach * H)
        return Full(scene, flags, scene.direction);
    // An empty place on screen ends here too, since any size is at least twice the reach times
    // zero.
    if (!flags.scaledPictures || w >= 2 * reach * W || h >= 2 * reach * H)
        return {};
    // The last member tells this plan, which needs the scaler, from the equally short one that
    // Full gives under alwaysShort.
    return {scene.effect, scene.direction, kShortFrames, kShortDelayMs, true};
}

// Step 5 of 20 gives 255 * 5 / 20 = 63. Without steps the picture is opaque at once, which also
// avoids dividing by zero, and steps out of range are clamped.
BYTE PicSlide_FadeAlpha(int i, int n)
{
    constexpr int kOpaque = 255;
    return static_cast<BYTE>(n <= 0 ? kOpaque : std::clamp(kOpaque * i / n, 0, kOpaque));
}

// For fly-in and zoom, n must not be zero. Step n gives exactly the whole picture in its fitted
// place. False means that the effect or direction has no geometry here.
bool PicSlide_Frame(const PICSLIDE_SCENE& scene, DWORD effect, DWORD direction, int i, int n, PICSLIDE_FRAME& frame)
{
    const RECT& fit = scene.fitted;
    const LONG L = fit.left, T = fit.top, R = fit.right, B = fit.bottom, W = fit.Width(), H = fit.Height();
    const LONG w = scene.picture.cx, h = scene.picture.cy;
    frame.destination = fit;
    frame.source = {0, 0, w, h};
    RECT& d = frame.destination;
    RECT& s = frame.source;

    // Destination and source grow by the same fraction, which keeps the scale. With a picture 1600
    // wide fitted to 800, step 5 of 20 from the left shows the source's last 400 columns in the
    // first 200 of the place.
    if (effect == SLIDE_TYPE_FLY_IN) {
        // Unchanged scale: the part that has come in, from its own edge or corner.
        const LONG dx = W * i / n, dy = H * i / n, sx = w * i / n, sy = h * i / n;
        // Each helper touches one axis only, so a corner can combine two of them without one
        // undoing the other.
        const auto fromLeft = [&] { d.right = L + dx, s.left = w - sx; };
        const auto fromRight = [&] { d.left = R - dx, s.right = sx; };
        const auto fromTop = [&] { d.bottom = T + dy, s.top = h - sy; };
        const auto fromBottom = [&] { d.top = B - dy, s.bottom = sy; };
        switch (direction) {
        case SLIDE_DIR_FROM_LEFT:
            fromLeft();
            break;
        case SLIDE_DIR_FROM_RIGHT:
            fromRight();
            break;
        case SLIDE_DIR_FROM_TOP:
            fromTop();
            break;
        case SLIDE_DIR_FROM_BOTTOM:
            fromBottom();
            break;
        case SLIDE_DIR_FROM_TOP_LEFT:
            fromLeft(), fromTop();
            break;
        case SLIDE_DIR_FROM_BOTTOM_RIGHT:
            fromRight(), fromBottom();
            break;
        case SLIDE_DIR_FROM_TOP_RIGHT:
            fromRight(), fromTop();
            break;
        case SLIDE_DIR_FROM_BOTTOM_LEFT:
            fromLeft(), fromBottom();
            break;
        default:
            return false;
        }
        return true;
    }

    // Effects such as the fade end here with the frame already set to the whole picture in its
    // fitted place.
    if (effect != SLIDE_TYPE_ZOOM)
        return false;
    // The whole picture, from half size up; `remaining` of `n` is still to grow.
    const LONG remaining = n - i;
    // With W = 800, step 5 of 20 leaves 800 / 2 * 15 / 20 = 300 to grow, so the picture is 500
    // wide. At the last step the remainder is zero, so odd sizes still end exactly on the fitted
    // edges.
    const LONG halfW = W / 2 * remaining / n, halfH = H / 2 * remaining / n;
    // Taken off both sides in the centred zooms, so they too start at half size.
    const LONG quarterW = W / 4 * remaining / n, quarterH = H / 4 * remaining / n;
    switch (direction) {
    case SLIDE_DIR_FROM_LEFT:
        // The edge named by the direction stays in place and the opposite one moves out to its
        // final position.
        d.right = R - halfW;
        break;
    case SLIDE_DIR_FROM_RIGHT:
        d.left = L + halfW;
        break;
    case SLIDE_DIR_FROM_TOP:
        d.bottom = B - halfH;
        break;
    case SLIDE_DIR_FROM_BOTTOM:
        d.top = T + halfH;
        break;
    case SLIDE_DIR_FROM_CENTER:
        d = {L + quarterW, T + quarterH, R - quarterW, B - quarterH};
        break;
    // The height stays full throughout, which is why PicSlide_Plan can fall back on this direction
    // when only the height is too large; the centre row does the same for the width.
    case SLIDE_DIR_FROM_CENTER_COLUMN:
        d.left = L + quarterW, d.right = R - quarterW;
        break;
    case SLIDE_DIR_FROM_CENTER_ROW:
        d.top = T + quarterH, d.bottom = B - quarterH;
        break;
    case SLIDE_DIR_FROM_TOP_LEFT:
        d.right = R - halfW, d.bottom = B - halfH;
        break;
    case SLIDE_DIR_FROM_BOTTOM_RIGHT:
        d.left = L + halfW, d.top = T + halfH;
        break;
    case SLIDE_DIR_FROM_TOP_RIGHT:
        d.left = L + halfW, d.bottom = B - halfH;
        break;
    case SLIDE_DIR_FROM_BOTTOM_LEFT:
        d.right = R - halfW, d.top = T + halfH;
        break;
    default:
        return false;
    }
    return true;
}

std::vector<DWORD> PicSlide_TypeChoices()
{
    std::vector<DWORD> choices{SLIDE_TYPE_RANDOM};
    choices.insert(choices.end(), PICSLIDE_ID_LIST.begin(), PICSLIDE_ID_LIST.end());
    choices.push_back(SLIDE_TYPE_NONE);
    return choices;
}

// The list is never empty. Random is offered only where there is something to draw from, or where
// the effect itself is random; a fade therefore gets its single direction alone.
std::vector<DWORD> PicSlide_DirChoices(DWORD effect)
{
    const auto directions = PicSlide_Directions(effect);
    if (directions.size() > 1 || effect == SLIDE_TYPE_RANDOM) {
        std::vector<DWORD> choices{SLIDE_DIR_RANDOM};
        choices.insert(choices.end(), directions.begin(), directions.end());
        return choices;
    }
    return {directions.empty() ? DWORD{SLIDE_DIR_NONE} : DWORD{directions[0]}};
}

// Returns the position of the value in the list. A value that is not there is overwritten with the
// first choice, so that value and position agree afterwards.
int PicSlide_ChoiceStep(const std::vector<DWORD>& choices, DWORD& value)
{
    const auto found = std::ranges::find(choices, value);
    if (found != choices.end())
        return static_cast<int>(found - choices.begin());
    // An empty list leaves the value alone and still returns 0, so the result must not be used as
    // an index into it.
    value = choices.empty() ? value : choices.front();
    return 0;
}
