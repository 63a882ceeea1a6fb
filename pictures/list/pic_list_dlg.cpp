#include "pictures/list/pic_list_dlg.h"

#include "apppub/dialogs/images.h"
#include "apppub/media/image_lib.h"
#include "apppub/pub/files/file_images.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/screen/pub_images.h"
#include "apppub/pub/screen/skin_bitmap.h"
#include "apppub/pub/screen/slides.h"
#include "core/state/core_ui.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "pictures/images.h"
#include "pictures/messages.h"
#include "pictures/picbrw_app.h"
#include "pictures/picbrw_ui.h"
#include "pictures/settings/picbrw_setting.h"
#include "pictures/texts.h"
#include "pictures/viewer/pic_browser_dlg.h"
#include "skeleton/console.h"
#include "skeleton/program.h"

using namespace qv::pictures;

namespace {

constexpr UINT kUpdateTimer = 100;
constexpr WORD kListDialogId = 103;
constexpr qv::DialogTraits kTraits{.name = "CQV_PicListDlg",
                                   .title = u"CQV_PicListDlg",
                                   .slideId = kListDialogId,
                                   .filterFlags = PRETRANS_PASS_PUB_DLG | PRETRANS_QUICK_LONG_PRESS,
                                   .yieldsToMusic = true};
/// A cell is the thumbnail and a line around it.
constexpr LONG kCellBorder = 2;

constexpr BUTTON_RES_EX kIcons[] = {
    IconBarButton(true, WM_PUB_POP_MENU, IDB_PUB_MENU),
    IconBarButton(true, WM_PUB_PREV_DIR, IDB_PUB_PREV_DIR),
    IconBarButton(false, WM_PICLST_SETTING, IDB_PIC_LIST_SETTING),
    IconBarButton(true, WM_PUB_FILE_ATTRIBUTE, IDB_PUB_FILE_ATTRIBUTE),
    IconBarButton(true, WM_PUB_FILE_RENAME, IDB_PUB_FILE_RENAME),
    IconBarButton(true, WM_PUB_FILE_DELETE, IDB_PUB_FILE_DELETE),
};

std::u16string ListTitle()
{
    return BrowserText("PICBRW", "PIC_LIST");
}

bool IsOnRemovedStorage(std::u16string_view dir, LPARAM storage)
{
    return storage == 0 ? CQV_FileManage::IsSdCardPath(dir) : CQV_FileManage::IsUsbDiskPath(dir);
}

} // namespace

CQV_PicListDlg::CQV_PicListDlg(HWND parent) : Screen(kTraits, parent)
{
    On(WM_PICLST_OPEN, &CQV_PicListDlg::OnOpen);
    On(WM_PICLST_THUMB_DONE, &CQV_PicListDlg::OnThumbDone);
    OnClick(WM_PICLST_SORT, [this] { OnSort(); });
    OnClick(WM_PICLST_SETTING, [this] { OnSetting(); });
    OnClick(WM_PUB_POP_MENU, [this](LPARAM point) { OnPopMenu(point); });
    OnClick(WM_PUB_PREV_DIR, [this](LPARAM leaveAtRoot) { OnPrevDir(leaveAtRoot > 0); });
    OnClick(WM_PUB_FILE_DELETE, [this] { OnDelete(); });
    OnClick(WM_PUB_FILE_RENAME, [this] { OnRename(); });
    OnClick(WM_PUB_FILE_ATTRIBUTE, [this] { OnAttribute(); });
    On(WM_PUB_REMOVE_ITEM, [this](WPARAM index) {
        // The viewer shares the listing, and has taken the file out of it already.
        m_decoder.SetState(PICDEC_PAUSE);
        m_decoder.RemoveItem(static_cast<int>(index));
        m_ListCtrl.RemoveItem(static_cast<int>(index));
        m_resumeDecoder = true;
    });
    On(WM_PUB_EXT_STORAGE_ATTACH, &CQV_PicListDlg::OnExtStorageAttach);
    On(WM_PUB_CHANGE_BKGND_PIC, [this] {
        (void)CreateBkgndHDC(); // the surface logs its failure; the controls draw without it
        m_Window.ChangeWinBackground(m_bkgndDC.GetHdc());
        m_ListCtrl.ChangeWinBackground(m_bkgndDC.GetHdc());
    });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) {
        StandBack();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    });
}

CQV_PicListDlg::~CQV_PicListDlg()
{
    m_decoder.StopThread();
}

