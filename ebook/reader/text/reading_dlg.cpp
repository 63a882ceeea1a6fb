/*
 * Runs the common part of a text screen: it prepares the paper and the display, binds messages to
 * the book engine, and leaves the window layout, the page number and any overlay to virtual
 * methods of the derived class. Commands from buttons, menus, the sensor and the text itself meet
 * in the same message handlers. The orientation in g_EBookSet is shared state, from which the
 * placement, the paper and the page size are derived, so it has to agree with the display before
 * any of them is computed. Turning the display is enclosed by BeforeRotation and AfterRotation.
 */
#include "ebook/reader/text/reading_dlg.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/screen/slides.h"
#include "apppub/text/font.h"
#include "ebook/reader/book_screen.h"
#include "ebook/reader/ebook_ui.h"
#include "ebook/reader/messages.h"
#include "ebook/reader/paper.h"
#include "ebook/reader/settings/setting_dlg.h"

#include <utility>

namespace qv::ebook {

ReadingDlg::ReadingDlg(std::string_view name, std::u16string_view title, const TextSource& source, HWND parent)
    : Dialog({.name = name,
              .title = title,
              .slideId = IDD_EBOOK_DISP,
              .filterFlags = PRETRANS_PASS_PUB_DLG,
              .yieldsToMusic = true,
              .ownsVolumeKeys = true}, // the music's, while it plays
             parent),
      m_EBookDisp(source)
{
    // On a TV the layout's own orientation replaces the user's in the global settings. The old
    // value is kept here and the destructor puts it back, so the replacement lasts no longer than
    // this screen.
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD)
        m_savedOrientation = std::exchange(g_EBookSet.ROTATE_MODE, g_EBookUI.EBKDSP.ROTATE_MODE[kRotateOrientation]);
    BindCommands();

    // Scrolling and dragging stop before the public dialog opens, so that the page does not move
    // on under it. Scrolling is taken up again after OnPubDlg has returned.
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) {
        m_EBookDisp.Text().StopAutoDraging();
        m_EBookDisp.SetAutoScroll(false);
        MakeWay();
        OnPubDlg(param, dialogId);
        m_EBookDisp.ResumeAutoScroll();
    });
    On(WM_PUB_EXT_STORAGE_ATTACH,
       [this](WPARAM attached, LPARAM storage) { m_EBookDisp.OnExtStorageAttach(attached, storage); });
    On(WM_PUB_GSENSOR, [this](WPARAM event, LPARAM orientation) {
        constexpr WPARAM kTurned = 1;
        if (event == kTurned) {
            // Posted as if it were a menu choice, so the sensor shares the checks in Rotate with
            // the menu.
            PostMessage(WM_EBK_ROTATE, kMenuChoice, orientation);
            CQV_Pub::PostMessageToFrgndWindow(WM_PUB_RESET_POWER_TIMER);
        }
    });

    On(WM_EBK_TEXT_NOTIFY, &ReadingDlg::OnTextNotify);
    On(WM_EBK_DECODE_STEP, [this] {
        // Once the engine has told the user that the text is unreadable, the scrollbar and the
        // page number are left as they are.
        if (m_EBookDisp.TellIfUnreadable())
            return;
        m_EBookDisp.Text().UpdateScrollbar();
        m_EBookDisp.Text().RefreshPreNextPageInfo();
        DrawPageNumber();
    });
    On(WM_EBK_OPEN_AT_MARK, [this] { m_EBookDisp.OpenAtMark(); });
    On(WM_EBK_CHAPTER_RELOAD, [this] { m_EBookDisp.Restart(true); });
    On(WM_EBK_REDRAW, [this] { Redraw(); });
    // The text display is built again first and the file opened in it afterwards; if the display
    // cannot be built, the screen closes.
    On(WM_EBK_REINIT_TEXT, [this] {
        if (InitTextDisp())
            m_EBookDisp.OpenAfterFileChange(true);
        else
            PostClose();
    });
}

