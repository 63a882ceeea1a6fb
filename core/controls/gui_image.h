// The pictures of controls, which come from resource libraries or are alpha bitmaps already loaded.
#pragma once

#include "platform/types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

/// An image that holds `characters` side by side in equal widths.
struct ImageFont {
    HMODULE module = nullptr;
    GUI_IMAGE image;
    std::u16string characters;

    /// Whether every character of the text, blanks aside, has a glyph.
    bool CanWrite(std::u16string_view text) const;
};

/// Draws images, decoding each resource once. A null module means the public image library, and a
/// missing image draws nothing and gives false.
class ImageSet {
public:
    ImageSet();
    ~ImageSet();

    /// The pixels, which stay valid until Clear; null when there are none.
    const BitmapData* Get(HMODULE module, GUI_IMAGE image);
    SIZE SizeOf(HMODULE module, GUI_IMAGE image);

    /// Covers `area` by repeating the image's centre row and column.
    bool Fill(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image);
    /// Draws the image in the middle of `area`; a resource that is too large is scaled down.
    bool Center(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image);
    /// Draws cell `index` of a strip of cells, each as large as `area`.
    bool Cell(HDC dc, const RECT& area, HMODULE module, GUI_IMAGE image, int index);
    /// Writes a line with the font's glyphs, aligned by DrawText flags. A `colonWidth` narrows ':'.
    bool Write(HDC dc, const RECT& area, const ImageFont& font, std::u16string_view text, UINT format,
               int colonWidth = 0);

    void Clear();

private:
    struct Decoded;
    std::vector<std::unique_ptr<Decoded>> m_decoded;
};

} // namespace qv
