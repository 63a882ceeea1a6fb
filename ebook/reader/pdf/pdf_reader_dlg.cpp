#include "ebook/reader/pdf/pdf_reader_dlg.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/text/font.h"
#include "core/frame/images.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/ebook_setting.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/texts.h"
#include "platform/graphics/scoped.h"

using namespace qv::ebook;

namespace {

constexpr DWORD kWatchdogSeconds = 40;
constexpr COLORREF kBlack = 0;
constexpr BYTE kOpaque = 255;
/// Of the layout's page number sizes, the one for a number on one line.
constexpr std::size_t kOneLineFont = 0;

/// How far up from the page's foot the console's buttons reach.
WORD ButtonsHeight(bool turned)
{
    const auto& console = turned ? g_EBookUI.CONSOLE_V : g_EBookUI.CONSOLE;
    if (console.CONSOLE_RECT.IsEmpty())
        return 0;
    return static_cast<WORD>(
        std::max(0, console.OSD_BOT_MARGIN + console.OSD_SIZE.cy - static_cast<int>(console.CONSOLE_RECT.y)));
}

} // namespace

CQV_PdfReaderDlg::CQV_PdfReaderDlg(const CQV_FileManage& files, int index, HWND parent)
    : Dialog({.name = "CQV_PdfReaderDlg",
              .title = u"CQV_PdfReaderDlg",
              .slideId = IDD_PDF_READER,
              .filterFlags = PRETRANS_PASS_PUB_DLG,
              .yieldsToMusic = true},
             parent),
      m_path(files.GetFullPathByID(index)),
      m_savedRotateMode(std::exchange(g_EBookSet.ROTATE_MODE, g_EBookUI.EBKDSP.ROTATE_MODE[kRotateOrientation])),
      m_turned(IsTurned(g_EBookSet.ROTATE_MODE))
{
    for (const auto& [message, step] : {std::pair{WM_EBK_PREV_PAGE, -1}, {WM_EBK_NEXT_PAGE, 1}})
        On(message, [this, step = step](WPARAM code, LPARAM keepsInput) { OnPageCommand(step, code, keepsInput); });
    for (const auto& [message, step] : {std::pair{WM_EBK_ZOOM_OUT, -1}, {WM_EBK_ZOOM_IN, 1}}) {
        On(message, [this, step = step](WPARAM code) {
            if (code == CTL_NOTIFY_CLICK || code == CTL_NOTIFY_LONG_PRESS)
                m_PicDisp.ChgZoomStepVal(step);
        });
    }
    OnClick(WM_EBK_GOTO, [this] { m_popUps.ShowNumberEntry(); });
    On(WM_EBK_GOTO_CLOSED, [this] { m_popUps.Dismiss(); });
    OnClick(WM_EBK_GOTO_NUMBER, [this] {
        HideConsole();
        GoToPage(m_popUps.EnteredNumber() - 1);
    });
    On(WM_EBK_REDRAW, [this] {
        HideConsole();
        ShowFirstPage();
        DrawPageInfo();
    });
    On(WM_EBK_PICDISP_NOTIFY, &CQV_PdfReaderDlg::OnPicDispNotify);
    OnClick(WM_PUB_BKGND_PLAY_TOGGLE, [this] { m_console.ToggleBackgroundPlay(); });
    BindMenuCommands();
    BindNotices();
    m_console.SetHideHandler([this] { m_popUps.Dismiss(); });
}

CQV_PdfReaderDlg::~CQV_PdfReaderDlg()
{
    g_EBookSet.ROTATE_MODE = m_savedRotateMode;
}

RECT CQV_PdfReaderDlg::Placement() const
{
    return RECT::At(g_PubUI.LCD.POS, PageSize(m_turned));
}

bool CQV_PdfReaderDlg::OnInitDialog()
{
    // The page, the bars and the overlays are all placed for the layout's orientation.
    if (!Step("TurnDisplay", TurnDisplay(g_EBookSet.ROTATE_MODE))) {
        PostClose();
        return false;
    }
    return Dialog::OnInitDialog();
}

