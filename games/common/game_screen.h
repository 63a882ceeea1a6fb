// What the games' screens have in common: the background, where the pop-up menu opens, and asking for a
// level by its number.
#pragma once

#include "core/controls/button.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/ini/ini.h"
#include "core/ini/layout_types.h"

#include <optional>
#include <string>

namespace qv::games {

struct GameBackground {
    /// 0 the bitmap file (from the skin, the game's install folder or beside the program), 1 the JPEG file of
    /// the skin, else a colour with the library's first image over it.
    BYTE style = 0;
    std::u16string_view bitmapFile;
    std::u16string_view jpegFile;
    /// The core layout's invalid colour stands for the desktop's picture.
    COLORREF color = 0;
    QV_RECT imageRect;
};

/// Reads the keys that every game's window section has: its key list and its background.
template <typename Window>
void ReadGameWindow(const IniSection& section, Window& window)
{
    section.Read("GAME_KEY_LIST", window.GAME_KEY_LIST);
    section.Read("DLG_BKGND_STYLE", window.DLG_BKGND_STYLE);
    section.Read("GAME_BK_RECT", window.GAME_BK_RECT);
    section.ReadColor("GAME_BK_CL", window.GAME_BK_CL);
}

/// Fills a surface as large as the screen.
void DrawGameBackground(CQV_DDrawHDC& surface, const GameBackground& background);

/// At the point a touch gave, else at the skin's place; beside the menu button when there is one, a grid
/// step clear of it, so that the menu does not run into the column that holds the button.
POINT GameMenuPosition(LPARAM point, const CQV_Button& menuButton, LONG screenWidth);

/// Asks for a number of up to `digits` digits, starting from `shown`; nothing when the user cancels.
std::optional<DWORD> EnterNumber(std::u16string title, std::u16string shown, std::size_t digits, HWND owner);

} // namespace qv::games
