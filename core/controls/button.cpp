/*
 * Draws a button from up to four state pictures and a caption, and decides whether it reacts to
 * input at all. Create and the InitButtonRes family fill the picture set; Paint then draws the
 * picture for the current look and the caption over it. Missing pictures are replaced by related
 * ones, and the same fallback decides whether focus is visible on the button itself. A caption too
 * wide for its line is moved on by the owner's calls to ScrollText, with the position kept in
 * m_scroll between paints.
 */
#include "core/controls/button.h"

#include "core/controls/control_images.h"
#include "core/graphics/mem_hdc.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "platform/graphics/drawing.h"

namespace image = qv::control_image;

namespace {

// Serves both row types, which differ only in the character type of the key. The key and the
// message are not copied; they are left to the caller.
template <typename Char>
void CopyRow(BUTTON_RES& res, const BUTTON_RES_ROW<Char>& row, bool withDisabled)
{
    CQV_Button::InitButtonRes(res, row.normal, row.focused, row.pressed);
    if (withDisabled)
        res.disabled = row.disabled;
}

// A button with only a normal and a pressed picture shows the pressed one when focused. The result
// is still empty when no picture in the chain is set.
GUI_IMAGE PictureFor(const BUTTON_RES& res, CONTROL_STATUS state)
{
    switch (state) {
    case CONTROL_FOCUSED:
        return res.focused.Or(res.pressed).Or(res.normal);
    case CONTROL_PRESSED:
        return res.pressed.Or(res.focused).Or(res.normal);
    case CONTROL_DISABLED:
        return res.disabled.Or(res.normal);
    default:
        return res.normal;
    }
}

} // namespace

