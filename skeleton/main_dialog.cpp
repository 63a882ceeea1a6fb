/*
 * Turns the layout's coordinates into window coordinates, and gives a main dialog its title, its
 * background panel and its exit key. ReadHead has to run before ReadRect and ReadPos, which add
 * the top left corner of the CLIENT_RECT it works out. The dialog draws its panel over the
 * desktop's picture in that same rectangle.
 */
#include "skeleton/main_dialog.h"

#include "core/graphics/image.h"
#include "core/util/worker.h"

void PROGRAM_UI::ReadHead(const qv::IniSection& section)
{
    section.Read("BKGND_MARGIN", BKGND_MARGIN);
    section.Read("DLG_BKGND_STYLE", DLG_BKGND_STYLE);
    CLIENT_RECT = g_PubUI.LCD.RECT;
    CLIENT_RECT.top = qv::ContentTop(qv::StandardFrameType());
    // A negative inflation moves each side inwards: with a margin of 10, 5, a rectangle from 0, 40
    // to 800, 480 becomes 10, 45 to 790, 475.
    CLIENT_RECT = CLIENT_RECT.Inflated(-BKGND_MARGIN.cx, -BKGND_MARGIN.cy);
}

RECT PROGRAM_UI::ReadRect(const qv::IniSection& section, std::string_view key) const
{
    QV_RECT rect;
    section.Read(key, rect);
    return rect.ToRect().Offset(CLIENT_RECT.TopLeft());
}

POINT PROGRAM_UI::ReadPos(const qv::IniSection& section, std::string_view key) const
{
    QV_POS position;
    section.Read(key, position);
    return position + CLIENT_RECT.TopLeft();
}

namespace qv {

void WaitForDesktopAnimation()
{
    PUB_WaitForStopAnimation(g_AppSharedData.DSKTP_SELECT_ANI, "Wait DsktpSelectAni");
}

bool MainDialog::OnInitDialog()
{
    if (!Screen::OnInitDialog())
        return false;
    m_Window.SetTitleText(Text("APP_NAME"));
    WaitForDesktopAnimation();
    return true;
}

void MainDialog::DrawBackground()
{
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    DrawPanel(m_look.layout.CLIENT_RECT, m_look.layout.DLG_BKGND_STYLE, m_look.bitmap);
}

void MainDialog::DrawPanel(const RECT& rect, UINT style, std::u16string_view bitmap)
{
    constexpr UINT kBackgroundImage = 4001;
    if (style == DLG_BKGND_APP_IMAGE)
        CQV_Image::LoadImageFromRes(m_bkgndDC.GetHdc(), kBackgroundImage, rect, g_hAppResDLL);
    else if (style == DLG_BKGND_TOOLBOX)
        m_bkgndDC.FillAlphaBitmap(g_PubAlphaBmp[PUB_ABMP_TOOLBOX_BKGND], rect);
    else
        CQV_Pub::DialogDrawAppABMP(m_bkgndDC, rect, bitmap, style, !CQV_Pub::CurUiIsDefultUI());
}

bool MainDialog::Route(MSG& msg)
{
    if (Screen::Route(msg))
        return true;
    // The base class has had the message first, so a key that it handled does not close the
    // program.
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC)
        PostClose();
    return false;
}

} // namespace qv
