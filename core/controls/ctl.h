// Small services for controls: state changes, stepping, text, and the focus in a list of controls.
#pragma once

#include "core/controls/ctn_control.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"

#include <concepts>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

// These four return whether they changed anything. A disabled control takes no focus, and stays
// disabled when it is hidden.
bool CTL_Focused(CONTROL_STATUS& state, bool focus);
bool CTL_Disable(CONTROL_STATUS& state, bool disable);
bool CTL_Hide(CONTROL_STATUS& state, bool& shown, bool hide);
bool CTL_HideEx(bool& shown, bool hide);

/// Moves `step` within 0 .. total - 1. It stops at the end, and only from there wraps round, unless
/// `noLoop` is set. False when it has not moved.
bool CTL_AddStep(DWORD& step, DWORD total, DWORD addend = 1, bool noLoop = false);
bool CTL_SubStep(DWORD& step, DWORD total, DWORD subtrahend = 1, bool noLoop = false);

template <std::integral T>
bool CTL_AddStep(T& step, DWORD total, DWORD addend = 1, bool noLoop = false)
{
    auto wide = static_cast<DWORD>(step);
    const bool moved = CTL_AddStep(wide, total, addend, noLoop);
    step = static_cast<T>(wide);
    return moved;
}

template <std::integral T>
bool CTL_SubStep(T& step, DWORD total, DWORD subtrahend = 1, bool noLoop = false)
{
    auto wide = static_cast<DWORD>(step);
    const bool moved = CTL_SubStep(wide, total, subtrahend, noLoop);
    step = static_cast<T>(wide);
    return moved;
}

/// Draws transparently in the shared font. `fontSize` is a size index, `format` DrawText flags.
bool CTL_DrawText(HDC dc, std::u16string_view text, const RECT& rect, COLORREF color, int fontSize, UINT format);
/// Breaks the text into lines; DT_VCENTER and DT_BOTTOM place the block as a whole.
bool CTL_DrawMultiLineText(HDC dc, std::u16string_view text, const RECT& rect, COLORREF color, int fontSize,
                           UINT format);

/// The progress of a line that scrolls because it is too wide. Assign {} when the text changes.
struct CTL_SCROLL_TEXT {
    enum State { START, SCROLLING, FITS };
    static constexpr int kAtEnd = -1;

    State state = START;
    int offset = 0;    ///< the first character shown, or kAtEnd
    int endOffset = 0; ///< the first character shown at the end
    int stayCount = 0; ///< steps to rest at either end

    /// One tick: rests, moves on by a character, or starts over. True when it needs drawing again.
    bool Advance(std::u16string_view text);
};

/// Draws the text as far as it has scrolled, in the font and colour selected into `dc`.
bool CTL_ScrollText(CTL_SCROLL_TEXT& scroll, HDC dc, std::u16string_view text, const RECT& rect, UINT format);

namespace qv {

/// DrawText flags for one line in the middle of its rectangle's height, shortened if need be.
inline constexpr UINT kLeftLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
inline constexpr UINT kCenteredLine = kLeftLine | DT_CENTER;

/// Selects the shared font, a colour and transparent text into a context for a scope.
class TextPen {
public:
    TextPen(HDC dc, COLORREF color, int fontSize);
    ~TextPen();

private:
    HDC m_dc;
    ScopedFont m_font;
    COLORREF m_oldColor;
    BackgroundMode m_oldMode;
};

/// The controls that a CTLLST_ function works on: `{&a, &b}`, or any array of controls or of
/// pointers to them. Null entries are passed over.
class ControlList : public std::vector<CQV_CtnControl*> {
public:
    ControlList(std::initializer_list<CQV_CtnControl*> controls) : vector(controls) {}

    // The constraint leaves copying and moving a list to the implicit constructors.
    template <typename Range>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
    requires(!std::same_as<std::remove_cvref_t<Range>, ControlList>) ControlList(Range&& controls)
    {
        for (auto& control : controls) {
            if constexpr (std::derived_from<std::remove_cvref_t<decltype(control)>, CQV_CtnControl>)
                push_back(&control);
            else
                push_back(control ? &*control : nullptr);
        }
    }

    int Count() const { return static_cast<int>(size()); }
};

} // namespace qv

/// Moves the focus between two indexes, of which the count means none. Returns the new one.
int CTLLST_ChangeFocus(int oldIndex, int newIndex, const qv::ControlList& controls, bool redraw = true);
/// Gives the focus to the next control that can take it; from none, to the first or the last.
bool CTLLST_MoveFocus(const qv::ControlList& controls, bool forward, bool wrap = true, bool redraw = true);
/// Finds the nearest control that can take the focus, wrapping round: forwards from `start` itself,
/// backwards from the one before it.
bool CTLLST_GetNextFocusEnabledCtl(int& index, int start, bool forward, const qv::ControlList& controls);
/// The focused control, or -1.
int CTLLST_GetFocID(const qv::ControlList& controls);
/// Offers the message until a control takes it. One that a touch has focused takes the focus from the rest.
bool CTLLST_PreTranslateMessage(const qv::ControlList& controls, MSG& msg);
