#include "core/frame/bar_text.h"

#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "platform/graphics/text.h"
#include "platform/text/unicode.h"

#include <utility>

namespace qv {
namespace {

constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER;
constexpr std::u16string_view kEllipsis = u"\u2026";

std::u16string EndThatFits(HDC dc, std::u16string_view text, int width)
{
    int excess = GetTextExtent(dc, kEllipsis).cx + GetTextExtent(dc, text).cx - width;
    while (excess > 0 && !text.empty()) {
        const std::u16string_view before = text;
        TakeCharacter(text);
        excess -= GetTextExtent(dc, before.substr(0, before.size() - text.size())).cx;
    }
    return std::u16string(kEllipsis).append(text);
}

} // namespace

BarText::BarText(QV_TXT_PARAM style, Keep keep) : m_style{Core_GetSysColor(style.color), style.fontSize}, m_keep(keep)
{
}

void BarText::Set(std::u16string_view text)
{
    m_text = text;
    m_scroll = {};
    m_hasMoved = false;
}

bool BarText::Advance()
{
    const bool moved = IsTooWide() && m_scroll.Advance(m_text);
    m_hasMoved |= moved;
    return moved;
}

void BarText::Paint(HDC dc, const RECT& rect)
{
    if (m_text.empty() || rect.IsEmpty())
        return;
    if (std::exchange(m_width, rect.Width()) != rect.Width()) {
        m_scroll = {};
        m_hasMoved = false;
    }

    const TextPen pen(dc, m_style.color, m_style.fontSize);
    if (m_hasMoved || GetTextExtent(dc, m_text).cx <= m_width) {
        CTL_ScrollText(m_scroll, dc, m_text, rect, kOneLine);
        return;
    }
    if (!IsTooWide())
        m_scroll = {.state = CTL_SCROLL_TEXT::SCROLLING, .stayCount = g_pCoreUI->COM.TXTSCROLL_STAY_COUNT};
    DrawText(dc, m_keep == Keep::End ? EndThatFits(dc, m_text, m_width) : m_text, rect, kOneLine | DT_END_ELLIPSIS);
}

} // namespace qv
