/*
 * Shows one or two directory panes and keeps one of them focused, and navigation and commands act
 * on that one. The constructor binds messages, InitContent creates the lists, and LoadLists fills
 * them either there or at the first erase of the background. Every change of folder or focus goes
 * through ShowFolderName, which also works out the icon-bar buttons again. Starting a program from
 * a pane sets m_programStarted, which holds back input until EraseBkgnd, or OnTimer after a wait,
 * clears it.
 */
#include "desktop/filemng/file_mng_dlg.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/screen/slides.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "desktop/filemng/messages.h"
#include "desktop/images.h"
#include "desktop/launch/programs.h"
#include "desktop/main_ui.h"
#include "desktop/packages/user_app_list_dlg.h"
#include "desktop/texts.h"

#include <utility>

using namespace qv::desktop;

namespace {

constexpr WORD kDialogId = 203;

} // namespace

// The pane count is fixed here for the life of the window: a WINDOW_NUM of 2 or more gives two
// panes, 0 or 1 gives one. Panes() and OtherPane() depend on it.
CQV_FileMngDlg::CQV_FileMngDlg()
    : ListScreen("CQV_FileMngDlg", u"CQV_FileMngDlg", kDialogId, APP_ID_FILMNG),
      m_paneCount(g_MainUI.FILMNG.WINDOW_NUM > 1 ? 2 : 1)
{
    BindCommands();
    // OnExitKey posts this message with true, so byKey is 1 and the key may close the window at
    // the root. A parameter of 0 closes it there only if EXIT_AT_ROOTDIR is set.
    OnClick(WM_PUB_PREV_DIR, [this](LPARAM byKey) { OnPrevDir(byKey > 0); });
    On(WM_PUB_EXT_STORAGE_ATTACH, &CQV_FileMngDlg::OnExtStorageAttach);
    On(WM_PUB_CHANGE_BKGND_PIC, &CQV_FileMngDlg::OnChangeBackground);
    On(WM_PUB_LCD_ROTATED, [this] { FreeListMemory(true); });
    // Only a mark is left here. EraseBkgnd does the reload, so several removals before the next
    // erase cost one refresh.
    On(WM_PUB_REMOVE_ITEM, [this] { m_reloadRequested = true; });
}

bool CQV_FileMngDlg::InitContent()
{
    InitFrame(GetAppTitle(APP_ID_FILMNG), ICON_BAR_ALL);
    if (g_PubUI.FILMNG.TREAT_EXIT_AS_PREV)
        m_Window.AttachExitBtnMessage(WM_PUB_PREV_DIR);
    if (!Step("InitListCtrl", InitListCtrl()))
        return false;

    // This settles m_startDir, so it has to precede ShowFolderName and LoadLists, which read it.
    CQV_FileManage::CheckAppLastListDir(m_startDir, RESET_LAST_DIR_FILMNG, CQV_Pub::GetAppDir(USER_DIR));
    ShowFolderName(m_startDir);
    // With the flag set the lists stay unfilled for now; m_loaded is still false, so the first
    // EraseBkgnd loads them.
    if (!g_PubUI.COM.LIST_DIALOG_FLAG[LIST_DIALOG_FRAME_FIRST])
        LoadLists();
    return true;
}

bool CQV_FileMngDlg::InitListCtrl()
{
    for (int index = 0; FilePane & pane : Panes()) {
        CQV_ListCtrl& list = pane.List();
        if (!list.Create(m_hWnd, {.hBkgndDC = m_bkgndDC.GetHdc(), .Rect = PaneRect(index++, m_focusedPane)}))
            return false;
        Attach(list, WM_FILMNG_OPEN);
        list.SetEmptyPicture(g_hMainResDLL, IDB_FILMNG_EMPTY);
        list.SetEmptyText(MainText("FILE_MANAGE", "FOLDER_EMPTY"), MainText("FILE_MANAGE", "FOLDER_EMPTY_HOW"));
        // With two panes, left and right switch between them.
        list.DisableTurnPage(OtherPane() != nullptr);
        // The callback keeps a reference to the pane, which stays valid because m_panes is an
        // array inside this object. The focus is compared at each draw, so the detailed columns
        // follow it when the panes are switched.
        list.RegisterDrawItemCBFunc([this, &pane](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) {
            return pane.DrawItem(surface, item, &pane == &Pane());
        });
    }
    return true;
}

