// What the console tells of the picture shown: the state of the slide show, the picture's size, its
// place in the folder and its name, and the zoom bar that shows and sets how close the view is.
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/pub.h"
#include "core/controls/ctl.h"
#include "core/state/core_ui.h"
#include "pictures/display/pic_zoom.h"
#include "pictures/images.h"
#include "pictures/messages.h"
#include "pictures/texts.h"
#include "pictures/viewer/pic_browser_dlg.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
#include "platform/text/format.h"
#include "skeleton/console.h"
#include "skeleton/main_dialog.h"

#include <algorithm>

using namespace qv::pictures;

namespace {

/// The height of the zoom bar's track.
constexpr LONG kZoomTrackHeight = 6;
/// The least room before the zoom bar for its name and value.
constexpr LONG kZoomTitleWidth = 128;

} // namespace

std::u16string qv::pictures::ZoomTitle(std::u16string_view name, int step)
{
    return qv::Format(u"%s %d%%", name, ZoomPercent(step));
}

LONG qv::pictures::ZoomTitleRoom(HDC dc, std::u16string_view name)
{
    // The percentages differ in width digit by digit, so every step is measured.
    const qv::TextPen pen(dc, 0, g_pCoreUI->FONT.DEF_FONT_SIZE);
    LONG widest = 0;
    for (int step = 0; step <= CQV_PicOsdBrowserDlg::kZoomLastStep; ++step)
        widest = std::max(widest, GetTextExtent(dc, ZoomTitle(name, step)).cx);
    const auto& margins = g_pCoreUI->PRGBAR.TITLE_TXT_MARGIN;
    return std::max<LONG>(kZoomTitleWidth, widest + margins[kBeforeTitle] + margins[kAfterTitle]);
}

void CQV_PicOsdBrowserDlg::InitStateIcon()
{
    const auto& ui = g_PicBrwUI.PICBRW;
    if (ui.STATE_ICON_RECT.IsEmpty())
        return;
    const ICON_RES images = ICON_RES::Of(g_hAppResDLL, ui.STATE_ICON_SIZE, IDB_PIC_PLAY);
    if (!m_stateIcon.Create(m_hWnd,
                            {.rect = ui.STATE_ICON_RECT.ToRect(),
                             .style = ui.STATE_ICON_FLAG[qv::StateIconLayout::kTextStyle],
                             .marginX = ui.STATE_ICON_FLAG[qv::StateIconLayout::kMargin]},
                            &images))
        return;
    m_stateIcon.DisableFocus();
    qv::SetTextStyle(m_stateIcon,
                     {CQV_Pub::GetSysColor(ui.STATE_ICON_TXT_PARAM.color), ui.STATE_ICON_TXT_PARAM.fontSize});
    LendConsole(m_stateIcon);
}

