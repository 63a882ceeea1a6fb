// How the viewer turns and mirrors a picture before it shows it: the mirror of the settings applies to
// every picture, and the quarter turns that the user asks for to the picture on screen.
#pragma once

#include "platform/graphics/pixels.h"
#include "platform/graphics/surface.h"

/// The values of the setting MIRROR_FLAG: bit 0 mirrors left to right, bit 1 top to bottom.
enum PIC_MIRROR : DWORD {
    PIC_MIRROR_NONE = 0,
    PIC_MIRROR_HORIZONTAL = 1,
    PIC_MIRROR_VERTICAL = 2,
    PIC_MIRROR_BOTH = 3
};

/// The values of the setting ROTATE_SEQU that turn clockwise; every other turns the other way.
inline constexpr DWORD PIC_ROTATE_CLOCKWISE = 0;

struct PIC_TURN {
    DWORD mirror = PIC_MIRROR_NONE;
    /// Clockwise, after the mirror; any number, also a negative one.
    int quarters = 0;

    bool IsNone() const { return (mirror & PIC_MIRROR_BOTH) == 0 && Quarters() == 0; }
    /// 0 to 3.
    int Quarters() const { return quarters & 3; }
};

/// The size of the picture once it is turned.
SIZE PicTurn_Size(SIZE picture, const PIC_TURN& turn);
/// The picture mirrored and turned, in its own format; an empty or Yv12 picture gives an invalid surface.
qv::Surface PicTurn_Apply(const qv::PixelView& picture, const PIC_TURN& turn);
/// The quarter turn that the setting asks for: 1 clockwise, -1 anticlockwise.
int PicTurn_Step(DWORD rotateSequence);
