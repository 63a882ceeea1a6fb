// The play screen's arithmetic, apart from its drawing: where the picture goes, how large subtitles
// are, what an entered time may be, and the texts about a file.
#pragma once

#include "platform/engines/playback/ntdv.h"
#include "platform/kernel/clock.h"

#include <array>
#include <string>

namespace qv::video {

struct VideoWindow {
    LONG x = 0;
    LONG y = 0;
    LONG width = 0;
    LONG height = 0;

    friend bool operator==(const VideoWindow&, const VideoWindow&) = default;
};

/// Centred by the size as computed, with a width and height that the display takes: multiples of 16.
VideoWindow CentreVideoWindow(SIZE screen, SIZE picture);

/// Shrinks a picture for a television's overscan by that many percent.
SIZE ZoomForTv(SIZE picture, BYTE percent);

/// The index into FONT.CY_LIST for a divisor of the screen's 800 units.
UINT SubtitleFontIndex(WORD divisor);

struct SubtitleColor {
    BYTE red = 0;
    BYTE green = 0;
    BYTE blue = 0;
};
/// By EXT_ST_FONT_COLOR_ID.
extern const std::array<SubtitleColor, 11> s_SubtitleColorList;

/// Hours, minutes and seconds as the number editor shows them.
struct TimeFields {
    DWORD hours = 0;
    DWORD minutes = 0;
    DWORD seconds = 0;

    DWORD Milliseconds() const { return ((hours * 60 + minutes) * 60 + seconds) * kMsPerSecond; }
    friend bool operator==(const TimeFields&, const TimeFields&) = default;
};

/// Lowers an entered time, field by field, so that it never passes the greatest one.
TimeFields TimeEditCheck(TimeFields entered, DWORD greatestSeconds);

/// The lines of a pop-up menu of that many items.
int PopMenuLines(int items, int mostLines, int leastLines);

/// The file, its format, picture, duration and sound, one line each, in the user's language. Without a
/// path the name line is left out.
std::u16string FileInfoText(const NTDV_FILEINFO& info, std::u16string_view path = {});

} // namespace qv::video

/// The same for callers that have only pointers; false without a text or a record.
bool VdoPly_GetFileInfoText(std::u16string* text, const NTDV_FILEINFO* info, const std::u16string* path);
