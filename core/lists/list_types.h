// The records that describe a list control and the items it asks its owner to draw.
#pragma once

#include "core/controls/gui_image.h"
#include "platform/types.h"

#include <functional>
#include <string_view>

class CQV_DDrawHDC;
class CQV_ListCtrl;

inline constexpr int LISTCTRL_MAX_PAGES = 5;

/// A list's mode is one value of each group, or-ed together.
enum LISTCTRL_MODE : DWORD {
    // What an item shows.
    LISTCTRL_ICON_LEFT = 0,
    LISTCTRL_ICON_TOP = 1,
    LISTCTRL_ICON_BOTTOM = 2,
    LISTCTRL_TEXT_ONLY = 3,
    LISTCTRL_ICON_ONLY = 4,
    LISTCTRL_KIND_MASK = 0x000F,

    LISTCTRL_CALLBACK_ON = 0,     ///< the list keeps counts and its owner draws the items
    LISTCTRL_CALLBACK_OFF = 0x10, ///< the list keeps texts and icons and draws them itself

    /// Layouts may ask for a kind of surface memory here; on this display all kinds are alike.
    LISTCTRL_MEMORY_MASK = 0xC0,

    LISTCTRL_HORIZONTAL = 0x100,
    LISTCTRL_HORIZONTAL_MASK = 0x300,

    LISTCTRL_SCRBAR_AUTO = 0, ///< while the page overflows
    LISTCTRL_SCRBAR_ALWAYS = 0x1000,
    LISTCTRL_SCRBAR_NEVER = 0x2000,
    LISTCTRL_SCRBAR_MASK = 0x3000,
};

enum LISTCTRL_DRAG_FLAG : BYTE {
    LISTCTRL_DRAG_ALWAYS = 0,
    LISTCTRL_DRAG_ON_OVERFLOW = 1,
    LISTCTRL_DRAG_NEVER = 2, ///< a press focuses at once
};

/// Where an item or row image goes in the height of its item.
enum LISTCTRL_PLACEMENT {
    LISTCTRL_PLACE_STRETCHED = 0,
    LISTCTRL_PLACE_TOP = 1,
    LISTCTRL_PLACE_CENTER = 2,
    LISTCTRL_PLACE_BOTTOM = 3,
};

struct LISTCTRL_PARAM {
    GUI_RES_TYPE ResType = GUI_RES_BITMAP;
    HDC hBkgndDC = nullptr; ///< the window's background, or null
    SIZE BkgndOffset{};     ///< of the window within hBkgndDC
    int ItemCY = 0;         ///< 0 takes the skin's
    DWORD Mode = 0;         ///< LISTCTRL_MODE
    RECT Rect{};            ///< in the parent window
};

struct LISTCTRL_MARGINS {
    int Left = 0;
    int Right = 0; ///< without a scroll bar
    int ScrBarGap = 0;
    int ScrBarRight = 0;
    int Top = 0; ///< the items scroll under the top and bottom margins
    int Bottom = 0;
};

struct LISTCTRL_ADVPM {
    LISTCTRL_MARGINS Margins{};
    int ContentXMargin = 0; ///< on both sides, inside an item
    int IconYMargin = 0;    ///< of icons above or below their text
    int IconXMargin = 0;
    int TextXMargin = 0;
    int ItemWidth = 0;         ///< of a horizontal list
    bool MarginsGiven = false; ///< else Margins are the skin's
    bool ImagesGiven = false;  ///< else, without hModule and SelItemImage, the item images are the skin's
    HMODULE hModule = nullptr;
    GUI_IMAGE BkgndImage{};
    GUI_IMAGE TopMarginImage{};    ///< only with resource ids
    GUI_IMAGE BottomMarginImage{}; ///< only with resource ids
    GUI_IMAGE NorItemImage{};      ///< the item and row images are drawn only when they are bitmaps
    GUI_IMAGE SelItemImage{};
    GUI_IMAGE RowImage{}; ///< one for each line, in place of NorItemImage
    LISTCTRL_PLACEMENT Placement = LISTCTRL_PLACE_STRETCHED;
};

/// The grid of a vertical list.
struct LISTCTRL_MULTI_COL {
    int Columns = 1;
    int LineHeight = 0; ///< 0 takes the item height
    SIZE IconSize{};    ///< 0 takes that of the single column
    bool NoNormalImage = false;
    const BitmapData* pSelImage = nullptr; ///< null takes the list's
};

enum LISTCTRL_PART : BYTE {
    LISTCTRL_PART_ICON = 0,
    LISTCTRL_PART_TEXT = 1,
};

/// One part of one item, for the owner to draw.
struct LISTCTRL_ITEM {
    CQV_ListCtrl* pList = nullptr;
    LISTCTRL_PART Part = LISTCTRL_PART_ICON;
    int Page = 0;
    int Index = 0;
    RECT Rect{};     ///< in the surface that comes with it
    UINT Format = 0; ///< for DrawText; the item's font and colour are already selected
    bool Focused = false;

    /// Draws a text the way the list does: it scrolls on the focused item if it is too wide.
    bool DrawText(HDC dc, std::u16string_view text, const RECT& rect) const;
    bool DrawText(HDC dc, std::u16string_view text) const { return DrawText(dc, text, Rect); }
};

/// Returns whether it drew. While the list scrolls on by itself, this is called from the list's thread.
using LISTCTRL_DRAW_FUNC = std::function<bool(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)>;