ReadingDlg::~ReadingDlg()
{
    if (m_savedOrientation)
        g_EBookSet.ROTATE_MODE = *m_savedOrientation;
}

void ReadingDlg::BindCommands()
{
    // A click opens the command's menu, and the choice comes back as the same message.
    const auto withMenu = [this](UINT message, std::function<void(WPARAM, LPARAM)> command) {
        // The command is moved into the stored handler, as the handler outlives this call. MakeWay
        // runs before the command so that nothing lies over the page when the menu appears; a
        // choice that comes back with another code skips that step.
        On(message, [this, command = std::move(command)](WPARAM code, LPARAM value) {
            if (code == CTL_NOTIFY_CLICK)
                MakeWay();
            command(code, value);
        });
    };
    withMenu(WM_EBK_SAVE_BM, [this](WPARAM code, LPARAM value) { m_EBookDisp.OnSaveBookMark(code, value); });
    withMenu(WM_EBK_OPEN_BM, [this](WPARAM code, LPARAM value) { m_EBookDisp.OnOpenBookMark(code, value); });
    withMenu(WM_EBK_ROTATE, [this](WPARAM code, LPARAM value) {
        if (code == CTL_NOTIFY_CLICK)
            m_EBookDisp.PopRotateMenu(value);
        else if (code == kMenuChoice)
            Rotate(static_cast<DWORD>(value));
    });
    OnClick(WM_PUB_POP_MENU, [this](LPARAM point) {
        MakeWay();
        m_EBookDisp.PopReadingMenu(point);
    });
    OnClick(WM_EBK_GOTO, [this] { m_EBookDisp.AskWhereToGo(); });
    OnClick(WM_EBK_SETTING, [this] { OnSetting(); });
    OnClick(WM_EBK_PREV_FILE, [this] { m_EBookDisp.StepFile(false); });
    OnClick(WM_EBK_NEXT_FILE, [this] { m_EBookDisp.StepFile(true); });
    OnClick(WM_EBK_PREV_PAGE, [this] { TurnPage(-1); });
    OnClick(WM_EBK_NEXT_PAGE, [this] { TurnPage(1); });
    OnClick(WM_PUB_BKGND_PLAY_TOGGLE, [] { CommandMusicPlayer(WM_PUB_BKGND_PLAY_TOGGLE); });

    On(WM_EBK_GOTO_NUMBER, [this](WPARAM number, LPARAM isPage) {
        // The message counts from 1 and the index from 0: page 12 is asked for as index 11.
        const auto index = static_cast<DWORD>(number - 1);
        isPage ? m_EBookDisp.Text().DispSpecificPage(index) : m_EBookDisp.Text().DispSpecificLine(index);
    });
    On(WM_EBK_CODEPAGE, [this](WPARAM, LPARAM id) { m_EBookDisp.ChangeCodePage(static_cast<DWORD>(id)); });
    On(WM_EBK_FONT_SIZE, [this](WPARAM, LPARAM id) { m_EBookDisp.ChooseFontSize(static_cast<DWORD>(id)); });
    On(WM_EBK_ERASE_POSTIL, [this](WPARAM wholeBook) { m_EBookDisp.ErasePostil(wholeBook != 0); });
    On(WM_EBK_SAVE_POSTIL, [this] { m_EBookDisp.SavePostil(); });
}

bool ReadingDlg::IsTurned() const
{
    return qv::ebook::IsTurned(g_EBookSet.ROTATE_MODE);
}

RECT ReadingDlg::Placement() const
{
    return RECT::At(g_PubUI.LCD.POS, PageSize(IsTurned()));
}

bool ReadingDlg::OnInitDialog()
{
    // Has to come before the base class continues, since Placement reads the orientation. If the
    // display refuses to turn, the setting takes over the orientation it really has, so that the
    // page is laid out for what the user sees.
    if (!TurnDisplay(g_EBookSet.ROTATE_MODE))
        g_EBookSet.ROTATE_MODE = CQV_DeviceAPI::GetLcdOrientation();
    return Dialog::OnInitDialog();
}

