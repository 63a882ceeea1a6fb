// The shared font and the eleven named colours.
#pragma once

#include "platform/graphics/gdi.h"

#include <string>

enum COLOR_ID {
    COLOR_ID_BLACK,
    COLOR_ID_RED,
    COLOR_ID_YELLOW,
    COLOR_ID_BLUE,
    COLOR_ID_GREEN,
    COLOR_ID_WHITE,
    COLOR_ID_GRAY,
    COLOR_ID_BROWN,
    COLOR_ID_ORANGE,
    COLOR_ID_PINK,
    COLOR_ID_PURPLE,
    COLOR_ID_COUNT
};

enum COLOR_CHROMA { COLOR_CHROMA_BASE, COLOR_CHROMA_DARK, COLOR_CHROMA_LIGHT, COLOR_CHROMA_COUNT };

class CQV_GdiObj {
public:
    // The shared face in size 0 to 19 of the core layout; other indexes count as 19. The caller
    // deletes the font: `qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(size));`
    static HFONT CreateHFONT(int sizeIndex);
    static int GetFontHeight(int sizeIndex);

    // A colour by its COLOR_ID; black for an unknown one.
    static COLORREF GetColor(int colorId, COLOR_CHROMA chroma = COLOR_CHROMA_BASE);
    // Its name in the user's language; empty without a public language file.
    static std::u16string GetColorString(int colorId);
};
