// What the reader remembers between runs, in [APP_SETTING] of EBookSet.ini.
#pragma once

#include "core/graphics/gdi_obj.h"

#include <string>
#include <vector>

/// The colours of text, paper and pen: the base tones of the system's named colours.
inline constexpr struct {
    COLORREF operator[](DWORD id) const { return CQV_GdiObj::GetColor(static_cast<int>(id)); }
} EBOOK_COLOR_TABLE;

struct EBOOK_SETTING {
    static constexpr std::u16string_view kFileName = u"EBookSet.ini";
    static constexpr DWORD kScrollByLine = 1;

    DWORD ROTATE_MODE = 0;
    DWORD FONT_SIZE_ID = 0;
    DWORD FONT_COLOR_ID = 0;
    DWORD BKGND_PIC_ID = 0;
    DWORD BKGND_COLOR_ID = 0;
    DWORD BKGND_TRANS = 0;
    DWORD SCROLL_TYPE = 0;
    DWORD SCROLL_TIME = 0;
    bool SLIDE_TURN_PAGE = false;
    bool TURN_PAGE_ANI = false;
    /// A language (the encoding of its code page), then the system's language, then the entries of
    /// EBKDSP.CODE_PAGE_LIST; beyond those the system's language again.
    DWORD LANGUAGE_ID = 0;
    std::u16string LAST_LIST_DIR;
    std::u16string LAST_PLAY_PATH;
    bool POSTIL_SHOW = false;
    bool penMode = false; ///< not stored
    DWORD PEN_MAX_SIZE = 0;
    DWORD PEN_SIZE_ID = 0;
    DWORD PEN_COLOR_ID = 0;

    // What the ids stand for.
    BYTE FontSize() const;
    COLORREF FontColor() const { return EBOOK_COLOR_TABLE[FONT_COLOR_ID]; }
    COLORREF BkgndColor() const { return EBOOK_COLOR_TABLE[BKGND_COLOR_ID]; }
    BYTE BkgndAlpha() const;
    std::u16string BkgndPicPath() const;
    /// Milliseconds between automatic moves; 0 is off.
    DWORD ScrollInterval() const;
    /// Of plain text that is not Unicode.
    UINT CodePage() const;

    /// Whether text and paper look the same.
    bool LooksLike(const EBOOK_SETTING& other) const;
};

inline EBOOK_SETTING g_EBookSet;

/// Reads the user's file, or with `defaults` the factory's. Every id is in range afterwards.
void EBook_LoadAppSetting(EBOOK_SETTING& settings, bool defaults = false);
/// Forgets the paths that lie on the system volume.
bool EBook_SaveAppSetting(EBOOK_SETTING& settings);

namespace qv::ebook {

/// Makes it the last book, and has the desktop told at the end.
void RememberBook(std::u16string_view path);

} // namespace qv::ebook