bool ReadingDlg::InitControls()
{
    if (!InitScreen() || !Step("m_EBookDisp.Init", m_EBookDisp.OnInitDialog()))
        return false;
    // The timer starts after the screen and the engine are ready, because its tick calls straight
    // into the engine.
    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
    BlockCameraKeys();
    return true;
}

// Stops at the first step that fails. Besides the first start, Rotate runs these steps again when
// the page gets another width.
bool ReadingDlg::InitScreen()
{
    return Step("CreateBkgndHDC", CreateBkgndHDC()) && Step("InitWindow", InitWindow())
           && Step("InitTextDisp", InitTextDisp());
}

bool ReadingDlg::CreateBkgndHDC()
{
    constexpr UINT kQuarterTurn = 90;

    const SIZE size = PageSize(IsTurned());
    if (!m_bkgndDC.Create(m_hWnd, size.cx, size.cy, Format("%s::CreateBkgndHDC", m_traits.name)))
        return false;
    // If no paper picture was drawn, the desktop background takes its place, turned by 90 degrees
    // for a turned page, with the public bitmap over it when the layout asks for that.
    if (!DrawPaperPicture(m_bkgndDC, g_EBookSet, IsTurned())) {
        CQV_Pub::DrawDsktpBkgnd(m_bkgndDC, CQV_Pub::kCurrentPicture, IsTurned() ? kQuarterTurn : 0);
        if (g_PubUI.COM.DLG_BKGND_STYLE == DLG_BKGND_PUBLIC_BITMAP)
            CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, nullptr, DLG_BKGND_PUBLIC_BITMAP, IsTurned());
    }
    // The mask goes on last, so the reader's colour tints whichever picture lies below it.
    m_bkgndDC.DrawMask(g_EBookSet.BkgndColor(), g_EBookSet.BkgndAlpha());
    return true;
}

void ReadingDlg::EraseBkgnd()
{
    // The settings have the display for the moment.
    if (static_cast<DWORD>(CQV_DeviceAPI::GetLcdOrientation()) != g_EBookSet.ROTATE_MODE)
        return;

    KeepAwake(true);
    Dialog::EraseBkgnd();
    CQV_Font::PrintHighFreqCharToMem(m_hWnd, g_EBookSet.FontSize());
    CQV_Font::PausePrintHighFreqChar(false);
    // Posted rather than called, so the opening starts after this erase has returned.
    if (m_EBookDisp.TakeDeferredOpen())
        PostMessage(WM_EBK_OPEN_AT_MARK);
    // What could be read of the text is shown; the decoder's next step tells that the rest could not.
    if (m_EBookDisp.HasReadFailed())
        PostMessage(WM_EBK_DECODE_STEP);
}

void ReadingDlg::OnTimer(UINT id)
{
    if (id == kUpdateTimer) {
        m_EBookDisp.AutoScroll();
    } else if (id == kNoteTimer) {
        // The timer would go on repeating; it is stopped here because one redraw is enough to
        // remove the note.
        KillTimer(kNoteTimer);
        Redraw();
    }
}

void ReadingDlg::OnCloseWnd(LPARAM)
{
    // The engine closes while the window and its settings are still complete. The overlay then
    // goes before the display turns back to the device's own orientation, and the dialog ends
    // last.
    m_EBookDisp.OnClose();
    BeforeRotation();
    TurnDisplay(DeviceOrientation());
    LeaveReading();
    EndDialog(IDOK);
}

void ReadingDlg::TurnPage(int direction)
{
    if (direction > 0)
        m_EBookDisp.Text().DispNextPage();
    else if (direction < 0)
        m_EBookDisp.Text().DispPrevPage();
}

