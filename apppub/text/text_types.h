// The records and codes with which a text display is created and reports to its owner.
#pragma once

#include "core/controls/gui_image.h"
#include "core/graphics/image.h"

#include <functional>
#include <string>

/// TXTDSP_PARAM::dwType is one kind, one encoding and any of the flags.
enum TXTDSP_TYPE : DWORD {
    TXTDSP_TYPE_FILE = 0,
    TXTDSP_TYPE_BUFF = 1,    ///< an attached text, shown from its top
    TXTDSP_TYPE_BUFF_BM = 2, ///< an attached text, positioned like a file
    TXTDSP_TYPE_EDITOR = 3,
    TXTDSP_TYPE_MASK = 0x0F,

    TXTDSP_CODE_ANSI = 0x00, ///< in the display's code page
    TXTDSP_CODE_UNICODE = 0x10,
    TXTDSP_CODE_UTF8 = 0x20,

    TXTDSP_SINGLE_LINE = 0x100,
    /// With neither of these there is a scroll bar when the text has more than one page.
    TXTDSP_SCRBAR_ALWAYS = 0x1000,
    TXTDSP_SCRBAR_NEVER = 0x2000,
};

/// Which of the pictures of TXTDSP_ADVPM is the display's own background.
enum TXTDSP_BKGND : DWORD { TXTDSP_BKGND_RES = 0, TXTDSP_BKGND_BITMAP = 4, TXTDSP_BKGND_FILE = 8 };

/// The wParam of the attached message.
enum TXTDSP_NOTIFY : UINT {
    TXTDSP_NOTIFY_UPDATED = 0,
    TXTDSP_NOTIFY_SELECTED = 1, ///< see GetReversedText
    TXTDSP_NOTIFY_TURNED = 2,   ///< by a key or a stroke
    TXTDSP_NOTIFY_DRAG_BEGAN = 3,
    TXTDSP_NOTIFY_CLOCKWISE = 4,
    TXTDSP_NOTIFY_ANTI_CLOCKWISE = 5,
    /// What the pen wrote could not be saved as the page changed. Once, until a save takes again.
    TXTDSP_NOTIFY_POSTIL_NOT_SAVED = 6,
};

/// When a press may start to drag the text.
enum TXTDSP_DRAG : BYTE { TXTDSP_DRAG_ALWAYS, TXTDSP_DRAG_LONG_TEXT, TXTDSP_DRAG_NEVER };

struct TXTDSP_PARAM {
    DWORD dwBkgndType = TXTDSP_BKGND_RES;
    /// The parent's background. The display keeps a background of its own only without this one, or
    /// when it is given a picture.
    HDC hBkgndDC = nullptr;
    DWORD dwType = TXTDSP_TYPE_FILE;
    RECT rect;
    SIZE bkgndOffset;
    /// Laid over a background of the display's own; an alpha of 255 is a plain fill.
    COLORREF crBkgnd = 0;
    BYTE byBkgndAlpha = 0;
    COLORREF crText = 0;
    BYTE byFontID = 0;
    /// The height of the page numbers' strip at the bottom, or 0; then their DT_ alignment and font size.
    int nPageInfoCY = 0;
    UINT dwPageInfoFormat = 0;
    BYTE byPageInfoFontID = 0;
};

struct TXTDSP_ADVPM {
    /// The margins of the public layout, which a display has when it is given no such record.
    static TXTDSP_ADVPM Default();

    /// Not 0 on a turned screen.
    DWORD dwOrientation = 0;
    WORD wHMargin = 0;
    WORD wScrBarGap = 0;    ///< between the text and the scroll bar
    WORD wScrBarMargin = 0; ///< between the scroll bar and the right edge
    WORD wVMargin = 0;
    HMODULE hResModule = nullptr; ///< null for the public images
    GUI_IMAGE dwBkgndRes;
    std::u16string szBkgndPic;
};

/// For the background layout of a file.
struct DECODER_PARAM {
    /// Posted now and then as the number of pages grows, and when it is final.
    UINT MsgID = 0;
    DWORD BlockSize = 0;
    DWORD MaxLineNum = 0;
};

/// A line that begins with this character is drawn by the owner.
inline constexpr char16_t TXTDSP_IMAGE_MARK = 0xFFFE;

struct IMG_TEXT_PARAM {
    HDC dc = nullptr; ///< filled in by the display, like the rectangle
    RECT rect;
    std::u16string text;
    IMAGE_TXT_PARAM font;
    UINT format = 0;
};

using DRAW_IMG_TEXT_FUNC = std::function<void(const IMG_TEXT_PARAM&)>;
