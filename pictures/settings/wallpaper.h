// How a picture becomes the desktop's wallpaper: in which of three ways it is laid on the screen.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string_view>

enum WALLPAPER_MODE : UINT {
    WALLPAPER_FULL_RATIO = 0,   ///< covers the screen in its proportions; what sticks out is cut
    WALLPAPER_RAW_RATIO = 1,    ///< fits inside the screen in its proportions, on the layout's colour
    WALLPAPER_FULL_STRETCH = 2, ///< stretched to the screen
};

namespace qv::pictures {

/// The size a picture is scaled to so that it covers the screen in its proportions; 0 x 0 if either is empty.
SIZE CoveringSize(SIZE picture, SIZE screen);
/// The same for a JPEG, which is refused when more than two thirds of it would be cut away.
std::optional<SIZE> CoverSize(SIZE picture, SIZE screen);

/// Draws the picture for the screen in that mode and saves it as a 24-bit bitmap. False when the picture
/// cannot be read, is refused, or the file cannot be written.
bool SaveWallpaper(std::u16string_view picture, std::u16string_view bitmap, WALLPAPER_MODE mode, SIZE screen,
                   COLORREF background);

} // namespace qv::pictures
