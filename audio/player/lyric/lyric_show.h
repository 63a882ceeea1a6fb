// The lyric lines of the play screen: finds the lyric file of the playing track, and draws the lines
// around the one being sung into an area of the screen, the sung line in its own colour.
#pragma once

#include "apppub/text/font.h"
#include "audio/lib/lyric.h"
#include "core/graphics/mem_hdc.h"
#include "platform/graphics/scoped.h"

#include <optional>

/// The lyric colours by colour id, as the menus name them, in the skin's shade where it gives one.
COLORREF LyricColor(int colorId);

struct LYRIC_SHOW_LOOK {
    int fontSize = 0;
    /// Text lines above the sung one; clamped and written back once the area is known.
    WORD* focusOffset = nullptr;
    int normalColorId = 5;
    int focusColorId = 8;
    /// Milliseconds that every line comes earlier.
    LONG timeOffset = 0;
};

class CQV_LyricShow {
public:
    static constexpr std::size_t kMostLines = 20;
    /// The subfolder of a song's folder where its lyrics may lie as well.
    static constexpr std::u16string_view kLyricFolder = u"lyric\\";

    CQV_LyricShow();

    void SetRect(const RECT& rect) { m_Rect = rect; }
    const RECT& GetRect() const { return m_Rect; }
    void SetLook(const LYRIC_SHOW_LOOK& look) { m_look = look; }

    /// Beside the song first, then in its lyric folder.
    bool Load(std::u16string_view songPath);
    void UnLoad();
    bool IsValid() const { return m_Lyric.IsValid(); }
    CQV_Lyric& GetLyric() { return m_Lyric; }
    std::size_t GetCurLine() const { return m_nCurLine; }

    /// Follows the play time: forwards only, unless `force`, which searches from the start.
    bool Update(HDC dc, HDC bkgnd, DWORD timeMs, bool force);
    bool Draw(HDC dc, HDC bkgnd);
    void FreeTempMemory();

private:
    [[nodiscard]] bool CreateTempHDC();
    void Restore(HDC dc, HDC bkgnd) const;

    RECT m_Rect{};
    CQV_Lyric m_Lyric;
    std::size_t m_nCurLine = 0;
    std::size_t m_nLineNum = 0;
    int m_nTextHeight = 0;
    int m_charHeight = 0;
    CQV_MemHDC m_TempHDC;
    CQV_Font m_Font;
    std::optional<qv::ScopedFont> m_hFont;
    LYRIC_SHOW_LOOK m_look;
};