void CQV_PicOsdBrowserDlg::InitTextButtons()
{
    const auto& ui = g_PicBrwUI.PICBRW;
    struct Label {
        CQV_Button& button;
        const QV_RECT& rect;
        QV_TXT_PARAM text;
        /// On a plate of its own, or straight on the console.
        bool plated;
    };
    const Label labels[] = {
        {m_picSizeBtn, ui.PIC_SIZE_RECT, ui.PIC_SIZE_TXT_PARAM, true},
        {m_fileIdBtn, ui.FILE_ID_RECT, ui.FILE_ID_TXT_PARAM, true},
        {m_fileNameBtn, ui.FILE_NAME_RECT, ui.FILE_NAME_TXT_PARAM, false},
    };
    for (const Label& label : labels) {
        if (label.rect.IsEmpty())
            continue;
        BUTTON_RES images{.module = g_hAppResDLL};
        if (label.plated)
            CQV_Button::InitButtonRes(images, IDB_PIC_TEXT_BKGND, IDB_PIC_TEXT_BKGND, IDB_PIC_TEXT_BKGND);
        if (!label.button.Create(m_hWnd, {.rect = label.rect.ToRect()}, &images))
            continue;
        label.button.DisableFocus();
        label.button.DisableTxtScroll();
        qv::SetTextStyle(label.button, {CQV_Pub::GetSysColor(label.text.color), label.text.fontSize});
        m_container.AddControl(&label.button);
    }
    // The name begins at the left, where the row begins.
    if (m_fileNameBtn.IsValid())
        m_fileNameBtn.SetTextFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

bool CQV_PicOsdBrowserDlg::InitZoomBar()
{
    const auto& ui = g_PicBrwUI.CONSOLE;
    if (ui.ZOOM_BKGND_RECT.IsEmpty())
        return true;
    // Without both zoom buttons on the console, the bar brings its own.
    const bool ownButtons = !m_buttons[PICVIEW_BTN_ZOOM_IN] || !m_buttons[PICVIEW_BTN_ZOOM_OUT];
    const LONG buttons = ownButtons ? 2 * ui.ZOOM_BTN_SIZE.cx : 0;
    const LONG titleRoom = qv::pictures::ZoomTitleRoom(qv::WindowDC(m_hWnd), BrowserText("PICBRW", "ZOOM"));
    const PRGBAR_ADVPM look{
        .module = g_hAppResDLL,
        .track = IDB_PIC_ZOOM_TRACK,
        .thumb = IDB_PIC_ZOOM_THUMB,
        .thumbFocused = IDB_PIC_ZOOM_THUMB,
        .lessButton = IDB_PIC_ZOOM_OUT,
        .lessButtonPressed = IDB_PIC_ZOOM_OUT + 1,
        .moreButton = IDB_PIC_ZOOM_IN,
        .moreButtonPressed = IDB_PIC_ZOOM_IN + 1,
        .trackSize = {ui.ZOOM_BKGND_RECT.cx - titleRoom - buttons, kZoomTrackHeight},
        .thumbSize = ui.ZOOM_BAR_SIZE,
        .margin = ui.ZOOM_BAR_MARGIN,
        .buttonSize = ui.ZOOM_BTN_SIZE,
    };
    if (!m_zoomBar.Create(m_hWnd,
                          {.rect = ui.ZOOM_BKGND_RECT.ToRect(),
                           .style = ownButtons ? PRGBAR_BUTTONS : 0U,
                           .barBegin = static_cast<int>(titleRoom)},
                          &look))
        return false;
    m_zoomBar.AttachMessage(WM_PICVIEW_ZOOM_BAR);
    m_zoomBar.SetTotalStep(kZoomLastStep);
    m_zoomBar.DisableFocus();
    SetZoomBarStep(0);
    return m_container.AddControl(&m_zoomBar);
}

void CQV_PicOsdBrowserDlg::SetZoomBarStep(int step)
{
    // The bar says what it is and how large the picture is shown, against its size fitted to the screen.
    m_zoomBar.SetCurStep(static_cast<DWORD>(step));
    m_zoomBar.SetTitle(qv::pictures::ZoomTitle(BrowserText("PICBRW", "ZOOM"), step));
}

void CQV_PicOsdBrowserDlg::ShowZoom(int step)
{
    if (!m_bShowSuccess || m_PicOsdDisp.FrameCount() > 1)
        return;
    m_zoomStep = std::clamp(step, 0, kZoomLastStep);
    m_PicOsdDisp.ShowZoomedPic(m_zoomStep);
    // A drag has moved the thumb already, but not the value beside it.
    if (m_zoomBar.IsValid()) {
        SetZoomBarStep(m_zoomStep);
        if (m_consoleOSD.IsShown())
            DrawConsole();
    }
}

void CQV_PicOsdBrowserDlg::UpdateStateIcon()
{
    if (!m_stateIcon.IsValid())
        return;
    const int focused = m_container.IsValid() ? m_container.GetFocusedID() : CQV_Container::kNoFocus;
    const CQV_Button* music = m_buttons[PICVIEW_BTN_ADOPLY].get();
    if (ConsoleTakesKeys() && music && focused != CQV_Container::kNoFocus && m_container.GetControl(focused) == music) {
        const bool playing = g_AppSharedData.BKPLAY_STATE == APP_SHARED_DATA::kPlaying;
        m_stateIcon.SetNormalRes(playing ? IDB_PIC_MUSIC_PLAY : IDB_PIC_MUSIC_PAUSE);
        m_stateIcon.SetText(PublicText("MEDIA_STATE", playing ? "BK_PLAY_PLAYING" : "BK_PLAY_PAUSED"));
    } else {
        const bool playing = m_playState == PICVIEW_PLAYING;
        m_stateIcon.SetNormalRes(playing ? IDB_PIC_PLAY : IDB_PIC_STOPPED);
        m_stateIcon.SetText(BrowserText("PICBRW", playing ? "SLIDE_PLAYING" : "SLIDE_STOPPED"));
    }
    m_stateIcon.Hide(false);
    if (m_consoleOSD.IsShown())
        DrawConsole();
}

void CQV_PicOsdBrowserDlg::UpdateFileInfo()
{
    const int folders = m_pFileManage->GetFolderCount(), files = m_pFileManage->GetFileCount();
    const std::u16string name = files > 0 ? m_pFileManage->GetFileNameByID(static_cast<int>(m_current)) : u"";
    m_Window.SetIconBarText(name);
    if (m_fileNameBtn.IsValid())
        m_fileNameBtn.SetText(name);

    // A new picture is seen whole first.
    if (m_zoomBar.IsValid()) {
        m_zoomBar.SetTotalStep(kZoomLastStep);
        SetZoomBarStep(0);
    }

    const std::u16string number =
        files > 0 ? qv::Format(u"%d / %d", static_cast<int>(m_current) - folders + 1, files) : u"0 / 0";
    if (m_fileIdBtn.IsValid())
        m_fileIdBtn.SetText(number);
    if (g_pCoreUI->WINDOW.ICONBAR_FILEID_TXT_CX != 0)
        m_Window.SetIconBarInfoText(number);

    const SIZE full = m_PicOsdDisp.FullSize();
    if (m_picSizeBtn.IsValid())
        m_picSizeBtn.SetText(m_bShowSuccess ? qv::Format(u"%d x %d", full.cx, full.cy) : u"");
    // What neither the console nor the icon bar shows is still to be read somewhere.
    if (!m_fileIdBtn.IsValid() && g_pCoreUI->WINDOW.ICONBAR_FILEID_TXT_CX == 0)
        m_Window.SetTitleText(number);
    UpdateFileButtons();
    // Drawn also while hidden, so that the console shows what is true as soon as it comes up.
    DrawConsole();
}
