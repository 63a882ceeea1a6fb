// The numbering of screen transitions, as stored in the settings and used as keys of their names.
#pragma once

#include "platform/types.h"

enum SLIDE_ID : DWORD {
    SLIDE_TYPE_FADE = 0,
    SLIDE_TYPE_DISSOLVE = 1,
    SLIDE_TYPE_PUSH = 2,    // the new picture pushes the old one out
    SLIDE_TYPE_FLY_IN = 3,  // the new picture moves in over the old one
    SLIDE_TYPE_FLY_OUT = 4, // the old picture moves away and uncovers the new one
    SLIDE_TYPE_REPLACE = 5, // a wipe: neither picture moves
    SLIDE_TYPE_SHUTTER = 6,
    SLIDE_TYPE_ELLIPSE = 7,
    SLIDE_TYPE_CIRCLE = 8,
    SLIDE_TYPE_SECTOR = 9,
    SLIDE_TYPE_ZOOM = 10,
    SLIDE_TYPE_ROLL_OUT = 11,
    SLIDE_TYPE_COUNT = 12,
    SLIDE_TYPE_RANDOM = 14,
    SLIDE_TYPE_NONE = 15,
};

// Where the motion starts. Each even direction and the next one are opposites.
enum SLIDE_DIR : DWORD {
    SLIDE_DIR_FROM_LEFT = 0,
    SLIDE_DIR_FROM_RIGHT = 1,
    SLIDE_DIR_FROM_TOP = 2,
    SLIDE_DIR_FROM_BOTTOM = 3,
    SLIDE_DIR_FROM_CENTER = 4,
    SLIDE_DIR_TO_CENTER = 5,
    SLIDE_DIR_FROM_CENTER_COLUMN = 6, // opens to the left and right
    SLIDE_DIR_TO_CENTER_COLUMN = 7,
    SLIDE_DIR_FROM_CENTER_ROW = 8, // opens upwards and downwards
    SLIDE_DIR_TO_CENTER_ROW = 9,
    SLIDE_DIR_FROM_TOP_LEFT = 10,
    SLIDE_DIR_FROM_BOTTOM_RIGHT = 11,
    SLIDE_DIR_FROM_TOP_RIGHT = 12,
    SLIDE_DIR_FROM_BOTTOM_LEFT = 13,
    SLIDE_DIR_CLOCKWISE = 14,
    SLIDE_DIR_ANTICLOCKWISE = 15,
    SLIDE_DIR_IN = 16,
    SLIDE_DIR_OUT = 17,
    SLIDE_DIR_COUNT = 18,
    SLIDE_DIR_RANDOM = 19,
    SLIDE_DIR_NONE = 20,
};

// Random and none are their own opposites.
constexpr SLIDE_DIR OppositeSlideDir(SLIDE_DIR direction)
{
    return direction < SLIDE_DIR_COUNT ? static_cast<SLIDE_DIR>(direction ^ 1) : direction;
}
