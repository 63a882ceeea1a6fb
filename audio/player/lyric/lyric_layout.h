// Which text lines of the lyrics stand in the play screen's lyric area: a few lines around the focused
// lyric line, with at most two text lines above it, so that the song's line is always in view.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct LyricTextLine {
    std::u16string text;
    bool focused = false;
};

/// The text lines of a lyric line, carved to the area's width; empty for a line without text or beyond
/// the last.
using CarveLyricLine = std::function<std::vector<std::u16string>(std::size_t line)>;

/// How many text lines stand above the focused line: never more than two, and never so many that the
/// focused line would not fit.
std::size_t ClampFocusOffset(std::size_t offset, std::size_t lineCount);

/// The text lines from the top of an area of `lineCount` text lines, with `focus` the lyric line being
/// sung and `offset` the clamped number of text lines above it.
std::vector<LyricTextLine> LayOutLyricLines(std::size_t lyricLines, const CarveLyricLine& carve, std::size_t focus,
                                            std::size_t offset, std::size_t lineCount);
