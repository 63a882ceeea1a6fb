// The handwriting pad: it lays ink over the whole window, and keeps the points of the strokes.
// It recognises nothing: whatever was written, the candidates are the same.
#pragma once

#include "core/graphics/mem_hdc.h"

#include <vector>

struct MSG;

class CQV_ImHandwriting {
public:
    /// False on a device without APP_CONFIG.SUPPORT_HANDWRITING.
    [[nodiscard]] bool Init(HWND window);
    bool IsValid() const { return m_window != 0; }

    /// Takes every move of the pen. It only looks at the pen going down and up, so that taps reach the keys.
    bool PreTranslateMessage(const MSG& msg);

    /// Whether this is the move that takes the pen far enough to leave the first ink.
    bool StartsWriting(const MSG& msg) const;
    bool IsInkShown() const { return m_inkShown; }
    /// There is ink, and none was added for longer than HANDWRITING.DRAW_END_TIMEOUT.
    bool IsWritingFinished(DWORD now) const;
    /// Puts back what the window showed before the first stroke.
    void ClearStrokes();
    /// Always the same characters at the same place, whoever asks.
    static std::u16string_view GetRecogText() { return kRecogText; }

private:
    static constexpr char16_t kRecogText[] = u"中国人民银行是丹佛受到法四大生栋覆屋沃尔欧文瓦尔";

    void BeginStroke(POINT point);
    void ContinueStroke(POINT point, DWORD time);
    void DrawInk(POINT from, POINT to) const;
    void Store(POINT point);

    HWND m_window = 0;
    CQV_MemHDC m_screenCopy;
    std::vector<POINT> m_points;
    POINT m_pen;
    bool m_penDown = false;
    bool m_inkShown = false;
    DWORD m_lastInkTime = 0;
};