UINT CQV_PicListDlg::FrameType() const
{
    return WINDOW_ICONBAR | WINDOW_PATH_TEXT | WINDOW_VOLUME_BTN;
}

int CQV_PicListDlg::FirstGridItem() const
{
    return g_PicBrwUI.PICLST.PIC_SHOW_FLAG[PIC_SHOW_FOLDERS_IN_GRID] ? 0 : m_files.GetFolderCount();
}

bool CQV_PicListDlg::InitContent()
{
    const auto& ui = g_PicBrwUI.PICLST;
    m_Window.SetTitleText(ListTitle());
    if (g_PubUI.FILMNG.TREAT_EXIT_AS_PREV)
        m_Window.AttachExitBtnMessage(WM_PUB_PREV_DIR);
    CQV_Pub::InitListWindowIconList(m_Window, kIcons, ui.ICONBAR_ICON_LIST, qv::ListValues(ui.ICONBAR_ICON_ATLEFT),
                                    g_hAppResDLL);
    if (!Step("InitListCtrl", InitListCtrl()))
        return false;

    if (g_PicBrwLastAccess == LAST_ACCESS_NONE && g_PubUI.COM.LIST_DIALOG_FLAG[LIST_DIALOG_FRAME_FIRST])
        m_Window.SetIconBarText(CQV_FileManage::GetIconBarString(g_PicBrwSet.LAST_LIST_DIR, ListTitle()));
    else if (!Step("InitListData", InitListData()))
        return false;
    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
    PUB_WaitForStopAnimation(g_AppSharedData.DSKTP_SELECT_ANI, "Wait DsktpSelectAni");
    return true;
}

bool CQV_PicListDlg::InitListCtrl()
{
    const auto& ui = g_PicBrwUI.PICLST;
    const LISTCTRL_PARAM param{.hBkgndDC = m_bkgndDC.GetHdc(),
                               .Mode =
                                   LISTCTRL_ICON_LEFT | (ui.PIC_SHOW_FLAG[PIC_SHOW_ROW_STYLE] ? LISTCTRL_ICON_TOP : 0u),
                               .Rect = PanelRect()};
    const auto& lists = g_pCoreUI->LSTCTL;
    const LISTCTRL_ADVPM look{
        .ContentXMargin = lists.CONTENT_XMARGIN, .IconXMargin = ui.PIC_XMARGIN, .TextXMargin = lists.TEXT_XMARGIN};
    if (!m_ListCtrl.Create(m_hWnd, param, &look))
        return false;
    m_ListCtrl.AttachMessage(WM_PICLST_OPEN);
    m_ListCtrl.SetEmptyPicture(g_hAppResDLL, IDB_PIC_EMPTY_LIST);
    m_ListCtrl.SetEmptyText(BrowserText("MESSAGE", "NO_PICTURES"), BrowserText("MESSAGE", "NO_PICTURES_HOW"));
    m_ListCtrl.DisableTurnPage(false);
    if (g_PubUI.COM.LONGPRESS_POPMENU)
        m_ListCtrl.SetLongpressMsgID(WM_PUB_POP_MENU);
    m_ListCtrl.RegisterDrawItemCBFunc(
        [this](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) { return DrawItem(surface, item); });
    const SIZE cell{ui.PIC_SIZE.cx + kCellBorder, ui.PIC_SIZE.cy + kCellBorder};
    const bool ownSelection = qv::LoadSkinBitmap(m_selectionImage, u"PicLst_ItemBk_Sel");
    return m_ListCtrl.SetMultiColumnParam({.Columns = std::max<int>(ui.PIC_COLUMN_NUM, 1),
                                           .LineHeight = std::max<int>(ui.PIC_ITEM_CY, cell.cy),
                                           .IconSize = cell,
                                           .NoNormalImage = true,
                                           .pSelImage = ownSelection ? &m_selectionImage.Data() : nullptr});
}

bool CQV_PicListDlg::InitListData()
{
    m_loaded = true;
    ImageLib_Load();
    if (!m_decoder.IsInit() && !m_decoder.Init(m_hWnd))
        return false;

    if (g_PicBrwLastAccess == LAST_ACCESS_ASKED) {
        const std::u16string& last = g_PicBrwSet.LAST_PLAY_PATH;
        LoadFolder(CQV_FileName::GetDirFromPath(last), CQV_FileName::GetFileNameFromPath(last));
        PostAfterErase(WM_PICLST_OPEN);
    } else {
        LoadFolder(g_PicBrwSet.LAST_LIST_DIR);
    }
    m_decoder.SetState(PICDEC_ATTACH, &m_files, &m_ListCtrl);
    m_decoder.SetState(PICDEC_PAUSE);
    m_resumeDecoder = true;
    return true;
}

