// Turning a text display's pages with the curl.
#include "apppub/pub/pub.h"
#include "apppub/text/page_curl.h"
#include "apppub/text/text_disp_impl.h"
#include "platform/kernel/clock.h"

namespace {

constexpr DWORD kFramesPerSecond = 60;

} // namespace

bool CQV_TextDisp::Impl::RenderNeighbour(CQV_DDrawHDC& page, int direction)
{
    if (!pageEffect || !HasText())
        return false;
    const Lock lock(mutex);
    if (!page.Create(owner.m_parent, Bounds().right, Bounds().bottom, "temp create"))
        return pageEffect = false;
    const int distance = direction * metrics.PageHeight();
    LayOutFor(distance);
    DrawPage(page.GetHdc(), Pages().CheckTextTop(top + distance));
    if (scrollBar)
        scrollBar->SetCurStep(top);
    return true;
}

bool CQV_TextDisp::BkgndDispNextPage()
{
    return m->RenderNeighbour(m->nextPage, 1);
}

bool CQV_TextDisp::BkgndPrePage()
{
    // Looking ahead is not worth waiting for everything before a bookmark.
    const DWORD firstKnown = m->decoder.GetFirstLine();
    return (firstKnown == 0 || GetCurLineID() >= firstKnown + m->metrics.linesPerPage)
           && m->RenderNeighbour(m->previousPage, -1);
}

void CQV_TextDisp::RefreshPreNextPage()
{
    BkgndPrePage();
    BkgndDispNextPage();
}

// The neighbours get their numbers when a curl begins, so only a curl under way has pages to bring up to date.
void CQV_TextDisp::RefreshPreNextPageInfo()
{
    if (m->touch == Impl::Touch::Curling)
        m->BeginCurl(m->curlsForward);
}

bool CQV_TextDisp::Impl::BeginCurl(bool forward)
{
    curlsForward = forward;
    if (!RenderNeighbour(forward ? nextPage : previousPage, forward ? 1 : -1))
        return false;
    Compose();
    return pageEffect = curlFrame.Create(owner.m_parent, Bounds().right, Bounds().bottom, "temp create");
}

// Going back, it is the previous page that is folded, over the one that is shown.
bool CQV_TextDisp::Impl::HandlePageEffect(POINT corner)
{
    return PicFold(curlFrame, curlsForward ? backBuffer : previousPage, curlsForward ? nextPage : backBuffer, corner)
           && curlFrame.Show(owner.GetLeft(), owner.GetTop(), curlFrame.GetWidth(), curlFrame.GetHeight());
}

bool CQV_TextDisp::Impl::PageTurnOver(std::optional<POINT> from, bool unfold)
{
    const auto path = qv::text::CurlPath(Bounds().Size(), from, unfold, g_PubUI.TEXT_DISP.PE_PAGE_EFFECT_STEP);
    const DWORD start = GetTickCount();
    for (DWORD frame = 0; frame < path.size(); ++frame) {
        const DWORD due = frame * qv::kMsPerSecond / kFramesPerSecond;
        if (const DWORD elapsed = GetTickCount() - start; elapsed < due)
            Sleep(due - elapsed);
        if (!HandlePageEffect(path[frame]))
            return false;
    }
    return true;
}
