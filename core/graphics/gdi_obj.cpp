/*
 * Looks up fonts and colours by index. Heights come from the core layout, colours from a constant
 * table whose rows also hold the language key of the colour's name, and an index out of range gets
 * a fallback instead of an error.
 */
#include "core/graphics/gdi_obj.h"

#include "core/state/core_param.h"
#include "core/state/core_ui.h"

#include <iterator>

namespace {

struct NamedColor {
    std::string_view key; // in section COLOR of the public language file
    COLORREF chromas[COLOR_CHROMA_COUNT];
};

// The id is the row number, so the rows must stay in the order of COLOR_ID. A COLORREF is
// 0x00BBGGRR, which makes RED 0x0000FF.
constexpr NamedColor kColors[COLOR_ID_COUNT] = {
    {"BLACK", {0x000000, 0x000000, 0x000000}},  {"RED", {0x0000FF, 0x00008B, 0x000040}},
    {"YELLOW", {0x00FFFF, 0x00FFFF, 0xE0FFFF}}, {"BLUE", {0xFF0000, 0x8B0000, 0xFACE87}},
    {"GREEN", {0x00FF00, 0x006400, 0x90EE90}},  {"WHITE", {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
    {"GRAY", {0x808080, 0xA9A9A9, 0xD3D3D3}},   {"BROWN", {0x3F7FBF, 0x3F7FBF, 0x3F7FBF}},
    {"ORANGE", {0x00A5FF, 0x00A5FF, 0x00A5FF}}, {"PINK", {0x9C00FF, 0x9314FF, 0xCEB6FF}},
    {"PURPLE", {0x800080, 0x800080, 0x800080}},
};

bool IsColorId(int id)
{
    return id >= 0 && id < COLOR_ID_COUNT;
}

} // namespace

int CQV_GdiObj::GetFontHeight(int sizeIndex)
{
    const auto& heights = g_pCoreUI->FONT.CY_LIST;
    const int last = static_cast<int>(std::size(heights)) - 1;
    return heights[sizeIndex < 0 || sizeIndex > last ? last : sizeIndex];
}

HFONT CQV_GdiObj::CreateHFONT(int sizeIndex)
{
    // GDI takes a negative height as that of the characters, a positive one as that of the whole
    // cell.
    return CreateFontIndirect({.lfHeight = -GetFontHeight(sizeIndex)});
}

COLORREF CQV_GdiObj::GetColor(int colorId, COLOR_CHROMA chroma)
{
    return kColors[IsColorId(colorId) ? colorId : COLOR_ID_BLACK].chromas[chroma];
}

std::u16string CQV_GdiObj::GetColorString(int colorId)
{
    return IsColorId(colorId) ? Core_GetPubText("COLOR", kColors[colorId].key) : Core_GetPubText("PUBLIC", "UNKNOWN");
}
