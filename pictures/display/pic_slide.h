// The transitions that bring a new picture on screen: their table of effects and directions, from
// which the menus and the settings build their choices, and the geometry of each frame.
#pragma once

#include "core/graphics/slide_types.h"
#include "platform/types.h"

#include <array>
#include <span>
#include <vector>

/// The effects, in the order that menus show them.
inline constexpr std::array<SLIDE_ID, 3> PICSLIDE_ID_LIST{SLIDE_TYPE_FADE, SLIDE_TYPE_FLY_IN, SLIDE_TYPE_ZOOM};
inline constexpr WORD PICSLIDE_NOT_FOUND = 65535;

/// Copies up to `capacity` effects; the number copied.
UINT PicSlide_GetIdList(SLIDE_ID* list, UINT capacity);
/// Copies up to `capacity` of the effect's directions; 0 for an effect above 11.
UINT PicSlide_GetDirList(DWORD effect, SLIDE_DIR* list, UINT capacity);
/// Positions in the lists above, or PICSLIDE_NOT_FOUND.
WORD PicSlide_CheckId(DWORD effect);
WORD PicSlide_CheckDir(DWORD effect, DWORD direction);
/// Empty for an effect without directions.
std::span<const SLIDE_DIR> PicSlide_Directions(DWORD effect);

/// The four bytes of [PICBRW] EFFECT_FLAG.
struct PICSLIDE_FLAGS {
    bool scaledPictures = false; ///< also pictures that need the scaler
    bool allFormats = false;     ///< else only JPEG files
    bool animations = false;
    bool alwaysShort = false;
};

/// One picture's transition: the decoded size, its fitted place on the screen, and the choices.
struct PICSLIDE_SCENE {
    SIZE picture{};
    RECT fitted{};
    DWORD effect = SLIDE_TYPE_NONE;
    DWORD direction = SLIDE_DIR_NONE;
    DWORD speed = 0;
};

/// How a transition runs; no frames means none is played.
struct PICSLIDE_PLAN {
    DWORD effect = SLIDE_TYPE_NONE;
    DWORD direction = SLIDE_DIR_NONE;
    int frames = 0;
    DWORD delayMs = 0;
    bool scaled = false; ///< every frame needs the scaler
};

/// Draws the effect and direction that random and none stand for. `random` gives any number.
PICSLIDE_SCENE PicSlide_Choose(PICSLIDE_SCENE scene, const PICSLIDE_FLAGS& flags, bool isJpeg, bool animated,
                               UINT (*random)());
/// How many frames the transition takes, and at which pace; none where the picture is too large.
PICSLIDE_PLAN PicSlide_Plan(const PICSLIDE_SCENE& scene, const PICSLIDE_FLAGS& flags);

/// Frame `i` of `n` of a fly-in or zoom: where the picture is shown, and which part of it.
struct PICSLIDE_FRAME {
    RECT destination{};
    RECT source{};
};
/// False for a direction that the effect does not have.
bool PicSlide_Frame(const PICSLIDE_SCENE& scene, DWORD effect, DWORD direction, int i, int n, PICSLIDE_FRAME& frame);
/// The constant alpha of frame `i` of `n` of a fade.
BYTE PicSlide_FadeAlpha(int i, int n);

/// The values that a choice of effect offers: random, the effects, none.
std::vector<DWORD> PicSlide_TypeChoices();
/// The values that a choice of direction offers for an effect: random and its directions when it has
/// several (or is random itself), its only direction, or none.
std::vector<DWORD> PicSlide_DirChoices(DWORD effect);
/// The position of `value` among the choices; a value that is not among them becomes the first choice.
int PicSlide_ChoiceStep(const std::vector<DWORD>& choices, DWORD& value);
