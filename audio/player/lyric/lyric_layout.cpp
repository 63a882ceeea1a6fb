/*
 * Picks the text lines for an area of a given height by walking down from a little above the
 * focused lyric line and carving lines as it reaches them. LayOutLyricLines makes a Layout for a
 * single Run, with an offset that ClampFocusOffset has already limited. Run sends a line with text
 * to AddAbove, AddFocused or Add by where it stands to the focus. They share m_used, the text
 * lines taken so far, and the walk ends once it reaches m_room.
 */
#include "audio/player/lyric/lyric_layout.h"

#include <algorithm>

namespace {

constexpr std::size_t kMostAbove = 2;

class Layout {
public:
    Layout(std::size_t lyricLines, const CarveLyricLine& carve, std::size_t focus, std::size_t offset,
           std::size_t lineCount)
        : m_count(lyricLines), m_carve(carve), m_focus(focus), m_offset(offset), m_room(lineCount)
    {
    }

    std::vector<LyricTextLine> Run()
    {
        const bool startsAbove = m_focus >= m_offset;
        m_first = startsAbove ? m_focus - m_offset : 0;
        m_above = startsAbove;
        std::size_t visited = 0;
        // Twice the room bounds the walk when many lines are empty. Setting `visited` back to 0
        // below cannot go on for ever, as m_first drops by one each time.
        while (visited < 2 * m_room && m_used < m_room) {
            const std::size_t line = m_first + visited++;
            if (line >= m_count)
                continue;
            const std::vector<std::u16string> text = m_carve(line);
            if (text.empty()) {
                if (line == m_focus) {
                    ++m_focus;
                } else if (m_out.empty() && m_above) {
                    // An empty line above takes no room: one more earlier line comes into view.
                    if (m_first > 0) {
                        --m_first;
                        visited = 0;
                    } else {
                        m_above = false;
                    }
                }
                continue;
            }
            if (line == m_focus)
                AddFocused(text);
            else if (line > m_focus)
                Add(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(Free(), text.size())), false);
            else
                visited += AddAbove(line, text);
        }
        return std::move(m_out);
    }

private:
    std::size_t Free() const { return m_room > m_used ? m_room - m_used : 0; }

    template <typename It>
    void Add(It begin, It end, bool focused)
    {
        for (It text = begin; text != end; ++text)
            m_out.push_back({*text, focused});
        m_used += static_cast<std::size_t>(end - begin);
    }

    void AddFocused(const std::vector<std::u16string>& text)
    {
        // A line of 5 in a room of 3 clears what stood above it and shows its first 3; a line of 2
        // with one place free shows its first.
        const std::size_t shown = text.size() < m_room ? std::min(Free(), text.size()) : m_room;
        if (text.size() >= m_room)
            m_out.clear();
        for (std::size_t i = 0; i < shown; ++i)
            m_out.push_back({text[i], true});
        // The whole line counts, so that nothing after it squeezes in below a line that is cut.
        m_used = (text.size() >= m_room ? 0 : m_used) + text.size();
    }

    /// Only the end of a line above shows. Gives 1 when it showed the next line's end in its place.
    std::size_t AddAbove(std::size_t line, const std::vector<std::u16string>& text)
    {
        // Two or more lines above the focus, the line gives way to the next one if that has
        // several text lines. The 1 returned makes Run step over that next line, which would
        // otherwise show twice.
        if (m_offset == kMostAbove && line + 1 != m_focus) {
            const std::vector<std::u16string> next = m_carve(line + 1);
            if (next.size() > 1) {
                Add(next.end() - kMostAbove, next.end(), false);
                return 1;
            }
        }
        const std::size_t shown = m_offset == kMostAbove && line + 1 == m_focus && text.size() > 1 ? kMostAbove : 1;
        Add(text.end() - static_cast<std::ptrdiff_t>(shown), text.end(), false);
        return 0;
    }

    std::size_t m_count;
    // Only a reference, so the function must outlive this object.
    const CarveLyricLine& m_carve;
    std::size_t m_focus;
    std::size_t m_offset;
    std::size_t m_room;
    std::size_t m_first = 0;
    bool m_above = false;
    std::size_t m_used = 0;
    std::vector<LyricTextLine> m_out;
};

} // namespace

std::size_t ClampFocusOffset(std::size_t offset, std::size_t lineCount)
{
    // Without a line count there is no limit to apply, and `lineCount - 1` would wrap round to a
    // huge number.
    if (lineCount == 0)
        return offset;
    const std::size_t most = lineCount - 1;
    if (std::min(offset, most) >= kMostAbove)
        return kMostAbove;
    return std::min(offset, most);
}

std::vector<LyricTextLine> LayOutLyricLines(std::size_t lyricLines, const CarveLyricLine& carve, std::size_t focus,
                                            std::size_t offset, std::size_t lineCount)
{
    return Layout(lyricLines, carve, focus, offset, lineCount).Run();
}
