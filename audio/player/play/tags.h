// The play screen's song panel: the four tag lines, whose values scroll where they are too wide while their
// captions stay, and the cover, the song's own picture or the default cover's animation.
#pragma once

#include "core/util/countdown.h"
#include "platform/types.h"

#include <string>

class CQV_AudioPlayerDlg;

namespace qv::play {

/// The period of the screen's animation timer, which moves the tag lines and the default cover on.
inline constexpr DWORD kAnimationTickMs = 100;

/// The tag lines move on every `scrollMs`, at the animation tick that reaches it; 0 keeps them still.
qv::Countdown TagScrollTimer(DWORD scrollMs);
/// The default cover shows its next frame at the animation tick that reaches its delay; a delay of 0 (or
/// one shorter than a tick) shows the next frame at every tick.
qv::Countdown CoverFrameTimer(DWORD delayMs);

class Tags {
public:
    explicit Tags(CQV_AudioPlayerDlg& screen) : m_screen(screen) {}

    /// The default cover's frames; again after the screen freed them.
    void InitCover();
    /// The current song's tags and the picture extracted from it.
    void Load();
    void DrawTags(HDC dc);
    void DrawCover(HDC dc);
    /// Each line too wide for its place moves on by a character.
    void Scroll();
    /// The default cover's next frame, when its time has come.
    void Animate();

private:
    struct Line {
        std::u16string caption; ///< With its colon and blank; empty where the skin shows none.
        std::u16string value;
    };
    Line LineOf(std::size_t line) const;
    RECT RectOf(std::size_t line) const;
    /// From the line's scroll position on; whatever does not fit ends with an ellipsis, never in half a letter.
    void DrawLine(HDC dc, std::size_t line, const RECT& at) const;
    /// How far the line scrolls: the first character of its value from which the rest fits.
    std::size_t ScrollRange(HDC dc, std::size_t line) const;
    void DrawCover(HDC dc, const RECT& area);

    CQV_AudioPlayerDlg& m_screen;
};

} // namespace qv::play