void CQV_PicListDlg::LoadFolder(std::u16string_view dir, std::u16string_view focusedName)
{
    m_decoder.SetState(PICDEC_CLEAR);
    m_ListCtrl.StopAutoDraging();
    const std::u16string legal = CQV_FileManage::GetLegalDir(dir, focusedName.empty());
    m_Window.SetIconBarText(CQV_FileManage::GetIconBarString(legal, ListTitle()));
    m_files.RemoveAll();
    m_files.Load(legal + u"*.*", FILE_TYPE_PICTURE, static_cast<FILE_SORT_TYPE>(g_PicBrwSet.SORT_TYPE), true);
    m_ListCtrl.RemoveAllItems();
    m_ListCtrl.SetTotalNumber(m_files.GetCount());
    m_ListCtrl.SetFirstMultiColItem(FirstGridItem());
    m_ListCtrl.SetFocItem(std::max(m_files.Find(focusedName), 0));
    m_lastFirstVisible = -1;
}

bool CQV_PicListDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)
{
    const bool folder = m_files.GetFileTypeByID(item.Index) == FILE_TYPE_FOLDER;
    if (!folder && item.Index >= FirstGridItem() && item.Part == LISTCTRL_PART_ICON)
        return m_decoder.DrawItem(surface.GetHdc(), item);
    if (folder || g_PicBrwUI.PICLST.PIC_SHOW_FLAG[PIC_SHOW_ROW_STYLE] == 1)
        return CQV_FileManage::DrawFileItemSingleCol(surface, item, m_files);
    return false;
}

void CQV_PicListDlg::DrawContent(HDC dc)
{
    m_ListCtrl.Update(dc);
}

void CQV_PicListDlg::EraseBkgnd()
{
    if (CQV_DeviceAPI::GetLcdOrientation() != g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation])
        return;
    if (g_PicBrwLastAccess == LAST_ACCESS_ASKED) {
        // The viewer will cover the list before anyone has seen it.
        g_PicBrwLastAccess = LAST_ACCESS_UNDER_WAY;
        return;
    }

    m_Window.DisableTopBarUpdate(false);
    m_redrawPending = false;
    Screen::EraseBkgnd();
    CQV_DeviceAPI::HideMainOsd(false);
    if (!m_loaded) {
        if (!InitListData()) {
            PostClose();
            return;
        }
        SlideListIn(false);
    }
    if (std::exchange(m_resumeDecoder, false))
        m_decoder.SetState(PICDEC_RESUME);
}

void CQV_PicListDlg::SlideListIn(bool backward)
{
    if (CQV_FolderSlide::Init(m_hWnd, PanelRect().Offset(GetWindowRect().TopLeft()), backward)) {
        m_ListCtrl.UpdateToHDC(CQV_FolderSlide::GetHDC(), 0, 0);
        CQV_FolderSlide::ReleaseHdcAndPlay();
    } else {
        m_ListCtrl.Update();
    }
    m_Window.Update();
}

void CQV_PicListDlg::StandBack()
{
    m_decoder.SetState(PICDEC_PAUSE);
    m_resumeDecoder = true;
    m_ListCtrl.StopAutoDraging();
    m_ListCtrl.FreeTempMemory();
}

bool CQV_PicListDlg::HandleMessage(MSG& msg)
{
    const bool released = msg.message == WM_KEYUP;
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC) {
        if (released)
            PostMessage(WM_PUB_PREV_DIR, CTL_NOTIFY_CLICK, 1);
        else
            PostClose();
        return true;
    }
    if (released && msg.wParam == g_AppConfig.KEY_MAPPING.POPMENU_KEY && g_PicBrwUI.PICLST.SUPPORT_POPMENU) {
        PostMessage(WM_PUB_POP_MENU);
        return true;
    }
    return m_ListCtrl.PreTranslateMessage(msg);
}

void CQV_PicListDlg::OnTimer(UINT)
{
    if (!IsForeground() || CQV_Pub::IsReturningHome())
        return;
    m_Window.ScrollText();
    m_ListCtrl.ScrollFocusedItem();
    if (m_redrawPending && !m_ListCtrl.IsUpdating()) {
        m_redrawPending = false;
        m_ListCtrl.Update();
    }
}

