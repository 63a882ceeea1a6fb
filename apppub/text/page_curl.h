// The page curl: its frames, and the way its corner takes.
#pragma once

#include "platform/graphics/pixels.h"

#include <optional>
#include <vector>

class CQV_DDrawHDC;

namespace qv::text {

struct CurlLook {
    /// As the public layout has it.
    static CurlLook Default();

    COLORREF backTint = 0;
    BYTE backTintWeight = 0;
    COLORREF shadow = 0;
    BYTE shadowWeight = 0; ///< where it is darkest
    int foldShadowWidth = 0;
    int edgeShadowWidth = 0;
};

/// Draws `front` with its bottom right corner folded over to `corner`, and `behind` where that uncovers it.
/// All three are RGB565 and of one size. The corner may be anywhere.
void DrawCurl(const PixelView& frame, const PixelView& front, const PixelView& behind, POINT corner,
              const CurlLook& look);

/// The corner's places in the frames of a turn, about twice `steps` for a whole one. It ends with the page
/// turned away, or flat with `unfold`, and begins at the other extreme or where a finger has left it.
std::vector<POINT> CurlPath(SIZE page, std::optional<POINT> from, bool unfold, int steps);

} // namespace qv::text

/// DrawCurl in the public layout's look. False when a surface is missing or of another size.
bool PicFold(CQV_DDrawHDC& frame, const CQV_DDrawHDC& front, const CQV_DDrawHDC& behind, POINT corner);
