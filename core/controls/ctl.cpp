/*
 * Changes states, moves step counters and draws text for controls, working on values that the
 * caller owns and passes in. The state and step functions report whether anything changed, so a
 * caller can redraw just then. Scrolling text is split in two: CTL_ScrollText measures while it
 * draws and decides whether the line scrolls and where it ends, while CTL_SCROLL_TEXT::Advance
 * counts the rests and moves the offset on a tick. A new text must therefore be drawn once before
 * Advance has any effect on it.
 */
#include "core/controls/ctl.h"

#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/graphics/gdi.h"

#include <algorithm>
#include <utility>

bool CTL_Focused(CONTROL_STATUS& state, bool focus)
{
    if (state == CONTROL_DISABLED)
        return false;
    const CONTROL_STATUS wanted = focus ? CONTROL_FOCUSED : CONTROL_NORMAL;
    // A pressed control that is given the focus becomes merely focused, and that counts as a
    // change.
    return std::exchange(state, wanted) != wanted;
}

bool CTL_Disable(CONTROL_STATUS& state, bool disable)
{
    // Enabling a control that is focused or pressed stops here, so it keeps its state. One that
    // was disabled comes back normal, without the focus it may have had.
    if (disable == (state == CONTROL_DISABLED))
        return false;
    state = disable ? CONTROL_DISABLED : CONTROL_NORMAL;
    return true;
}

bool CTL_Hide(CONTROL_STATUS& state, bool& shown, bool hide)
{
    if (!CTL_HideEx(shown, hide))
        return false;
    if (hide)
        CTL_Focused(state, false);
    return true;
}

bool CTL_HideEx(bool& shown, bool hide)
{
    // The old value of `shown` equals `hide` exactly when something changes: shown and to be
    // hidden, or hidden and to be shown.
    return std::exchange(shown, !hide) == hide;
}

bool CTL_AddStep(DWORD& step, DWORD total, DWORD addend, bool noLoop)
{
    if (total < 2) {
        qv::Log("CTL_AddStep::dwTotalStep(%d) is invalid!\r\n", total);
        return false;
    }
    const DWORD last = total - 1;
    if (step >= last && noLoop)
        return false;
    // The addend is cut to the distance left, which also keeps the sum from overflowing. With a
    // total of 10, adding 5 to step 8 gives 9, and the next call wraps to 0.
    step = step < last ? step + std::min(addend, last - step) : 0;
    return true;
}

bool CTL_SubStep(DWORD& step, DWORD total, DWORD subtrahend, bool noLoop)
{
    if (total < 2) {
        qv::Log("CTL_SubStep::dwTotalStep(%d) is invalid!\r\n", total);
        return false;
    }
    if (step == 0 && noLoop)
        return false;
    // Cutting the subtrahend to `step` keeps the unsigned value from running below zero: 2 less 5
    // gives 0, and the next call wraps to total - 1.
    step = step > 0 ? step - std::min(subtrahend, step) : total - 1;
    return true;
}

qv::TextPen::TextPen(HDC dc, COLORREF color, int fontSize)
    : m_dc(dc), m_font(dc, CQV_GdiObj::CreateHFONT(fontSize)), m_oldColor(SetTextColor(dc, color)),
      m_oldMode(SetBkMode(dc, TRANSPARENT))
{
}

qv::TextPen::~TextPen()
{
    SetBkMode(m_dc, m_oldMode);
    SetTextColor(m_dc, m_oldColor);
}

bool CTL_DrawText(HDC dc, std::u16string_view text, const RECT& rect, COLORREF color, int fontSize, UINT format)
{
    if (!dc) {
        qv::Log("CTL_DrawText::Wrong parameter!\r\n");
        return false;
    }
    const qv::TextPen pen(dc, color, fontSize);
    DrawText(dc, text, rect, format);
    return true;
}

bool CTL_DrawMultiLineText(HDC dc, std::u16string_view text, const RECT& rect, COLORREF color, int fontSize,
                           UINT format)
{
    return CTL_DrawText(dc, text, rect, color, fontSize, (format & ~DT_SINGLELINE) | DT_WORDBREAK);
}

bool CTL_SCROLL_TEXT::Advance(std::u16string_view text)
{
    if (state != SCROLLING)
        return false;
    // The rest is counted down first, so a stayCount of 3 holds the text still for three ticks and
    // the fourth one moves it.
    if (stayCount > 0) {
        --stayCount;
        return false;
    }
    if (offset == kAtEnd) {
        offset = 0;
        stayCount = g_pCoreUI->COM.TXTSCROLL_STAY_COUNT;
        return true;
    }
    // Characters beyond the first 65536 take two UTF-16 units. If the next offset would land on
    // the second unit, both are skipped, so that drawing does not begin with half a character.
    const auto isSecondOfPair = [&](int at) { return at < std::ssize(text) && (text[at] & 0xFC00) == 0xDC00; };
    offset += isSecondOfPair(offset + 1) ? 2 : 1;
    return true;
}

bool CTL_ScrollText(CTL_SCROLL_TEXT& scroll, HDC dc, std::u16string_view text, const RECT& rect, UINT format)
{
    if (!dc) {
        qv::Log("CTL_ScrollText::Wrong parameter!\r\n");
        return false;
    }
    const auto fits = [&](std::u16string_view part) { return GetTextExtent(dc, part).cx <= rect.Width(); };
    const int stayCount = g_pCoreUI->COM.TXTSCROLL_STAY_COUNT;
    // The width is measured in the font selected into `dc`, once for a new text. Assigning the
    // whole struct also sets the offset back to 0.
    if (scroll.state == CTL_SCROLL_TEXT::START)
        scroll = {.state = fits(text) ? CTL_SCROLL_TEXT::FITS : CTL_SCROLL_TEXT::SCROLLING, .stayCount = stayCount};

    if (scroll.state == CTL_SCROLL_TEXT::SCROLLING) {
        const bool atEnd = scroll.offset == CTL_SCROLL_TEXT::kAtEnd;
        text.remove_prefix(std::min<std::size_t>(atEnd ? scroll.endOffset : scroll.offset, text.size()));
        // The first offset from which the rest fits is the end. It moves to endOffset, kAtEnd
        // takes its place, and the rest begins; later drawings use endOffset until Advance starts
        // over.
        if (!atEnd && fits(text)) {
            scroll.endOffset = std::exchange(scroll.offset, CTL_SCROLL_TEXT::kAtEnd);
            scroll.stayCount = stayCount;
        }
        // The remaining text must begin at the left edge, or centring would shift it as it gets
        // shorter.
        format &= ~(DT_CENTER | DT_RIGHT);
    }
    DrawText(dc, text, rect, format);
    return true;
}
