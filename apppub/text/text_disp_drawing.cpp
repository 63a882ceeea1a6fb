// Drawing a text display's pages.
#include "apppub/text/text_disp_impl.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_param.h"
#include "platform/text/format.h"

namespace {

// Composes whole pages in an off-screen buffer and copies them to the window or to a given
// context. UpdateToHDC takes the mutex, has Compose lay out and draw the page at `top`, and then
// copies the result. DrawPage takes the top as a parameter, so the same steps also render
// neighbouring pages into other buffers. The scroll bar and the page number can be refreshed
// alone: their strip gets its background back, is drawn again and is then presented. While a page
// curls, these partial updates stay off the screen.
constexpr UINT kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

} // namespace

RECT CQV_TextDisp::Impl::LineArea() const
{
    return RECT::At(0, advanced.wVMargin + verticalOffset, Bounds().right, metrics.PageHeight());
}

RECT CQV_TextDisp::Impl::PageInfoStrip() const
{
    const RECT bounds = Bounds();
    return {0, bounds.bottom - param.nPageInfoCY, scrollBar ? scrollBar->GetLeft() : bounds.right, bounds.bottom};
}

RECT CQV_TextDisp::Impl::LineRect(int line, int atTop) const
{
    const int y = LineArea().top + line * metrics.lineHeight - atTop;
    return {advanced.wHMargin, y, textRight, y + metrics.lineHeight};
}

// A blank that did not fit on the line before would make the left edge ragged. An editor shows every character.
std::u16string CQV_TextDisp::Impl::ShownText(DWORD line) const
{
    std::u16string text = LineText(line);
    if (text.starts_with(u' ') && !IsEditor() && !IsSingleLine()) {
        // One blank goes, and only where the character before it is no line end; a blank that
        // opens a paragraph stays as its indent. At the start of the text, or when the read fails,
        // the line is left as it is.
        const DWORD start = decoder.GetAbsAddr(line);
        const auto before = start > source.Begin() ? source.Read(start - 1, start) : std::nullopt;
        if (before && !before->characters.empty() && !qv::text::IsLineEnd(before->characters[0]))
            text.erase(0, 1);
    }
    return text;
}

bool CQV_TextDisp::Impl::IsHeading(DWORD line) const
{
    const DWORD start = decoder.GetAbsAddr(line);
    // A line ends where the next one begins. A line with no characters is never a heading.
    const DWORD end = decoder.GetAbsAddr(line + 1);
    return markedHeadings && end > start && qv::text::IsHeadingLine(headings, start, end);
}

void CQV_TextDisp::Impl::PaintBackground(HDC dc, const RECT& area) const
{
    const qv::ScopedClip clip(dc, area);
    // The picture is copied from its origin and the clip limits what changes, so a refreshed strip
    // matches the background around it.
    if (background.IsValid())
        BitBlt(dc, 0, 0, background.GetWidth(), background.GetHeight(), background.GetHdc(), 0, 0);
    else
        owner.PaintBackground(dc, Bounds());
}

void CQV_TextDisp::Impl::DrawPage(HDC dc, int atTop)
{
    // The order decides what covers what: the background wipes the old page, and the pen strokes
    // come last so that they lie over the text. Without text, only the background is drawn.
    PaintBackground(dc, Bounds());
    if (!HasText())
        return;
    DispText(dc, atTop);
    DrawPageInfo(dc, metrics.GetFirstShownLineID(atTop));
    DrawScrollBar(dc, atTop);
    DrawTemp(dc, atTop);
}

void CQV_TextDisp::Impl::DispText(HDC dc, int atTop)
{
    const qv::Selection selected(dc, face);
    SetTextColor(dc, param.crText);
    if (IsSingleLine()) {
        // The clip is set before the shift, so the text that moves out on the left is cut off at
        // the column's edge.
        RECT rect = LineRect(0, 0);
        const qv::ScopedClip clip(dc, rect);
        rect.left -= singleLineShift;
        DrawText(dc, LineText(0), rect, kLineFormat);
        return;
    }

    const qv::ScopedClip clip(dc, LineArea());
    const int lines = static_cast<int>(decoder.GetTotalLineNum());
    for (int line = std::max(atTop, 0) / metrics.lineHeight; line < lines; ++line) {
        const RECT rect = LineRect(line, atTop);
        if (rect.top >= LineArea().bottom)
            break;
        const std::u16string text = ShownText(line);
        if (!text.starts_with(TXTDSP_IMAGE_MARK)) {
            const bool heading = IsHeading(static_cast<DWORD>(line));
            // The title face is selected for this line alone; without one, headings use the text's
            // face.
            const qv::Selection title(dc, (heading && headingFace.Get() ? headingFace : face).Get());
            DrawText(dc, text, rect, kLineFormat | DT_NOCLIP);
        } else if (drawImageText) {
            // A line that starts with the image mark goes to the registered callback with its
            // rectangle; without a callback it stays empty.
            imageText.dc = dc;
            imageText.rect = rect;
            drawImageText(imageText);
        }
    }
}