// Two panes share one boundary: pane 0 ends there and pane 1 begins there. With a screen 800 wide
// and a focused width of 500, the boundary is 500 when pane 0 has the focus and 800 - 500 = 300
// when pane 1 has it. The focus is a parameter so that SwitchPanes can ask for a layout before
// adopting it.
RECT CQV_FileMngDlg::PaneRect(int pane, int focusedPane) const
{
    RECT rect = PanelRect();
    const LONG wide = g_MainUI.FILMNG.FOCUSED_WIN_CX;
    if (m_paneCount > 1)
        (pane == 0 ? rect.right : rect.left) = focusedPane == 0 ? wide : g_PubUI.LCD.SIZE.cx - wide;
    return rect;
}

void CQV_FileMngDlg::LoadLists()
{
    m_loaded = true;
    // The offer of the user-apps row must be settled before the directories load, since
    // FilePane::Load counts that row.
    ReloadUserApps();
    for (FilePane& pane : Panes())
        pane.ShowDirectory(m_startDir);
    ShowFolderName(Pane().Dir());
}

// Callers reload the panes afterwards, because a changed offer alters the number of rows at the
// root.
void CQV_FileMngDlg::ReloadUserApps()
{
    LoadUserApps(m_userApps);
    for (FilePane& pane : Panes())
        pane.OfferUserApps(m_userApps.GetCount() != 0 && CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD);
}

void CQV_FileMngDlg::ShowFolderName(std::u16string_view dir)
{
    m_Window.SetIconBarText(CQV_FileManage::GetIconBarString(dir, GetAppTitle(APP_ID_FILMNG)));
    ShowButtonStates(false);
}

void CQV_FileMngDlg::ShowButtonStates(bool redraw)
{
    for (const UINT command :
         {WM_FILMNG_NEW_FOLDER, WM_FILMNG_COPY, WM_FILMNG_CUT, WM_FILMNG_PASTE, WM_PUB_FILE_DELETE})
        m_Window.DisableIconBarBtn(command, DoesNothing(command), redraw);
}

// A non-empty nameLeft means going up: that entry gets the focus and the slide is told so. The
// pane is loaded before the slide starts, because the slide is given a picture of the new content.
void CQV_FileMngDlg::GoTo(std::u16string_view dir, std::u16string_view nameLeft)
{
    Pane().ShowDirectory(dir, nameLeft);
    // The name comes from the pane and not from dir, since ShowDirectory may settle on an adjusted
    // directory.
    ShowFolderName(Pane().Dir());
    const RECT area = PaneRect(m_focusedPane, m_focusedPane).Offset(GetWindowRect().TopLeft());
    if (CQV_FolderSlide::Init(m_hWnd, area, !nameLeft.empty())) {
        FocusedList().UpdateToHDC(CQV_FolderSlide::GetHDC(), 0, 0);
        CQV_FolderSlide::ReleaseHdcAndPlay();
    } else {
        FocusedList().Update();
    }
    m_Window.Update();
}

void CQV_FileMngDlg::OnPrevDir(bool leaveAtRoot)
{
    if (!Pane().IsAtRoot()) {
        // From "\A\B\" this gives "\A\B", which splits into the directory "\A\" to show and the
        // name "B" to focus.
        const std::u16string left = CQV_FileName::GetPathFromDir(Pane().Dir());
        GoTo(CQV_FileName::GetDirFromPath(left), CQV_FileName::GetFileNameFromPath(left));
    } else if (leaveAtRoot || g_PubUI.FILMNG.EXIT_AT_ROOTDIR) {
        PostClose();
    }
}

// Needs two panes, which HandleMessage checks first. Both rectangles are computed for the coming
// focus, and m_focusedPane changes only once the first list has accepted its new size.
void CQV_FileMngDlg::SwitchPanes()
{
    const int next = 1 - m_focusedPane;
    if (!m_panes[0].List().Resize(PaneRect(0, next)))
        return;
    m_panes[1].List().Resize(PaneRect(1, next));
    m_focusedPane = next;
    ShowFolderName(Pane().Dir());
    Redraw();
}

void CQV_FileMngDlg::OnSort()
{
    // The row number is used as an offset from FILE_SORT_BY_NAME, so BuildMenu must add the sort
    // rows in the order of the enum.
    g_AppSharedData.FILE_SORT_ID = static_cast<FILE_SORT_TYPE>(FILE_SORT_BY_NAME + m_sortMenu.GetFocusedItemID());
    for (FilePane& pane : Panes())
        pane.Sort(SharedSortType());
    Redraw();
}

void CQV_FileMngDlg::DrawContent(HDC dc)
{
    for (FilePane& pane : Panes())
        pane.List().Update(dc);
}