void ReadingDlg::OnTextNotify(WPARAM code)
{
    switch (code) {
    case TXTDSP_NOTIFY_UPDATED:
    case TXTDSP_NOTIFY_TURNED:
        return DrawPageNumber();
    case TXTDSP_NOTIFY_SELECTED:
        MakeWay();
        return m_EBookDisp.LookUpSelection();
    case TXTDSP_NOTIFY_DRAG_BEGAN:
        return MakeWay();
    case TXTDSP_NOTIFY_POSTIL_NOT_SAVED:
        return m_EBookDisp.TellPenNotKept();
    case TXTDSP_NOTIFY_CLOCKWISE:
    case TXTDSP_NOTIFY_ANTI_CLOCKWISE:
        // Posted, because Rotate may destroy the text display, which should not happen while its
        // own notification is being handled. When there is no next orientation, nothing is posted.
        if (const auto next = CQV_EBookDisp::NextRotation(code == TXTDSP_NOTIFY_CLOCKWISE))
            PostMessage(WM_EBK_ROTATE, kMenuChoice, *next);
        return;
    }
}

// Turns the display and, if the page width changes, rebuilds the window, the paper and the text
// for it. A request for the present orientation or for a value above LCD_ROTATE_270 is ignored.
void ReadingDlg::Rotate(DWORD orientation)
{
    // The sensor also reports while a menu, a question or the settings are open.
    if (orientation == g_EBookSet.ROTATE_MODE || orientation > LCD_ROTATE_270 || !IsForeground())
        return;
    // Compared before the setting changes, since the member IsTurned reads the setting. Two
    // orientations that agree here share a page size, so the text can stay as it is.
    const bool newWidth = qv::ebook::IsTurned(orientation) != IsTurned();
    if (newWidth && m_EBookDisp.Text().GetCurLineID() != 0 && !m_EBookDisp.Confirm("ROTATE_RESET_ASK"))
        return;

    BeforeRotation();
    if (TurnDisplay(orientation)) {
        // Set after the display has turned and before Placement and InitScreen, which both read
        // it. If the turn fails, the setting and the text remain unchanged.
        g_EBookSet.ROTATE_MODE = orientation;
        if (newWidth) {
            m_EBookDisp.Text().Destroy();
            SetWindowPos(Placement());
            InitScreen() ? m_EBookDisp.Restart(false) : PostClose();
        }
    }
    AfterRotation();
    Redraw();
}

// Opens the settings in the device's orientation and gives them the display meanwhile. The dialog
// works from the current settings and address, and nothing global changes unless it ends with
// IDOK.
void ReadingDlg::OnSetting()
{
    m_EBookDisp.SetAutoScroll(false);
    m_EBookDisp.Text().StopAutoDraging();
    KeepAwake(false);
    MakeWay();
    BeforeRotation();
    TurnDisplay(DeviceOrientation());

    CQV_EBookSettingDlg dialog(g_EBookSet, m_EBookDisp.Text().GetCurAbsAddr(), m_hWnd);
    if (dialog.DoModal() == IDOK) {
        // The new settings must be in place before the paper is drawn, as CreateBkgndHDC reads its
        // picture, colour and mask from them. The old ones are kept to find out whether the font
        // size changed.
        const EBOOK_SETTING before = std::exchange(g_EBookSet, dialog.Settings());
        (void)CreateBkgndHDC(); // the surface logs its failure; the page draws without it
        m_EBookDisp.Text().ChangeWinBackground(m_bkgndDC.GetHdc());
        m_EBookDisp.Frame().ChangeWinBackground(m_bkgndDC.GetHdc());
        m_EBookDisp.ApplySettings(before.FONT_SIZE_ID != g_EBookSet.FONT_SIZE_ID);
    }

    // Unless the screen was closed under the dialog.
    if (m_EBookDisp.Text().IsValid()) {
        TurnDisplay(g_EBookSet.ROTATE_MODE);
        AfterRotation();
        m_EBookDisp.ResumeAutoScroll();
    }
}

} // namespace qv::ebook