bool CQV_PdfReaderDlg::InitControls()
{
    // Repairing a large damaged file takes its time, too.
    CQV_Pub::SetWatchDogCount(kWatchdogSeconds);
    if (!Step("InitWindow", InitWindow()) || !Step("InitPdfDecoder", m_decoder.InitPdfDecoder(m_path))
        || !Step("InitPicDisp", InitPicDisp()))
        return false;
    FindResumePage();

    CQV_Font::StopPrintHighFreqChar();
    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
    SetTimer(kUnlockTimer, kUnlockPeriodMs);
    BlockCameraKeys();
    if (!g_AppConfig.EBOOK.PDF_ADOPLAY && g_AppSharedData.BKPLAY_STATE == APP_SHARED_DATA::kPlaying)
        CommandMusicPlayer(WM_PUB_BKGND_PLAY_TOGGLE);
    if (!m_resumePage)
        ShowFirstPage();
    return true;
}

bool CQV_PdfReaderDlg::InitWindow()
{
    // The bar's other buttons are for texts.
    if (!InitReadingFrame(m_Window, m_hWnd, nullptr, m_turned, ICON_BAR_MENU_ONLY))
        return false;
    m_Window.SetIconBarText(CQV_FileName::GetFileNameFromPath(m_path));
    m_Window.SetIconBarTextRight(PageInfoRect().left);
    return true;
}

bool CQV_PdfReaderDlg::InitPicDisp()
{
    constexpr WORD kPercentPerUnit = 10;
    const auto [arena, cached, ahead, longestSide] = g_EBookUI.EBKDSP.PDF_MEM_PARAM;
    const auto [zoomStep, firstStep, steps, frames, frameDelay, pan] = g_EBookUI.EBKDSP.PDF_DISP_PARAM;
    if (!m_PicDisp.Init(m_hWnd, {.displaySize = PageSize(m_turned),
                                 .cacheCount = cached,
                                 .prefetchCount = ahead,
                                 .zoomStepPercent = static_cast<WORD>(zoomStep * kPercentPerUnit),
                                 .defaultZoomStep = firstStep,
                                 .zoomStepCount = steps,
                                 .switchFrames = frames,
                                 .switchFrameDelayMs = frameDelay,
                                 .panPercent = pan,
                                 // A page's first and last lines can be read with the bars in sight.
                                 .insetTop = static_cast<WORD>(std::max(0, m_Window.GetWinBottom())),
                                 .insetBottom = ButtonsHeight(m_turned)}))
        return false;
    m_PicDisp.AttachMessage(WM_EBK_PICDISP_NOTIFY);
    m_PicDisp.SetDecodeFunc([this](const PIC_DECODE_JOB& job) { return m_decoder.Decode(job); });
    m_PicDisp.SetOptions({.startWithinWidth = true});
    m_PicDisp.SetPicCount(m_decoder.PageCount());
    return true;
}

void CQV_PdfReaderDlg::ShowFirstPage()
{
    CQV_SysBusy busy;
    busy.Start(m_hWnd, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY);
    m_PicDisp.StartDecode(m_iCurPage);
    busy.End();
    // The page stays where it is when the bars hide; what they leave is the ground around the page.
    if (!m_ground.IsValid())
        m_ground = qv::Overlay::Ground(g_EBookUI.EBKDSP.PDF_BKGND_CL);
    CQV_DeviceAPI::HideMainOsd(true);
    CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
}

void CQV_PdfReaderDlg::InitConsole()
{
    if (!qv::Succeeded(m_console.InitConsoleOSD(m_hWnd, m_turned),
                       "CQV_PdfReaderDlg::OnEraseBkgnd: InitConsoleOSD() return FALSE!\r\n")) {
        PostMessage(WM_EBK_PDF_ERROR, 0, PDF_ERROR_INIT_READER);
        return;
    }
    qv::Succeeded(m_console.InitContainer(m_traits.name),
                  "CQV_PdfReaderDlg::OnEraseBkgnd: InitContainer() return FALSE!\r\n");
    m_popUps.Create(m_hWnd, m_turned);
    DrawConsole();
    // The bars come with the first page and go by themselves, so that the user has seen what a tap on the
    // middle of the page brings back.
    m_console.Show();
}

void CQV_PdfReaderDlg::EraseBkgnd()
{
    KeepAwake(true);
    Draw(qv::WindowDC(m_hWnd));
    if (m_uncovered)
        return;

    m_PicDisp.Update();
    if (!m_console.IsValid())
        InitConsole();
    if (m_resumePage && !std::exchange(m_resumeAsked, true))
        PostMessage(WM_EBK_OPEN_AT_MARK);
    m_PicDisp.StartBkgndDecode();
}

