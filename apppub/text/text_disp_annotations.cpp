// Writing on a text display's pages with the pen.
#include "apppub/pub/pub.h"
#include "apppub/text/text_disp_impl.h"
#include "platform/window/message.h"

namespace {

// Takes pen strokes from touch messages, keeps them by page and draws them over the text.
// HandlePen collects the points and draws each new piece into the back buffer, and SavePointList
// hands the finished stroke to the store under the key from KeyAt, which DrawTemp uses again to
// find a page's strokes. Points are display coordinates, so strokes fit only a page that starts at
// the top; AlignToPage sees to that when annotations are shown. Leaving pen mode saves, and the
// store is saved under the display's mutex.
void DrawStroke(HDC dc, const tagQV_POSTILSTROKE& stroke)
{
    const qv::ScopedPen pen(dc, CreatePen(PS_SOLID, std::max<int>(stroke.width, 1), stroke.color));
    Polyline(dc, stroke.points);
}

} // namespace

bool CQV_TextDisp::Impl::CanAnnotate() const
{
    return g_AppConfig.SUPPORT_EBOOK_POSTIL && IsFile();
}

// Font and orientation belong to the key because both change which text a page holds. `atTop` is a
// parameter so that a neighbouring page can be drawn with its own strokes.
qv::text::PageKey CQV_TextDisp::Impl::KeyAt(int atTop) const
{
    return {owner.GetPageID(metrics.GetFirstShownLineID(atTop)), param.byFontID, advanced.dwOrientation};
}

void CQV_TextDisp::Impl::DrawTemp(HDC dc, int atTop) const
{
    if (!showAnnotations)
        return;
    for (const auto& stored : annotations.Read(KeyAt(atTop)))
        DrawStroke(dc, stored);
}

bool CQV_TextDisp::Impl::HandlePen(UINT message, POINT point)
{
    const RECT area{0, 2 * advanced.wVMargin, Bounds().right, PageInfoStrip().top};
    if (message == WM_LBUTTONDOWN) {
        if (!area.Contains(point) || !annotations.IsOpen())
            return false;
        touch = Touch::Writing;
        stroke.points = {point};
    } else if (message == WM_MOUSEMOVE && area.Contains(point)) {
        // Only the newest piece is drawn, over what the back buffer already holds. Points outside
        // the area are skipped, so a stroke that leaves and comes back is joined by a straight
        // line.
        DrawStroke(backBuffer.GetHdc(), {{stroke.points.back(), point}, stroke.width, stroke.color});
        Present(area);
        stroke.points.push_back(point);
    } else if (message == WM_LBUTTONUP) {
        SavePointList();
    }
    return true;
}

void CQV_TextDisp::Impl::SavePointList()
{
    // A touch that never moved has a single point and is dropped, so a tap leaves no mark.
    if (stroke.points.size() > 1)
        annotations.Add(KeyAt(top), stroke);
    owner.CancelTouch();
}

void CQV_TextDisp::Impl::AlignToPage()
{
    top = Pages().CheckTextTop(metrics.GetFirstShownLineID(top) / metrics.linesPerPage * metrics.PageHeight());
}

void CQV_TextDisp::SetPenParam(UINT width, COLORREF color)
{
    m->stroke.width = width;
    m->stroke.color = color;
}

bool CQV_TextDisp::GetPostilState() const
{
    return m->penMode;
}

void CQV_TextDisp::SetPostilState(bool penMode)
{
    if (!m->CanAnnotate())
        return;
    if (penMode) {
        m->penMode = true;
        SetPostilShow(true);
        return;
    }
    StopAutoDraging();
    m->LeavePenMode();
    if (m->isDrawn)
        m->UpdateDisp();
}

void CQV_TextDisp::Impl::LeavePenMode()
{
    // What was written is saved while the pen still holds it.
    SavePostilOnTheWay();
    penMode = false;
}

void CQV_TextDisp::Impl::SavePostilOnTheWay()
{
    // SavePostil locks the same mutex again while it is held here, so the mutex has to be
    // recursive.
    const Lock lock(mutex);
    // What could not be saved is kept for the next try, and the owner is told only of the first failure.
    if (owner.SavePostil() || !annotations.HasUnsaved() || toldNotSaved)
        return;
    toldNotSaved = true;
    Post(TXTDSP_NOTIFY_POSTIL_NOT_SAVED);
}

void CQV_TextDisp::SetPostilShow(bool show)
{
    if (!m->CanAnnotate())
        return;
    StopAutoDraging();
    m->showAnnotations = show;
    if (!show)
        m->LeavePenMode();
    // A book that has just been opened is neither positioned nor on the screen.
    if (!m->isDrawn)
        return;
    if (show)
        m->AlignToPage();
    m->UpdateDisp();
}

bool CQV_TextDisp::SavePostil()
{
    const Impl::Lock lock(m->mutex);
    // False means either that nothing was new or that saving failed; HasUnsavedPostil tells the
    // two apart. Once nothing is left unsaved, the next failure is reported to the owner again.
    const bool saved = m->annotations.HasUnsaved() && m->annotations.Save();
    if (!m->annotations.HasUnsaved())
        m->toldNotSaved = false;
    return saved;
}

bool CQV_TextDisp::HasUnsavedPostil() const
{
    const Impl::Lock lock(m->mutex);
    return m->annotations.HasUnsaved();
}

bool CQV_TextDisp::DelCurPostil()
{
    StopAutoDraging();
    // Hidden strokes cannot be erased page by page, whereas DelAllPostil works whether they are
    // shown or not.
    if (!m->annotations.IsOpen() || !m->showAnnotations)
        return false;
    const bool erased = m->annotations.Erase(m->KeyAt(m->top));
    m->UpdateDisp();
    return erased;
}

bool CQV_TextDisp::DelAllPostil()
{
    StopAutoDraging();
    if (!m->annotations.IsOpen())
        return false;
    const bool erased = m->annotations.EraseAll();
    m->UpdateDisp();
    return erased;
}
