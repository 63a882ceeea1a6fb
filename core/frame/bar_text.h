// A line of text in one of the frame's bars. One that is too wide has an ellipsis until it begins to scroll.
#pragma once

#include "core/controls/ctl.h"
#include "core/ini/layout_types.h"

#include <string>

namespace qv {

class BarText {
public:
    enum class Keep { Beginning, End };

    BarText() = default;
    /// Starts in the user's text colour, if there is one.
    explicit BarText(QV_TXT_PARAM style, Keep keep = Keep::Beginning);

    void Set(std::u16string_view text);
    void SetColor(COLORREF color) { m_style.color = color; }
    bool IsEmpty() const { return m_text.empty(); }

    /// Known once the text has been drawn.
    bool IsTooWide() const { return m_scroll.state == CTL_SCROLL_TEXT::SCROLLING; }
    /// One tick of the scrolling. True when the text needs drawing again.
    bool Advance();

    void Paint(HDC dc, const RECT& rect);

private:
    std::u16string m_text;
    QV_TXT_PARAM m_style;
    Keep m_keep = Keep::Beginning;
    CTL_SCROLL_TEXT m_scroll;
    bool m_hasMoved = false;
    int m_width = 0;
};

} // namespace qv
