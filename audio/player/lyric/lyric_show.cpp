/*
 * Loads the lyrics that belong to a song and paints them without flicker. Update turns the play
 * time into a current line and calls Draw when that line moves on or when forced. Draw composes
 * background and text in a memory surface, with LayOutLyricLines choosing the text lines, and
 * copies the result to the screen in one go. The surface, font and line measures are made at the
 * first Draw and again after FreeTempMemory.
 */
#include "audio/player/lyric/lyric_show.h"

#include "apppub/pub/pub.h"
#include "apppub/pub/pub_setting.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/lyric/lyric_layout.h"
#include "core/graphics/gdi_obj.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/text.h"

#include <array>

namespace {

// COLORREF holds red in its low byte, so 0x0000FF is red and 0xFF0000 is blue. The index is the
// colour id that is stored in the settings, so the order must stay.
constexpr std::array<COLORREF, 11> kLyricColors = {0x000000, 0x0000FF, 0x00FFFF, 0xFF0000, 0x00FF00, 0xFFFFFF,
                                                   0x808080, 0x3F7FBF, 0x00A5FF, 0x9C00FF, 0x800080};
constexpr int kWhite = 5;

// The dot is searched in the name alone, so a dot in a folder does no harm: `\My.Music\a.b.mp3`
// gives `\My.Music\a.b.lrc`. A subfolder must bring its own closing backslash.
std::u16string LyricPath(std::u16string_view song, std::u16string_view subfolder)
{
    const std::size_t slash = song.find_last_of(u'\\');
    const std::size_t nameStart = slash == std::u16string_view::npos ? 0 : slash + 1;
    std::u16string_view name = song.substr(nameStart);
    if (const std::size_t dot = name.find_last_of(u'.'); dot != std::u16string_view::npos)
        name = name.substr(0, dot);
    std::u16string path(song.substr(0, nameStart));
    path += subfolder;
    path += name;
    path += u".lrc";
    return path;
}

} // namespace

COLORREF LyricColor(int colorId)
{
    if (colorId < 0 || static_cast<std::size_t>(colorId) >= kLyricColors.size())
        colorId = kWhite;
    return g_AdoPlyUI.LYRIC.SHADE_CL[colorId].value_or(kLyricColors[colorId]);
}

CQV_LyricShow::CQV_LyricShow()
{
    m_Lyric.SetCodePage(static_cast<WORD>(CQV_Pub::GetLangCodePage(g_PubSetting.LANGUAGE_ID)));
}

bool CQV_LyricShow::Load(std::u16string_view songPath)
{
    m_nCurLine = 0;
    if (songPath.empty())
        return false;
    // The time offset is handed over while loading, so a look with a new offset must be set before
    // Load.
    if (m_Lyric.Load(LyricPath(songPath, {}), m_look.timeOffset) && m_Lyric.IsValid())
        return true;
    return m_Lyric.Load(LyricPath(songPath, kLyricFolder), m_look.timeOffset) && m_Lyric.IsValid();
}

void CQV_LyricShow::UnLoad()
{
    m_nCurLine = 0;
    m_Lyric.UnLoad();
}

bool CQV_LyricShow::Update(HDC dc, HDC bkgnd, DWORD timeMs, bool force)
{
    if (!dc)
        return false;
    if (!force) {
        if (!IsValid())
            return false;
        const int line = m_Lyric.GetItemIDByTime(timeMs, static_cast<DWORD>(m_nCurLine));
        // Compared as signed numbers, so that a negative result counts as "no later line" instead
        // of a huge index. Nothing is drawn while the line stays the same.
        if (line <= static_cast<int>(m_nCurLine))
            return false;
        m_nCurLine = static_cast<std::size_t>(line);
    } else if (IsValid()) {
        const int line = m_Lyric.GetItemIDByTime(timeMs);
        m_nCurLine = line > 0 ? static_cast<std::size_t>(line) : 0;
    } else {
        // A forced update without lyrics wipes the lines of the track before.
        Restore(dc, bkgnd);
        return false;
    }
    return Draw(dc, bkgnd);
}

bool CQV_LyricShow::CreateTempHDC()
{
    const SIZE size = m_Rect.Size();
    if (!m_TempHDC.Create(size.cx, size.cy, "CQV_LyricShow::CreateTempHDC: m_TempHDC"))
        return false;
    const HDC dc = m_TempHDC.GetHdc();
    m_hFont.emplace(dc, CQV_GdiObj::CreateHFONT(m_look.fontSize));
    SetBkMode(dc, TRANSPARENT);
    m_Font.SetHDC(dc);
    m_charHeight = m_Font.GetCharHeight();
    if (m_charHeight > 0) {
        // Whole lines only: an area 100 high with characters 24 high holds 4 lines, and
        // m_nTextHeight becomes 96.
        m_nLineNum = std::min<std::size_t>(static_cast<std::size_t>(size.cy / m_charHeight), kMostLines);
        m_nTextHeight = m_charHeight * static_cast<int>(m_nLineNum);
    }
    if (m_nLineNum != 0 && m_look.focusOffset)
        *m_look.focusOffset = static_cast<WORD>(ClampFocusOffset(*m_look.focusOffset, m_nLineNum));
    return true;
}

void CQV_LyricShow::Restore(HDC dc, HDC bkgnd) const
{
    const SIZE size = m_Rect.Size();
    BitBlt(dc, m_Rect.left, m_Rect.top, size.cx, size.cy, bkgnd, m_Rect.left, m_Rect.top);
}

bool CQV_LyricShow::Draw(HDC dc, HDC bkgnd)
{
    // Area size and font size are read only while the surface is built, so a change of either
    // shows after FreeTempMemory. The colours are looked up at each Draw.
    if (!m_TempHDC.IsValid() && !CreateTempHDC())
        return false;
    const SIZE size = m_Rect.Size();
    const HDC temp = m_TempHDC.GetHdc();
    // Text is drawn transparently, so a fresh background must first cover the lines of the last
    // Draw.
    BitBlt(temp, 0, 0, size.cx, size.cy, bkgnd, m_Rect.left, m_Rect.top);
    if (IsValid() && m_nLineNum != 0) {
        const auto carve = [this, width = size.cx](std::size_t index) {
            std::vector<std::u16string> lines;
            LineLyric line;
            if (m_Lyric.GetItemByID(static_cast<DWORD>(index), line))
                for (std::u16string_view part : m_Font.CarveToMultiLines(line.text, width, kMostLines))
                    lines.emplace_back(part);
            return lines;
        };
        const std::size_t offset = m_look.focusOffset ? *m_look.focusOffset : 0;
        const auto lines = LayOutLyricLines(m_Lyric.GetTotalNum(), carve, m_nCurLine, offset, m_nLineNum);
        int y = 0;
        for (const LyricTextLine& line : lines) {
            SetTextColor(temp, LyricColor(line.focused ? m_look.focusColorId : m_look.normalColorId));
            DrawText(temp, line.text, RECT{0, y, size.cx, y + m_charHeight}, DT_SINGLELINE);
            y += m_charHeight;
        }
    }
    BitBlt(dc, m_Rect.left, m_Rect.top, size.cx, std::max(m_nTextHeight, 0), temp, 0, 0);
    return true;
}

void CQV_LyricShow::FreeTempMemory()
{
    // The font was set up on the memory surface, so it is released while that surface still
    // exists.
    m_hFont.reset();
    m_TempHDC.Destroy();
}
