#include "apppub/savers/scrn_sv_bubble_dlg.h"

#include "apppub/pub/screen/skin_bitmap.h"
#include "core/graphics/image.h"
#include "core/util/log.h"

namespace {

constexpr std::u16string_view kTitle = u"CQV_ScrnSvBubbleDlg";
constexpr WORD kSlideId = 309;
constexpr WORD kMostBubbles = 8;

} // namespace

int CQV_ScrnSvBubbleDlg::ScreenSaver(HWND owner)
{
    return qv::ActivateIfOpen(kTitle) ? kAlreadyOpen : CQV_ScrnSvBubbleDlg(owner).DoModal();
}

CQV_ScrnSvBubbleDlg::CQV_ScrnSvBubbleDlg(HWND owner) : SaverDialog("CQV_ScrnSvBubbleDlg", kTitle, kSlideId, owner) {}

void CQV_ScrnSvBubbleDlg::DrawBackground()
{
    CaptureScreen();
    m_background.DrawMask(RGB(0, 0, 0), g_PubUI.SCRNSV_BUBBLE.MASK_TRAN_VALUE);
}

void CQV_ScrnSvBubbleDlg::InitContent()
{
    if (qv::Succeeded(InitScrnSvBubble(), "CQV_ScrnSvBubbleDlg::OnInitDialog: InitScrnSvBubble return FALSE!\r\n"))
        StartAnimation(g_PubUI.SCRNSV_BUBBLE.TIME_OUT);
}

bool CQV_ScrnSvBubbleDlg::InitScrnSvBubble()
{
    const auto& ui = g_PubUI.SCRNSV_BUBBLE;
    if (ui.BUBBLE_NUM == 0) {
        qv::Log("CQV_ScrnSvBubbleDlg::InitScrnSvBubble: BUBBLE_NUM is invalid!\r\n");
        return false;
    }
    if (!qv::LoadSkinBitmap(m_strip, u"ScrnSaver_Bubble_List"))
        return false;

    m_bubbleSize = m_strip.Data().Bounds().Size();
    m_bubbleSize.cx /= ui.BUBBLE_NUM;
    const SIZE screen{m_background.GetWidth(), m_background.GetHeight()};
    const POINT limit{screen.cx - m_bubbleSize.cx, screen.cy - m_bubbleSize.cy};
    while (m_bubbles.size() < std::min(ui.BUBBLE_NUM, kMostBubbles)) {
        m_bubbles.emplace_back(qv::Drifter::RandomStart(limit, screen, ui.STEP_LEN), limit, ui.STEP_LEN,
                               qv::Drifter::kBubble);
    }
    return true;
}

void CQV_ScrnSvBubbleDlg::DrawContent(HDC dc)
{
    RECT picture = RECT::Of(m_bubbleSize);
    for (const qv::Drifter& bubble : m_bubbles) {
        CQV_Image::DrawAlphaBitmap(dc, m_strip.Data(), RECT::At(bubble.Position(), m_bubbleSize), &picture);
        picture = picture.Offset(m_bubbleSize.cx, 0);
    }
}

void CQV_ScrnSvBubbleDlg::NextFrame()
{
    for (qv::Drifter& bubble : m_bubbles)
        bubble.Step();
    Refresh(GetClientRect());
}