void CQV_TextDisp::Impl::DrawPageInfo(HDC dc, DWORD line) const
{
    if (!owner.NeedDrawPageInfo())
        return;
    const PageModel pages = Pages();
    const qv::ScopedFont pageFont(dc, CQV_GdiObj::CreateHFONT(param.byPageInfoFontID));
    SetTextColor(dc, param.crText);
    DrawText(dc,
             qv::Format(u"%s%d,  %s%d", Core_GetPubText("PUBLIC", "CURPAGE"), pages.PageOf(line),
                        Core_GetPubText("PUBLIC", "TOTALPAGE"), pages.PageCount()),
             PageInfoStrip(), param.dwPageInfoFormat | kLineFormat);
}

void CQV_TextDisp::Impl::DrawScrollBar(HDC dc, int atTop)
{
    if (!scrollBar)
        return;
    // Everything is set anew at each drawing, since the total grows as more text is laid out. The
    // step stays at `atTop`, so RenderNeighbour puts it back afterwards.
    scrollBar->SetMinThumbLength(minThumbLength);
    scrollBar->SetTotalStep(Pages().GetOverflowedCY());
    scrollBar->SetCurStep(atTop);
    scrollBar->PaintOver(dc, {});
}

void CQV_TextDisp::Impl::Compose()
{
    // Layout comes before drawing, as DrawPage shows only lines that exist. Resuming the decoder
    // at the end is what limits PauseDecoder to the next drawing.
    LayOutFor(0);
    DrawPage(backBuffer.GetHdc(), top);
    isDrawn = true;
    decoder.Resume();
}

void CQV_TextDisp::Impl::Present(const RECT& area, HDC dc) const
{
    // `area` is in the display's own coordinates and is moved by the display's position for the
    // target, while the back buffer is read without that offset.
    const RECT to = area.Offset(owner.m_rect.TopLeft());
    BitBlt(qv::OutputDc(owner.m_parent, owner.m_lender, dc), to.left, to.top, to.Width(), to.Height(),
           backBuffer.GetHdc(), area.left, area.top);
}

bool CQV_TextDisp::UpdateToHDC(HDC dc, int x, int y)
{
    if (!IsValid())
        return false;
    // A hidden display puts plain background into the buffer, which wipes its text from the
    // window. The cursor is placed only when drawing to the window itself, after the copy.
    const Impl::Lock lock(m->mutex);
    if (m_shown)
        m->Compose();
    else
        PaintBackground(m->backBuffer.GetHdc(), m->Bounds());
    if (dc)
        return BitBlt(dc, x, y, m_rect.Width(), m_rect.Height(), m->backBuffer.GetHdc(), 0, 0);

    m->Present(m->Bounds());
    if (m->IsEditor() && m_shown)
        m->PlaceCursor();
    return true;
}

void CQV_TextDisp::Paint(HDC dc, const RECT& at)
{
    UpdateToHDC(dc, at.left, at.top);
}

bool CQV_TextDisp::Update(HDC dc, bool check)
{
    return Update(dc, check, false);
}

bool CQV_TextDisp::Update(HDC dc, bool check, bool post)
{
    const bool drawn =
        check && m_selfUpdateDisabled ? Control::Update(dc, true) : UpdateToHDC(dc, m_rect.left, m_rect.top);
    // Every update restarts the wait that NeedAutoScroll measures.
    ResetLastUpdateTick();
    if (post)
        m->Post(TXTDSP_NOTIFY_UPDATED);
    return drawn;
}

void CQV_TextDisp::UpdateScrollbar(HDC dc)
{
    const Impl::Lock lock(m->mutex);
    m->LayOutFor(0);
    // During a curl the back buffer is one of the pages being folded and the window shows the
    // curl's frame, so a strip copied now would land on top of it.
    if (!m->scrollBar || !m_shown || m->touch == Impl::Touch::Curling)
        return;
    const RECT bar = m->scrollBar->GetRect();
    m->PaintBackground(m->backBuffer.GetHdc(), bar);
    m->DrawScrollBar(m->backBuffer.GetHdc(), m->top);
    m->Present(bar, dc);
}

bool CQV_TextDisp::NeedDrawPageInfo() const
{
    return m->param.nPageInfoCY > 0;
}

void CQV_TextDisp::UpdatePageInfo(HDC dc, DWORD line)
{
    if (!m->HasText() || !m_shown || !NeedDrawPageInfo() || m->touch == Impl::Touch::Curling)
        return;
    const Impl::Lock lock(m->mutex);
    const RECT strip = m->PageInfoStrip();
    m->PaintBackground(m->backBuffer.GetHdc(), strip);
    m->DrawPageInfo(m->backBuffer.GetHdc(), line);
    m->Present(strip, dc);
}
