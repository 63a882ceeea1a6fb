#include "pictures/display/pic_turn.h"

SIZE PicTurn_Size(SIZE picture, const PIC_TURN& turn)
{
    return qv::TurnedSize(picture, turn.Quarters());
}

qv::Surface PicTurn_Apply(const qv::PixelView& picture, const PIC_TURN& turn)
{
    if (picture.IsEmpty() || picture.format == qv::PixelFormat::Yv12)
        return {};
    qv::Surface turned(PicTurn_Size(picture.Size(), turn), picture.format);
    if (!turned.IsValid())
        return {};
    const qv::PixelView to = turned.Pixels();
    qv::CopyTurned(picture.bits, picture.pitch, picture.Size(), qv::BytesPerPixel(picture.format), to.bits, to.pitch,
                   {.mirrorX = (turn.mirror & PIC_MIRROR_HORIZONTAL) != 0,
                    .mirrorY = (turn.mirror & PIC_MIRROR_VERTICAL) != 0,
                    .quarters = turn.quarters});
    return turned;
}

int PicTurn_Step(DWORD rotateSequence)
{
    return rotateSequence == PIC_ROTATE_CLOCKWISE ? 1 : -1;
}