bool CQV_Button::Create(HWND parent, const BUTTON_PARAM& param, const BUTTON_RES* res)
{
    if (!CreateControl("CQV_Button", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    m_style = param.style;
    if (m_style == BUTTON_STYLE_LABEL)
        DisableFocus();
    m_res = res ? *res : m_style == BUTTON_STYLE_LABEL ? BUTTON_RES{} : GetDefButtonRes();
    m_scroll = {};
    return true;
}

bool CQV_Button::SafeNewPButton(std::unique_ptr<CQV_Button>& slot, HWND parent, const BUTTON_PARAM& param,
                                const BUTTON_RES* res, UINT message)
{
    return qv::SafeNew(slot, message, parent, param, res);
}

void CQV_Button::InitButtonRes(BUTTON_RES& res, GUI_IMAGE normal, GUI_IMAGE focused, GUI_IMAGE pressed)
{
    res.normal = normal;
    res.focused = focused;
    // A missing pressed picture becomes equal to the focused one here, which CaptionColor later
    // uses to tell that pressing has no picture of its own.
    res.pressed = pressed.Or(focused);
}

void CQV_Button::InitButtonResBy_CAP(BUTTON_RES& res, const BUTTON_RES_CAP& row, bool withDisabled)
{
    CopyRow(res, row, withDisabled);
}

void CQV_Button::InitButtonResBy_WCAP(BUTTON_RES& res, const BUTTON_RES_WCAP& row, bool withDisabled)
{
    CopyRow(res, row, withDisabled);
}

BUTTON_RES CQV_Button::GetDefButtonRes()
{
    return {nullptr, image::kButton, image::kButtonFocused, image::kButtonPressed, image::kButtonDisabled};
}

void CQV_Button::SetResource(GUI_IMAGE normal, GUI_IMAGE focused, GUI_IMAGE pressed)
{
    InitButtonRes(m_res, normal, focused, pressed);
}

void CQV_Button::SetText(std::u16string_view text, bool redraw)
{
    // The scroll position belongs to the old text, so it is cleared before the base class may
    // redraw with the new one.
    m_scroll = {};
    PushControl::SetText(text, redraw);
}

void CQV_Button::SetTextImage(HMODULE module, GUI_IMAGE image, std::u16string_view characters)
{
    m_font = {module, image, std::u16string(characters)};
}

bool CQV_Button::ScrollText()
{
    if (!m_shown || m_scrollDisabled || m_scroll.state != CTL_SCROLL_TEXT::SCROLLING)
        return false;
    if (m_scroll.Advance(m_text))
        Redraw();
    // True means that the caption is still scrolling, even if this tick gave nothing to redraw.
    return true;
}

bool CQV_Button::HandleMessage(const MSG& msg)
{
    return AnswersInput() && PushControl::HandleMessage(msg);
}

bool CQV_Button::AnswersInput() const
{
    return m_style != BUTTON_STYLE_LABEL || m_message;
}

bool CQV_Button::HasDefaultLook() const
{
    // Compares by value, so a caller that passes the default pictures itself gets the default look
    // too.
    return m_res == GetDefButtonRes();
}

void CQV_Button::Paint(HDC dc, const RECT& at)
{
    PaintPicture(dc, at);
    if (!m_text.empty())
        PaintCaption(dc, at);
}

void CQV_Button::PaintPicture(HDC dc, const RECT& at)
{
    const GUI_IMAGE picture = PictureFor(m_res, Look());
    // Without a picture of its own, a disabled button is its normal picture faded into what lies beneath.
    const bool fades = Look() == CONTROL_DISABLED && !m_res.disabled && picture;
    CQV_MemHDC beneath;
    // The ground has to be copied before the picture covers it. If the copy can't be made, the
    // picture is drawn unfaded.
    if (fades && beneath.Create(at.Width(), at.Height(), "CQV_Button::PaintPicture"))
        BitBlt(beneath.GetHdc(), 0, 0, at.Width(), at.Height(), dc, at.left, at.top);
    if (!m_text.empty() || picture.bitmap || HasDefaultLook())
        qv::FillImage(dc, at, m_res.module, picture);
    else
        qv::CenterImage(dc, at, m_res.module, picture);
    if (fades && beneath.GetHdc())
        FadeInto(dc, at, beneath.Pixels());
}

void CQV_Button::FadeInto(HDC dc, const RECT& at, const qv::PixelView& beneath)
{
    if (beneath.format != qv::PixelFormat::Rgb565)
        return;
    qv::EditPixels(dc, at, [&](const qv::PixelView& piece, POINT corner) {
        if (piece.format != qv::PixelFormat::Rgb565)
            return;
        for (int y = 0; y < piece.height; ++y) {
            auto* drawn = piece.Row<WORD>(y);
            // A piece may start inside the button, while the copy starts at the button's corner,
            // so the piece's offset is added to reach the same pixel.
            const auto* under = beneath.Row<WORD>(corner.y - at.top + y) + (corner.x - at.left);
            for (int x = 0; x < piece.width; ++x) {
                // Each channel halfway between the two, so that where the picture left the ground it stays.
                constexpr WORD kAllButLowBits = 0xF7DE;
                // Equal bits plus half of the differing ones give the average without overflow.
                // The mask drops each channel's lowest bit, which the shift would push into the
                // channel below. Blue 31 over 0: the shared bits are 0, the difference 31 is
                // masked to 30, and the result is 15.
                drawn[x] = static_cast<WORD>((drawn[x] & under[x]) + (((drawn[x] ^ under[x]) & kAllButLowBits) >> 1));
            }
        }
    });
}

// True only if focus changes something on the button: its picture or the colour of its caption.
bool CQV_Button::DrawsFocusMark() const
{
    if (!IsFocusVisible() || Look() != CONTROL_FOCUSED)
        return false;
    return PictureFor(m_res, CONTROL_FOCUSED) != m_res.normal
           || (!m_text.empty() && CaptionColor(CONTROL_FOCUSED) != CaptionColor(CONTROL_NORMAL));
}

// The order of the tests sets the priority: the default look's lit colour wins even over colours
// set for this button, and those win over the label and system colours.
COLORREF CQV_Button::CaptionColor(CONTROL_STATUS look) const
{
    const auto& ui = g_pCoreUI->BTN;
    if (HasDefaultLook() && (look == CONTROL_FOCUSED || look == CONTROL_PRESSED))
        return ui.DEF_TXT_LIT_CL;
    if (m_colors)
        return (*m_colors)[look];
    if (m_style == BUTTON_STYLE_LABEL && look != CONTROL_DISABLED)
        return Core_GetSysColor(ui.DEF_TXT_LBL_CL);
    if (look == CONTROL_NORMAL)
        return ui.DEF_USE_SYS_COLOR ? Core_GetSysColor(ui.DEF_TXT_NOR_CL) : ui.DEF_TXT_NOR_CL;
    if (look == CONTROL_PRESSED && m_res.pressed && m_res.pressed != m_res.focused)
        return ui.DEF_TXT_LIT_CL;
    return qv::DefaultTextColors()[look];
}

void CQV_Button::PaintCaption(HDC dc, const RECT& at)
{
    const UINT format = m_textFormat.value_or(qv::kCenteredLine);
    const int fontSize = m_fontSize.value_or(g_pCoreUI->FONT.DEF_FONT_SIZE);
    RECT area = at;
    area.left += m_textBegin;

    // Glyphs from an image bring their own look, so colour, size and scrolling below apply only
    // when nothing was written this way.
    if (m_font.Write(dc, m_text, area, format))
        return;
    if ((format & DT_WORDBREAK) || m_text.find(u'\n') != m_text.npos) {
        CTL_DrawMultiLineText(dc, m_text, area, CaptionColor(), fontSize, format);
        return;
    }
    const UINT line = format | DT_SINGLELINE | DT_END_ELLIPSIS;
    if (m_scrollDisabled) {
        CTL_DrawText(dc, m_text, area, CaptionColor(), fontSize, line);
        return;
    }
    // CTL_ScrollText is given no colour or size; the pen supplies both through the device context
    // and must live until the call returns.
    const qv::TextPen pen(dc, CaptionColor(), fontSize);
    CTL_ScrollText(m_scroll, dc, m_text, area, line);
}