void CQV_PdfReaderDlg::Draw(HDC dc)
{
    // Also while the reader asks where to go on: no page is decoded until the answer, and a blank
    // sheet behind the question would read as an empty page of the document.
    FillRect(dc, GetClientRect(), kBlack);
}

void CQV_PdfReaderDlg::DrawConsole()
{
    m_console.Draw();
    DrawPageInfo();
}

RECT CQV_PdfReaderDlg::PageInfoRect() const
{
    const auto& ui = g_EBookUI.EBKDSP;
    const SIZE size = m_turned ? ui.PAGE_SIZE_V : ui.PAGE_SIZE;
    return RECT::At({PageSize(m_turned).cx - ui.PAGE_RMARGIN[m_turned] - size.cx, m_Window.GetWinBottom() - size.cy},
                    size);
}

void CQV_PdfReaderDlg::DrawPageInfo()
{
    const RECT box = PageInfoRect();
    const HDC dc = m_console.Overlay().GetHDC();
    if (!dc || box.IsEmpty())
        return;

    const auto& ui = g_EBookUI.EBKDSP;
    const int count = m_decoder.PageCount();
    BitBlt(dc, box.left, box.top, box.Width(), box.Height(), m_Window.GetWinBackground(), box.left, box.top);
    const qv::ScopedFont font(dc, CQV_GdiObj::CreateHFONT(ui.PAGE_FSIZE[kOneLineFont]));
    SetTextColor(dc, CQV_Pub::GetSysColor(g_pCoreUI->WINDOW.ICONBAR_TXT_PARAM.color));
    DrawText(dc, qv::Format(u"%d/%d", std::min(m_iCurPage + 1, count), count), box,
             ui.PAGE_H_ALIGN | DT_VCENTER | DT_SINGLELINE);
}

/// It stays while it carries a message box.
void CQV_PdfReaderDlg::HideConsole()
{
    m_popUps.Dismiss();
    if (!m_popUps.AwaitsAnswer())
        m_console.Hide();
}

void CQV_PdfReaderDlg::GoToPage(int page, bool hideConsole)
{
    if (page < 0 || page >= m_decoder.PageCount())
        return;
    if (hideConsole)
        HideConsole();
    if (m_PicDisp.DispSpecificPic(page)) {
        m_iCurPage = page;
        DrawPageInfo();
    }
}

void CQV_PdfReaderDlg::OnPageCommand(int step, WPARAM code, LPARAM keepsInput)
{
    const int page = m_iCurPage + step;
    if (code == CTL_NOTIFY_LONG_PRESS && m_PicDisp.CheckBkgndDecode()) {
        GoToPage(page, false); // the button is being held
    } else if (code == CTL_NOTIFY_CLICK && page >= 0 && page < m_decoder.PageCount()) {
        if (!keepsInput)
            CQV_Pub::DisableUserOper(USER_OPER_ALL);
        GoToPage(page);
    }
}

void CQV_PdfReaderDlg::OnPicDispNotify(WPARAM code, LPARAM page)
{
    switch (code) {
    case PICDISP_NOTIFY_DECODING:
        BeginBusy();
        break;
    case PICDISP_NOTIFY_PIC_CHANGED:
        m_iCurPage = static_cast<int>(page);
        DrawPageInfo();
        break;
    case PICDISP_NOTIFY_HIDE_CONSOLE:
        HideConsole();
        break;
    case PICDISP_NOTIFY_BUSY:
        m_popUps.ShowBox({kBusyBox, PublicText("MESSAGE", "SYSTEM_BUSY"), MSGBOX_NOTICE | MSGBOX_CLOSE_SOON});
        break;
    }
}

