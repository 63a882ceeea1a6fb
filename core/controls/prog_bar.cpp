/*
 * Lays out and paints a bar with its title and text, leaving the geometry of track and thumb to
 * the slider base. Create divides the control into title and bar and passes the bar to
 * SetUpSlider. Paint draws the title, then the slider, then the text, so the text lies over the
 * thumb.
 */
#include "core/controls/prog_bar.h"

#include "core/controls/ctl.h"
#include "core/state/core_ui.h"
#include "platform/graphics/scoped.h"

#include <algorithm>

bool CQV_ProgBar::Create(HWND parent, const PRGBAR_PARAM& param, const PRGBAR_ADVPM* advanced)
{
    if (!CreateControl("CQV_ProgBar", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    const auto& ui = g_pCoreUI->PRGBAR;
    m_style = param.style;
    m_thumbOnly = m_style & PRGBAR_THUMB_ONLY;
    m_total = m_step = 0;

    RECT bar = RECT::Of(m_rect.Size());
    m_titleRect = bar;
    if (m_style & PRGBAR_VERTICAL) {
        const int titleHeight = param.barBegin == 0 && (m_style & PRGBAR_TITLED) ? ui.TITLE_CY : param.barBegin;
        // One line becomes both the bar's bottom and the title's top: with a height of 100 and a
        // title of 20, the bar gets 0 to 80 and the title 80 to 100.
        m_titleRect.top = bar.bottom -= titleHeight;
    } else {
        m_titleRect.left = ui.TITLE_TXT_MARGIN[kBeforeTitle];
        m_titleRect.right = param.barBegin - ui.TITLE_TXT_MARGIN[kAfterTitle];
        bar.left = param.barBegin;
        if (m_style & PRGBAR_TITLED)
            bar.right -= ui.TITLE_TXT_MARGIN[kAfterTitle];
    }
    SetUpSlider(bar, m_style & PRGBAR_VERTICAL, m_style & PRGBAR_BUTTONS, advanced ? *advanced : PRGBAR_ADVPM{});
    return true;
}

bool CQV_ProgBar::SafeNewPPrgBar(std::unique_ptr<CQV_ProgBar>& slot, HWND parent, const PRGBAR_PARAM& param,
                                 const PRGBAR_ADVPM* advanced, UINT message)
{
    return qv::SafeNew(slot, message, parent, param, advanced);
}

void CQV_ProgBar::SetResource(HMODULE module, GUI_IMAGE track, GUI_IMAGE thumb)
{
    m_look.module = module;
    m_look.track = track;
    m_look.thumb = thumb;
    // A focused picture from an earlier look would not match the new thumb; without one, the
    // slider draws the plain thumb when lit.
    m_look.thumbFocused = {};
}

void CQV_ProgBar::SetTotalStep(DWORD total)
{
    m_total = total;
    // A smaller total pulls the step down: step 8 becomes 5 when the total drops to 5.
    m_step = std::min(m_step, total);
}

bool CQV_ProgBar::SetCurStep(DWORD step)
{
    if (step > m_total)
        return false;
    m_step = step;
    return true;
}

void CQV_ProgBar::Paint(HDC dc, const RECT& at)
{
    // The shift from the control's own place to where it is drawn now.
    const POINT origin = at.TopLeft() - m_rect.TopLeft();
    const bool isVertical = m_style & PRGBAR_VERTICAL;
    const int defaultSize = isVertical ? g_pCoreUI->PRGBAR.SMALL_TXT_FSIZE : g_pCoreUI->FONT.DEF_FONT_SIZE;
    const int fontSize = m_fontSize.value_or(defaultSize);

    if ((m_style & PRGBAR_TITLED) && !isVertical)
        PaintFocusPlate(dc, at);
    if (!m_titleRect.IsEmpty()) {
        CTL_DrawText(dc, m_title, m_titleRect.Offset(at.TopLeft()), TextColor(), fontSize,
                     isVertical ? qv::kCenteredLine : qv::kLeftLine);
    }
    PaintSlider(dc, at);

    if (m_text.empty())
        return;
    RECT line = m_rect;
    line.left += m_textBegin;
    // Wiping moves no text: the clip merely starts at the thumb's right edge, so what lies left of
    // it goes undrawn.
    const qv::ScopedClip clip(dc,
                              m_textWiped ? RECT{GetThumbRect().right + origin.x, at.top, at.right, at.bottom} : at);
    CTL_DrawText(dc, m_text, line.Offset(origin), TextColor(), fontSize,
                 m_textBegin ? qv::kLeftLine : qv::kCenteredLine);
}
