/*
 * Copies a picture into a new surface, mirrored and then turned by quarters. An empty result means
 * that it could not be done.
 */
#include "pictures/pic_turn.h"

#include <cstring>

SIZE PicTurn_Size(SIZE picture, const PIC_TURN& turn)
{
    // An odd number of quarters swaps the sides: 640 x 480 becomes 480 x 640.
    return turn.Quarters() % 2 == 0 ? picture : SIZE{picture.cy, picture.cx};
}

qv::Surface PicTurn_Apply(const qv::PixelView& picture, const PIC_TURN& turn)
{
    // Yv12 keeps brightness and colour in separate planes, so a pixel is not one run of bytes that
    // could be moved.
    if (picture.IsEmpty() || picture.format == qv::PixelFormat::Yv12)
        return {};
    qv::Surface turned(PicTurn_Size(picture.Size(), turn), picture.format);
    if (!turned.IsValid())
        return {};
    const qv::PixelView to = turned.Pixels();
    const int w = picture.width, h = picture.height;
    const int bytes = qv::BytesPerPixel(picture.format);
    const bool acrossX = (turn.mirror & PIC_MIRROR_HORIZONTAL) != 0, acrossY = (turn.mirror & PIC_MIRROR_VERTICAL) != 0;
    for (int y = 0; y < h; ++y) {
        const BYTE* row = picture.At(0, y);
        const int my = acrossY ? h - 1 - y : y;
        for (int x = 0; x < w; ++x) {
            const int mx = acrossX ? w - 1 - x : x;
            // Where the mirrored pixel lands after the clockwise quarter turns.
            POINT at{mx, my};
            switch (turn.Quarters()) {
            case 1:
                // In a picture 4 wide and 3 high, the top left pixel (0, 0) goes to (2, 0), the
                // top right of the turned one.
                at = {h - 1 - my, mx};
                break;
            case 2:
                at = {w - 1 - mx, h - 1 - my};
                break;
            case 3:
                at = {my, w - 1 - mx};
                break;
            default:
                break;
            }
            std::memcpy(to.At(at.x, at.y), row + std::ptrdiff_t{x} * bytes, bytes);
        }
    }
    return turned;
}

int PicTurn_Step(DWORD rotateSequence)
{
    // Any value other than clockwise counts as a step back.
    return rotateSequence == PIC_ROTATE_CLOCKWISE ? 1 : -1;
}