// Being asked to erase is taken as the sign that this window is in front again, so whatever was
// suspended for a started program is resumed here. The flags are cleared by the same step that
// reads them, so each piece of work runs once per request.
void CQV_FileMngDlg::EraseBkgnd()
{
    if (std::exchange(m_reloadRequested, false))
        RefreshPanes();
    CQV_Pub::DisableSoftWatchDog(false);
    m_Window.DisableTopBarUpdate(false);
    ListScreen::EraseBkgnd();
    m_returnCountdown.Stop();
    if (std::exchange(m_programStarted, false))
        AcknowledgeProgramEnd();
    if (CQV_DeviceAPI::GetLcdOrientation() == g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation])
        CQV_DeviceAPI::HideMainOsd(false);
    if (!m_loaded) {
        LoadLists();
        Redraw();
    }
}

void CQV_FileMngDlg::OnChangeBackground()
{
    // The background has to be drawn first, since the window and the lists are then handed its
    // device context.
    DrawBackground();
    m_Window.ChangeWinBackground(m_bkgndDC.GetHdc());
    for (FilePane& pane : Panes())
        pane.List().ChangeWinBackground(m_bkgndDC.GetHdc());
    Redraw();
}

void CQV_FileMngDlg::FreeListMemory(bool full)
{
    for (FilePane& pane : Panes())
        pane.List().FreeTempMemory(full);
}

bool CQV_FileMngDlg::HandleMessage(MSG& msg)
{
    // While a program is starting, keys and touches neither switch panes nor reach ListScreen.
    if (m_programStarted)
        return false;
    const bool touchesOther = msg.message == WM_LBUTTONDOWN
                              && PaneRect(1 - m_focusedPane, m_focusedPane).Contains(PointFromLParam(msg.lParam));
    const bool stepsAside = PUB_IsKeyMessage(msg) && (msg.wParam == APP_KEY_LEFT || msg.wParam == APP_KEY_RIGHT);
    // With one pane PaneRect covers the whole panel, so touchesOther can be true; the OtherPane
    // test keeps that from switching. A touch that does switch is used up and does not also act on
    // a row.
    if (!OtherPane() || (!touchesOther && !stepsAside))
        return ListScreen::HandleMessage(msg);
    SwitchPanes();
    return true;
}

void CQV_FileMngDlg::OnExitKey()
{
    PostMessage(WM_PUB_PREV_DIR, CTL_NOTIFY_CLICK, true);
}

void CQV_FileMngDlg::OnTimer(UINT id)
{
    // While the wait runs, the rest of the tick is skipped, ListScreen's part included.
    if (m_returnCountdown.Running() && !m_returnCountdown.Tick(g_AppConfig.UI_UPDATE_TIME))
        return;
    // The flag still being set after the wait means that no erase has come. If this window is in
    // front anyway, the return is carried out from here.
    if (m_programStarted && IsForeground() && !CQV_Pub::IsReturningHome()) {
        qv::LogTagged("FILMNG",
                      "CQV_FileMngDlg::OnTimer: OnEraseBkgnd is called, but FilMngDlg is not the ForegroundWindow!\r\n",
                      {});
        // Cleared beforehand, so the AcknowledgeProgramEnd step of EraseBkgnd does not run on this
        // path.
        m_programStarted = false;
        OnEraseBkgnd();
    }
    // The music that starts or stops elsewhere decides too.
    if (!m_programStarted && IsForeground())
        ShowButtonStates(true);
    ListScreen::OnTimer(id);
}

void CQV_FileMngDlg::OnCloseWnd(LPARAM)
{
    // The window can close before an erase has turned the watchdog back on after a program.
    CQV_Pub::DisableSoftWatchDog(false);
    FocusedList().StopAutoDraging();
    EndDialog(IDOK);
}

void CQV_FileMngDlg::OnExtStorageAttach(WPARAM attached, LPARAM storage)
{
    const auto liesOnIt = storage == EXT_STORAGE_SD_CARD ? CQV_FileManage::IsSdCardPath : CQV_FileManage::IsUsbDiskPath;
    for (FilePane& pane : Panes()) {
        // A pane at the root reloads on attach and detach alike, since the storages are listed
        // there. A pane deeper down is sent to the root only when the storage that holds its
        // folder goes.
        if (pane.IsAtRoot() || (!attached && liesOnIt(pane.Dir()))) {
            CQV_Pub::PrintToLogFile(APP_ID_FILMNG, "CQV_FileMngDlg::OnExtStorageAttach: Data lost!\r\n");
            pane.ShowDirectory(u"\\");
        }
    }
    ShowFolderName(Pane().Dir());
    if (IsForeground())
        Redraw();
}