void CQV_PicListDlg::OnThumbDone(WPARAM code, LPARAM item)
{
    if (m_redrawPending)
        return;
    if (code == PICDEC_ITEM_DONE && IsForeground())
        m_ListCtrl.UpdateItem(static_cast<int>(item));
    else
        m_redrawPending = true;
}

void CQV_PicListDlg::OnOpen(WPARAM code)
{
    if (code == CTL_NOTIFY_CLICK && m_ListCtrl.HasFocItem()) {
        OpenFocusedItem();
        return;
    }
    if (code != CTL_NOTIFY_BEGINPOS)
        return;
    if (!IsForeground()) {
        m_resumeDecoder = true;
        return;
    }
    int first = 0;
    m_ListCtrl.GetVisibleItemID(&first, nullptr, nullptr);
    if (first != m_lastFirstVisible) {
        // The decoder starts again from what is visible now.
        m_decoder.SetState(PICDEC_PAUSE);
        m_decoder.SetState(PICDEC_RESUME);
        m_lastFirstVisible = first;
    }
}

void CQV_PicListDlg::OpenFocusedItem()
{
    if (!FocusesPicture()) {
        LoadFolder(FocusedPath() + CQV_FileName::kSeparator);
        m_decoder.SetState(PICDEC_ATTACH, &m_files, &m_ListCtrl);
        SlideListIn(false);
        return;
    }

    StandBack();
    CQV_PicOsdBrowserDlg::PrepareTvBackground();
    m_Window.DisableTopBarUpdate();
    // A viewer that turns the screen needs the memory of the list's background too.
    if (CQV_PicOsdBrowserDlg::TurnsScreen() && g_PicBrwUI.PICBRW.ROTATE_MODE[kRotateMode])
        m_ListCtrl.FreeTempMemory(true);
    m_bkgndDC.Destroy();
    CQV_PicOsdBrowserDlg viewer(&m_files, Focused(), m_hWnd);
    viewer.DoModal();
    if (CQV_Pub::IsReturningHome())
        return;
    (void)CreateBkgndHDC(); // the surface logs its failure; the controls draw without it
    m_Window.ChangeWinBackground(m_bkgndDC.GetHdc());
    m_ListCtrl.ChangeWinBackground(m_bkgndDC.GetHdc());
    m_ListCtrl.SetTotalNumber(m_files.GetCount());
    if (m_files.GetCount() > 0)
        m_ListCtrl.SetFocItem(std::min(viewer.GetCurrentIndex(), m_files.GetCount() - 1));
    Invalidate();
}

void CQV_PicListDlg::OnPrevDir(bool leaveAtRoot)
{
    const std::u16string& dir = m_files.GetCurDir();
    if (CQV_FileManage::IsRootDir(dir)) {
        if (leaveAtRoot || g_PubUI.FILMNG.EXIT_AT_ROOTDIR)
            PostClose();
        return;
    }
    const std::u16string left = dir;
    LoadFolder(CQV_FileName::GetPrevDirFromDir(left),
               CQV_FileName::GetFileNameFromPath(CQV_FileName::GetPathFromDir(left)));
    m_decoder.SetState(PICDEC_ATTACH, &m_files, &m_ListCtrl);
    SlideListIn(true);
}

void CQV_PicListDlg::OnExtStorageAttach(WPARAM attached, LPARAM storage)
{
    // The root lists the storages, so it changes with each of them.
    const std::u16string& dir = m_files.GetCurDir();
    if (!CQV_FileManage::IsRootDir(dir) && (attached || !IsOnRemovedStorage(dir, storage)))
        return;
    CQV_Pub::PrintToLogFile(APP_ID_PICBRW, "CQV_PicListDlg::OnExtStorageAttach: Data lost!\r\n");
    LoadFolder(u"\\");
    m_decoder.SetState(PICDEC_ATTACH, &m_files, &m_ListCtrl);
    if (IsForeground())
        SlideListIn(true);
}

void CQV_PicListDlg::OnCloseWnd(LPARAM)
{
    // The desktop is to be on the screen again before the program spends time on saving.
    qv::HideForDesktop(*this);

    m_decoder.StopThread();
    if (m_files.IsLoaded())
        g_PicBrwSet.LAST_LIST_DIR = m_files.GetCurDir();
    KillTimer(kUpdateTimer);
    m_ListCtrl.StopAutoDraging();
    EndDialog(IDOK);
}
