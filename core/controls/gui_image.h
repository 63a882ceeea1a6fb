// The pictures of controls, which come from resource libraries or are alpha bitmaps already loaded.
#pragma once

#include "platform/types.h"

#include <string>
#include <string_view>

struct BitmapData;

enum GUI_RES_TYPE { GUI_RES_ID = 0, GUI_RES_BITMAP = 4 };

/// A resource id or a bitmap, and written as either: `{.normal = 4401}`, `{.normal = &bitmap}`.
/// A bitmap stays its owner's, who may unload it between two drawings.
struct GUI_IMAGE {
    UINT id = 0;
    const BitmapData* bitmap = nullptr;

    constexpr GUI_IMAGE() = default;
    constexpr GUI_IMAGE(UINT resourceId) : id(resourceId) {}
    constexpr GUI_IMAGE(int resourceId) : id(static_cast<UINT>(resourceId)) {}
    constexpr GUI_IMAGE(const BitmapData* loaded) : bitmap(loaded) {}

    constexpr explicit operator bool() const { return id != 0 || bitmap; }
    /// This image, or `other` in its absence.
    constexpr GUI_IMAGE Or(GUI_IMAGE other) const { return *this ? *this : other; }
    friend constexpr bool operator==(GUI_IMAGE, GUI_IMAGE) = default;
};

namespace qv {

// A null module means the public image library. A missing image draws nothing and gives false.

SIZE ImageSize(HMODULE module, GUI_IMAGE image);
/// Covers `area` by repeating the image's centre row and column.
bool FillImage(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image);
/// Draws the image in the middle of `area`, scaled down if it is too large.
bool CenterImage(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image);
/// Draws cell `index` of a strip of cells, each as large as `area`. An image that is no such strip is stretched.
bool DrawImageCell(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image, int index);
/// Turns the image clockwise about its pixel `pivot`, which lands on the centre of `area`.
bool RotateImage(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image, double degrees, POINT pivot);

/// An image that holds `characters` side by side in equal widths.
struct ImageFont {
    HMODULE module = nullptr;
    GUI_IMAGE image;
    std::u16string characters;

    /// Writes a line, aligned by DrawText flags. False, with nothing drawn, when a glyph is lacking.
    bool Write(HDC dc, std::u16string_view text, const RECT& area, UINT format) const;
};

} // namespace qv
