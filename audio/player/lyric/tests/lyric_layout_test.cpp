#include "audio/player/lyric/lyric_layout.h"

#include <gmock/gmock.h>

using testing::ElementsAreArray;

namespace {

/// Lyric line i has parts[i] text lines, named "i.j".
CarveLyricLine Lines(const std::vector<int>& parts)
{
    return [parts](std::size_t line) {
        std::vector<std::u16string> text;
        if (line < parts.size())
            for (int j = 0; j < parts[line]; ++j)
                text.push_back(std::u16string(1, char16_t(u'0' + line)) + u"." + char16_t(u'0' + j));
        return text;
    };
}

/// The layout as "text" entries, the focused ones marked with a star.
std::vector<std::u16string> Shown(const std::vector<int>& parts, std::size_t focus, std::size_t offset,
                                  std::size_t room)
{
    std::vector<std::u16string> shown;
    for (const LyricTextLine& line : LayOutLyricLines(parts.size(), Lines(parts), focus, offset, room))
        shown.push_back(line.focused ? u"*" + line.text : line.text);
    return shown;
}

TEST(LyricLayout, TheFocusedLineStandsBelowTheEndsOfTheLinesBefore)
{
    struct Row {
        std::vector<int> parts;
        std::size_t focus, offset, room;
        std::vector<std::u16string> shown;
    };
    const Row rows[] = {
        // Two single lines above: the focus is the third text line.
        {{1, 1, 1, 1, 1}, 2, 2, 4, {u"0.0", u"1.0", u"*2.0", u"3.0"}},
        // The first line focused has nothing above it.
        {{1, 1, 1}, 0, 2, 3, {u"*0.0", u"1.0", u"2.0"}},
        // A focused line taller than the area is shown from its top, alone.
        {{1, 5, 1}, 1, 1, 3, {u"*1.0", u"*1.1", u"*1.2"}},
        // A long line above shows its last two text lines when it is the one just above.
        {{1, 3, 1, 1}, 2, 2, 4, {u"1.1", u"1.2", u"*2.0", u"3.0"}},
        // Or it stands in for the line before it.
        {{1, 2, 1}, 2, 2, 4, {u"1.0", u"1.1", u"*2.0"}},
        // An empty focused line hands the focus on.
        {{1, 0, 1, 1}, 1, 1, 3, {u"0.0", u"*2.0", u"3.0"}},
        // An empty line above brings an earlier line into view.
        {{1, 1, 0, 1, 1}, 3, 1, 3, {u"1.0", u"*3.0", u"4.0"}},
        // Lines after the focus fill what room is left, cut at its bottom.
        {{1, 1, 3}, 0, 0, 3, {u"*0.0", u"1.0", u"2.0"}},
    };
    for (const Row& row : rows)
        EXPECT_THAT(Shown(row.parts, row.focus, row.offset, row.room), ElementsAreArray(row.shown))
            << "focus " << row.focus;
}

TEST(LyricLayout, AtMostTwoLinesStandAboveTheFocus)
{
    EXPECT_EQ(ClampFocusOffset(5, 3), 2u);
    EXPECT_EQ(ClampFocusOffset(5, 2), 1u);
    EXPECT_EQ(ClampFocusOffset(1, 5), 1u);
    EXPECT_EQ(ClampFocusOffset(0, 1), 0u);
}

} // namespace