void CQV_PdfReaderDlg::BeginBusy()
{
    EndBusy();
    m_busy = true;
    // A page button that is being held must hear of its release.
    if (!m_console.IsShown())
        CQV_Pub::DisableUserOper(USER_OPER_ALL);

    const auto& ui = g_pCoreUI->SYSBUSY;
    const SIZE size = ui.BKGND_SIZE;
    if (!m_busyOverlay.Init(m_hWnd, size.cx, size.cy))
        return;
    m_busyOverlay.SetTrans(true, kBlack, kBlack, kOpaque);
    m_busyOverlay.Clean();
    m_SysBusy.RecoverBkgnd(false);
    m_SysBusy.NotUseParentBkgnd();
    m_SysBusy.RegisterHdcCBFunc([this] { return m_busyOverlay.GetHDC(); }, [](HDC) {});
    const SYSBUSY_ADVPM look{RECT::Of(size), ui.FRAME_NUM, Core_GetCallbacks().hResModule, IMG_SYSBUSY};
    m_SysBusy.Start(m_hWnd, ui.BEFORE_ANI_DELAY, m_turned, &look);

    const RECT page = Placement();
    m_busyOverlay.Show(true, page.left + (page.Width() - size.cx) / 2, page.top + (page.Height() - size.cy) / 2);
}

void CQV_PdfReaderDlg::EndBusy()
{
    m_busy = false;
    m_SysBusy.End();
    m_busyOverlay.Hide();
}

bool CQV_PdfReaderDlg::HandleMessage(MSG& msg)
{
    if (m_popUps.HandleMessage(msg))
        return true;
    if (m_console.HandleFrameAndKeys(msg)) {
        if (msg.message == WM_PUB_TOPBAR_UPDATE)
            m_popUps.Update();
        return true;
    }
    return HandlePageKey(msg) || m_console.HandleButtons(msg) || m_PicDisp.PreTranslateMessage(msg)
           || m_console.HideOnTapOutside(msg) || HandlePageTap(msg);
}

/// Short presses only: a direction that is held goes on to pan the page.
bool CQV_PdfReaderDlg::HandlePageKey(const MSG& msg)
{
    if (msg.message != WM_KEYUP)
        return false;
    if (const APP_KEY zoom = Core_PreTranslateZoomKey(msg.wParam); zoom != APP_KEY_NONE) {
        m_PicDisp.ChgZoomStepVal(zoom == APP_KEY_ZOOM_IN ? 1 : -1);
        return true;
    }
    switch (msg.wParam) {
    case APP_KEY_UP:
    case APP_KEY_LEFT:
    case APP_KEY_PREV:
        GoToPage(m_iCurPage - 1);
        return true;
    case APP_KEY_DOWN:
    case APP_KEY_RIGHT:
    case APP_KEY_NEXT:
        GoToPage(m_iCurPage + 1);
        return true;
    default:
        return false;
    }
}

bool CQV_PdfReaderDlg::HandlePageTap(const MSG& msg)
{
    if (msg.message != WM_LBUTTONUP || m_console.IsShown())
        return false;
    if (const int step = PageStepOfTap(PointFromLParam(msg.lParam).y, PageSize(m_turned).cy))
        GoToPage(m_iCurPage + step);
    else
        m_console.Show();
    return true;
}

void CQV_PdfReaderDlg::OnTimer(UINT id)
{
    if (id == kUnlockTimer) {
        if (m_busy && m_PicDisp.CheckBkgndDecode())
            EndBusy();
        if (!m_busy)
            CQV_Pub::DisableUserOper(USER_OPER_NONE);
        return;
    }
    TickNotices();
    m_popUps.Tick();
    // A title that scrolls would draw over the number entry, and an open menu holds the bars it came from.
    if (!m_popUps.AwaitsAnswer())
        m_console.Tick(/*mayHide=*/!m_popUps.IsMenuShown());
}

void CQV_PdfReaderDlg::OnCloseWnd(LPARAM)
{
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    // Without a page on show there is no place to keep, and the old one stays.
    if (m_PicDisp.GetCurrentPic() >= 0)
        SaveMark(0);

    KillTimer(kUpdateTimer);
    KillTimer(kUnlockTimer);
    if (m_AlarmSound.IsRunning())
        m_AlarmSound.StopPlay();
    EndBusy();
    m_busyOverlay.UnInit();
    m_PicDisp.UnInit();
    m_ground.Hide();
    m_popUps.Dismiss();
    m_console.UnInit();
    m_decoder.ShutDown();

    TurnDisplay(DeviceOrientation());
    LeaveReading();
    CQV_DeviceAPI::HideMainOsd(false);
    RememberBook(m_path);
    CQV_Pub::SetWatchDogCount(0);
    EndDialog(IDOK);
}
