/*
 * Shows one folder's subfolders and videos, and opens, deletes, renames or describes the focused
 * one. m_FileManage holds the entries and m_ListCtrl the rows; the same index means the same entry
 * in both, so whatever adds or removes entries must change both. Icon bar, keys and menu send
 * messages, and the handlers set up in the constructor do the work. The list is loaded during
 * InitContent or, if the frame is to appear first, at the first EraseBkgnd. The player works on
 * the same m_FileManage, so the rows are compared with it when the player ends.
 */
#include "video/list/list_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/media/media_api.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/menu_option.h"
#include "apppub/pub/screen/slides.h"
#include "apppub/pub/upgrade.h"
#include "apppub/text/input/editor_dlg.h"
#include "core/frame/msg_box.h"
#include "core/frame/sys_busy.h"
#include "core/graphics/image.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "skeleton/console.h"
#include "skeleton/main_dialog.h"
#include "video/images.h"
#include "video/messages.h"
#include "video/play_rules.h"
#include "video/player/player_dlg.h"
#include "video/screen_parts.h"
#include "video/texts.h"
#include "video/video_app.h"
#include "video/video_setting.h"
#include "video/video_ui.h"

using namespace qv::video;

namespace {

constexpr qv::DialogTraits kTraits{
    .name = "CQV_VideoListDlg",
    .title = u"CQV_VideoListDlg",
    .slideId = 103,
    .filterFlags = PRETRANS_PASS_PUB_DLG | PRETRANS_QUICK_LONG_PRESS,
    .yieldsToMusic = true,
};

// The lit picture follows the normal one and serves for both focused and pressed.
constexpr BUTTON_RES_EX Icon(UINT message, UINT image)
{
    return {.message = message, .normal = image, .focused = image + 1, .pressed = image + 1};
}

/// The rows that VDOLST.ICONBAR_ICON_LIST chooses from.
constexpr BUTTON_RES_EX kIcons[] = {
    Icon(WM_PUB_POP_MENU, IDB_VDO_MENU),
    Icon(WM_PUB_PREV_DIR, IDB_VDO_PREV_DIR),
    Icon(WM_PUB_FILE_ATTRIBUTE, IDB_VDO_FILE_ATTRIBUTE),
    Icon(WM_PUB_FILE_RENAME, IDB_VDO_FILE_RENAME),
    Icon(WM_PUB_FILE_DELETE, IDB_VDO_FILE_DELETE),
};

constexpr std::size_t kLongestName = 32;
constexpr UINT kFileInfoStyle = MSGBOX_LARGE | MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO;

std::u16string ListTitle()
{
    return OwnText("VDOPLY", "VIDEO_LIST");
}

/// Whether the play screen turns the display away from the list's orientation.
bool PlayerTurnsDisplay()
{
    const auto [orientation, mode] = g_VdoPlyUI.VDOPLY.ROTATE_MODE;
    return orientation != g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation] && mode != LCD_ROTATE_BY_SW;
}

} // namespace

CQV_VideoListDlg::CQV_VideoListDlg(HWND parent) : Screen(kTraits, parent)
{
    OnClick(WM_VDOLST_OPEN, [this] { OnOpenItem(); });
    OnClick(WM_PUB_PREV_DIR, [this](LPARAM leaveAtRoot) { OnPrevDir(leaveAtRoot); });
    OnClick(WM_PUB_POP_MENU, [this](LPARAM point) { OnPopMenu(point); });
    OnClick(WM_PUB_FILE_DELETE, [this] { OnDeleteFile(); });
    OnClick(WM_PUB_FILE_RENAME, [this] { OnRenameFile(); });
    OnClick(WM_PUB_FILE_ATTRIBUTE, [this] { OnShowFileInfo(); });
    On(WM_PUB_EXT_STORAGE_ATTACH, &CQV_VideoListDlg::OnExtStorageAttach);
    On(WM_PUB_CHANGE_BKGND_PIC, [this] {
        (void)CreateBkgndHDC(); // the surface logs its failure; the controls draw without it
        // Both controls draw from the surface they were given, so a new one has to reach the two
        // of them.
        m_Window.ChangeWinBackground(m_bkgndDC.GetHdc());
        m_ListCtrl.ChangeWinBackground(m_bkgndDC.GetHdc());
    });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) {
        m_ListCtrl.FreeTempMemory();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    });
}

UINT CQV_VideoListDlg::FrameType() const
{
    return WINDOW_ICONBAR | WINDOW_PATH_TEXT | WINDOW_VOLUME_BTN;
}

RECT CQV_VideoListDlg::ListRect() const
{
    return PanelRect();
}

void CQV_VideoListDlg::DrawBackground()
{
    const RECT list = ListRect();
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &list, g_PubUI.COM.DLG_BKGND_STYLE);
}

bool CQV_VideoListDlg::InitContent()
{
    m_Window.SetTitleText(ListTitle());
    CQV_Pub::InitListWindowIconList(m_Window, kIcons, g_VdoPlyUI.VDOLST.ICONBAR_ICON_LIST,
                                    qv::ListValues(g_VdoPlyUI.VDOLST.ICONBAR_ICON_ATLEFT), g_hAppResDLL);
    if (g_PubUI.FILMNG.TREAT_EXIT_AS_PREV)
        m_Window.AttachExitBtnMessage(WM_PUB_PREV_DIR);
    if (!Step("InitListCtrl", InitListCtrl()))
        return false;

    // A start that goes on to the last video needs the entries now. Otherwise the skin may want
    // the frame first; then just the folder's name is shown, and EraseBkgnd loads the list later.
    if (g_nPlayLastPath != PLAY_LAST_NONE || !g_PubUI.COM.LIST_DIALOG_FLAG[LIST_DIALOG_FRAME_FIRST])
        LoadListData();
    else
        ShowFolderName(CQV_FileManage::GetLegalDir(g_VdoPlySetting.LAST_LIST_DIR, true));
    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
    CQV_Pub::DisableUserOper(USER_OPER_ALL);
    qv::WaitForDesktopAnimation();
    return true;
}

bool CQV_VideoListDlg::InitListCtrl()
{
    if (!m_ListCtrl.Create(m_hWnd, {.hBkgndDC = m_bkgndDC.GetHdc(), .Rect = ListRect()}))
        return false;
    m_ListCtrl.AttachMessage(WM_VDOLST_OPEN);
    m_ListCtrl.SetEmptyPicture(g_hAppResDLL, IDB_VDO_EMPTY_LIST);
    m_ListCtrl.SetEmptyText(OwnText("MESSAGE", "NO_VIDEOS"), OwnText("MESSAGE", "NO_VIDEOS_HOW"));
    m_ListCtrl.DisableTurnPage(false);
    if (g_PubUI.COM.LONGPRESS_POPMENU)
        m_ListCtrl.SetLongpressMsgID(WM_PUB_POP_MENU);
    const auto& ui = g_VdoPlyUI.VDOLST;
    m_ListCtrl.SetMultiColumnParam({.Columns = 1, .LineHeight = ui.VDO_ITEM_CY, .IconSize = ui.VDO_ICON_SIZE});
    // The list asks DrawListItem for its rows, which looks the entry up in m_FileManage by the
    // row's index.
    return m_ListCtrl.RegisterDrawItemCBFunc(
        [this](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) { return DrawListItem(surface, item); });
}

void CQV_VideoListDlg::LoadListData()
{
    // Set before the loading, so that EraseBkgnd does not load the list a second time.
    m_loaded = true;
    // The skin may lack this file; DrawListItem then takes the picture from the resources.
    CQV_Upgrade::LoadAlphaBitmapFromFile(m_UndecodedBmp.Receive(),
                                         CQV_Pub::GetUiPath(ALPHABMP_DIR, u"VdoLst_Undecoded_Vdo.abm"));
    if (g_nPlayLastPath != PLAY_LAST_ASKED) {
        LoadDir(g_VdoPlySetting.LAST_LIST_DIR);
        return;
    }
    const std::u16string& last = g_VdoPlySetting.LAST_PLAY_PATH;
    LoadDir(CQV_FileName::GetDirFromPath(last), CQV_FileName::GetFileNameFromPath(last));
    // The opening is left to a message, as the dialog is still being set up here.
    PostAfterErase(WM_VDOLST_OPEN);
}

void CQV_VideoListDlg::ShowFolderName(std::u16string_view dir)
{
    m_Window.SetIconBarText(CQV_FileManage::GetIconBarString(dir, ListTitle()));
}

// Replaces entries and rows by those of another folder and puts the focus on focusedName, or on
// the first row if that name is empty or not found. It does not draw the rows; the callers do
// that, by a slide or by a redraw.
void CQV_VideoListDlg::LoadDir(std::u16string_view dir, std::u16string_view focusedName)
{
    m_ListCtrl.StopAutoDraging();
    const std::u16string legal = CQV_FileManage::GetLegalDir(dir, focusedName.empty());
    ShowFolderName(legal);
    m_FileManage.RemoveAll();
    m_FileManage.Load(legal + u"*.*", FILE_TYPE_VIDEO, FILE_SORT_BY_NAME);
    m_ListCtrl.RemoveAllItems();
    m_ListCtrl.SetTotalNumber(m_FileManage.GetCount());
    // Folders stand before the videos: with 3 folders, row 3 is the first with several columns.
    m_ListCtrl.SetFirstMultiColItem(m_FileManage.GetFolderCount());
    m_ListCtrl.SetFocItem(std::max(m_FileManage.Find(focusedName), 0));
    // Comes after the focus is set, as the buttons depend on it.
    ShowEntryButtons(IsWindowVisible());
}

// These three commands act on the focused entry, so they are off in an empty folder.
void CQV_VideoListDlg::ShowEntryButtons(bool redraw)
{
    for (const UINT command : {WM_PUB_FILE_ATTRIBUTE, WM_PUB_FILE_RENAME, WM_PUB_FILE_DELETE})
        m_Window.DisableIconBarBtn(command, !m_ListCtrl.HasFocItem(), redraw);
}

bool CQV_VideoListDlg::DrawListItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)
{
    if (item.Part == LISTCTRL_PART_TEXT) {
        // The skin sets how the name, size and date share the width of a row.
        const auto [mode, gap, sizeWidth, dateWidth] = g_VdoPlyUI.VDOLST.MULTI_COL_PARAM;
        return CQV_FileManage::DrawFileTextMultiCol(surface, item, m_FileManage, {mode, gap, sizeWidth, dateWidth});
    }
    if (item.Part != LISTCTRL_PART_ICON)
        return false;
    if (m_FileManage.GetFileTypeByID(item.Index) == FILE_TYPE_FOLDER)
        return CQV_FileManage::DrawFileItemSingleCol(surface, item, m_FileManage);
    if (m_UndecodedBmp.IsValid())
        return surface.DrawAlphaBitmap(m_UndecodedBmp.Data(), item.Rect);
    return CQV_Image::LoadImageFromRes(surface.GetHdc(), IDB_VDO_UNDECODED, item.Rect, g_hAppResDLL);
}

void CQV_VideoListDlg::DrawContent(HDC dc)
{
    m_ListCtrl.Update(dc);
}

void CQV_VideoListDlg::EraseBkgnd()
{
    // The play screen is still turning the display back.
    if (CQV_DeviceAPI::GetLcdOrientation() != g_PubUI.LCD.DEF_ROTATE_MODE[kRotateOrientation])
        return;
    // Changing the state here makes this skip a single one: the next erase, after the video, draws
    // the list.
    if (g_nPlayLastPath == PLAY_LAST_ASKED) {
        // The video will cover the list before anyone has seen it.
        g_nPlayLastPath = PLAY_LAST_UNDER_WAY;
        return;
    }
    // PlayFocused stopped the top bar's updates; they start again when the list is back on the
    // screen.
    m_Window.DisableTopBarUpdate(false);
    Screen::EraseBkgnd();
    // The frame stands now, so a list that InitContent put off is loaded and slides in.
    if (!m_loaded) {
        LoadListData();
        SlideList(true);
    }
}

void CQV_VideoListDlg::SlideList(bool forward)
{
    // The slide needs the list's place on the screen, while ListRect gives it within the window.
    // If the slide can't be set up, the list is drawn at once.
    if (CQV_FolderSlide::Init(m_hWnd, ListRect().Offset(GetWindowRect().TopLeft()), !forward)) {
        m_ListCtrl.UpdateToHDC(CQV_FolderSlide::GetHDC(), 0, 0);
        CQV_FolderSlide::ReleaseHdcAndPlay();
    } else {
        m_ListCtrl.Update();
    }
    // LoadDir has changed the folder's name and perhaps the buttons, which lie outside the sliding
    // area.
    m_Window.Update();
}

void CQV_VideoListDlg::OnOpenItem()
{
    if (!m_ListCtrl.HasFocItem())
        return;
    if (!FocusesVideo()) {
        LoadDir(FocusedPath() + CQV_FileName::kSeparator);
        SlideList(true);
        return;
    }
    PlayFocused();
}

void CQV_VideoListDlg::PlayFocused()
{
    if (CQV_DeviceAPI::GetTvOutType() != TVOUT_LCD && g_AppConfig.TVOUT_FLAG[TVOUT_FLAG_SWITCHING])
        CQV_Pub::PostMessageToWindow(WM_PUB_TVOUT_BKGND, {}, 0, kTvOutBkgndForVideo);
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_PAUSE);
    m_Window.DisableTopBarUpdate();
    m_ListCtrl.StopAutoDraging();
    // What the list can build again is given up before the player opens.
    m_ListCtrl.FreeTempMemory(PlayerTurnsDisplay());

    // The play screen moves through the list, and its end is where the list's focus goes.
    CQV_VideoPlayerDlg player(&m_FileManage, static_cast<DWORD>(Focused()), m_hWnd);
    player.DoModal();
    // Stands before the return below, so that the paused background players go on in either case.
    CQV_Pub::BackgorundPlay(BKGND_PLAYER_ALL, BKGND_PLAY_RESUME);
    // On the way home the list will not be seen again, so its surface is not rebuilt.
    if (CQV_Pub::IsReturningHome())
        return;

    (void)CreateBkgndHDC(); // the surface logs its failure; the controls draw without it
    m_Window.ChangeWinBackground(m_bkgndDC.GetHdc());
    m_ListCtrl.ChangeWinBackground(m_bkgndDC.GetHdc());
    // The player can remove entries from the shared m_FileManage. A different count means the rows
    // are out of date and the folder is read again; otherwise moving the focus is enough.
    if (m_FileManage.GetCount() != m_ListCtrl.GetTotalNumber())
        LoadDir(m_FileManage.GetCurDir(), m_FileManage.GetFileNameByID(static_cast<int>(player.FileIndex())));
    else
        m_ListCtrl.SetFocItem(static_cast<int>(player.FileIndex()));
    Invalidate();
}

void CQV_VideoListDlg::OnPrevDir(LPARAM leaveAtRoot)
{
    // A copy, as LoadDir replaces the current folder while this name is still needed.
    const std::u16string left = m_FileManage.GetCurDir();
    if (CQV_FileManage::IsRootDir(left)) {
        if (leaveAtRoot > 0 || g_PubUI.FILMNG.EXIT_AT_ROOTDIR)
            PostClose();
        return;
    }
    LoadDir(CQV_FileName::GetPrevDirFromDir(left),
            CQV_FileName::GetFileNameFromPath(CQV_FileName::GetPathFromDir(left)));
    SlideList(false);
}

bool CQV_VideoListDlg::IsWritable() const
{
    // The setting matters for USB disks alone; other storages count as writable here.
    return g_AppConfig.OTG_FLAG[OTG_FLAG_MAY_WRITE] || !CQV_FileManage::IsUsbDiskPath(m_FileManage.GetCurDir());
}

// Decides whether the menu offers to delete or rename. The focus is tested first, as the tests
// after it need the focused entry's path.
bool CQV_VideoListDlg::IsRemovable() const
{
    return m_ListCtrl.HasFocItem() && !CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING)
           && !CQV_FileManage::IsInbuiltPath(FocusedPath()) && IsWritable();
}

void CQV_VideoListDlg::OnPopMenu(LPARAM point)
{
    const bool hasItem = m_ListCtrl.HasFocItem();
    CQV_PopMenuData menu;
    // An entry's id is the message of its command, so a choice can be posted as it is.
    const auto add = [&](bool offered, std::string_view key, UINT message) {
        if (offered)
            menu.AddItem(PublicText("POP_MENU", key), message);
    };
    add(qv::SkinOffers(qv::kOffersOpen) && hasItem, "OPEN", WM_VDOLST_OPEN);
    // Delete is offered for videos and not for folders, while rename below is offered for both.
    add(IsRemovable() && g_VdoPlyUI.VDOPLY.POPMENU_SHOW_FLAG[VDO_MENU_DELETE] && FocusesVideo(), "DELETE",
        WM_PUB_FILE_DELETE);
    add(IsRemovable() && g_AppConfig.SUPPORT_EDITOR && qv::SkinOffers(qv::kOffersRename)
            && CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD,
        "RENAME", WM_PUB_FILE_RENAME);
    add(hasItem, "ATTRIBUTION", WM_PUB_FILE_ATTRIBUTE);
    add(qv::SkinOffers(qv::kOffersParent) && !CQV_FileManage::IsRootDir(m_FileManage.GetCurDir()), "PREV_FOLDER",
        WM_PUB_PREV_DIR);
    add(qv::SkinOffers(qv::kOffersExit), "EXIT_APP", WM_PUB_CLOSE_WND);

    m_ListCtrl.StopAutoDraging();
    POINT place = CQV_PopMenuDlg::GetDefPos();
    // A long press brings the point where it happened; 0 means that there is none, as with the
    // menu key.
    if (point != 0)
        place = PointFromLParam(point);
    else
        place.x = std::min<LONG>(place.x, g_PubUI.LCD.SIZE.cx);
    // A negative id means that nothing was chosen. The command is posted so that it starts after
    // the menu has gone, not inside this handler.
    if (const int id = CQV_PopMenuDlg::PopMenu(menu, &place); id >= 0)
        PostAfterErase(static_cast<UINT>(id));
}

// Takes the entry out of both lists under the same index. The folder count is passed on anew,
// since removing a folder moves the first video's row up. The buttons are not redrawn, as the
// caller redraws everything.
void CQV_VideoListDlg::RemoveListItem(int index)
{
    m_FileManage.RemoveAt(index);
    m_ListCtrl.RemoveItem(index);
    m_ListCtrl.SetFirstMultiColItem(m_FileManage.GetFolderCount());
    ShowEntryButtons(/*redraw=*/false);
}

void CQV_VideoListDlg::OnDeleteFile()
{
    if (!m_ListCtrl.HasFocItem())
        return;
    m_ListCtrl.StopAutoDraging();
    // Kept to recognise the entry: if the focus is on another path after the question, nothing is
    // deleted.
    const std::u16string path = FocusedPath();
    // The icon bar's button leads here without passing the menu's tests, so a built-in file gets
    // its refusal here.
    if (CQV_FileManage::IsInbuiltPath(path)) {
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "OPERATE_FAILED");
        return;
    }
    // A storage that goes while the question is open changes the list.
    if (!CQV_MsgBoxDlg::AskDelete(CQV_MsgBoxDlg::DeleteQuestionFor(path)) || path != FocusedPath())
        return;

    // Clears the question from the screen before a deletion that may take long.
    Redraw();
    FILMNG_ERROR_TYPE result = FILMNG_NO_ERROR;
    {
        CQV_SysBusy busy;
        busy.Start(m_hWnd, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY, CQV_DeviceAPI::IsLcdVerticalRotated());
        result = CQV_FileManage::DeletePath(path, /*recursive=*/true, /*removeDir=*/true, /*clearAttributes=*/true);
    }
    if (result != FILMNG_NO_ERROR) {
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "DELETE_FAILED");
        return;
    }
    CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
    // Removed from the list after the deletion has succeeded, so a failed one leaves the row
    // standing.
    RemoveListItem(Focused());
    Redraw();
}

void CQV_VideoListDlg::OnRenameFile()
{
    if (!m_ListCtrl.HasFocItem())
        return;
    m_ListCtrl.StopAutoDraging();
    const std::u16string path = FocusedPath(), oldName = m_FileManage.GetFileNameByID(Focused());
    if (CQV_FileManage::IsInbuiltPath(path)) {
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "OPERATE_FAILED");
        return;
    }

    const bool isVideo = FocusesVideo();
    // A video's extension is not offered for editing; a folder's name is edited whole, dots
    // included.
    const std::u16string stem = isVideo ? CQV_FileName::GetNoextFileNameFromPath(path) : oldName;
    std::u16string typed = stem;
    // A name already longer than 32 characters sets the limit itself, so the editor can hold it
    // uncut. The path is compared again because the list may have changed while the editor was
    // open.
    if (CQV_EditorDlg::Editor({PublicText("POP_MENU", "RENAME"), &typed, std::max(kLongestName, stem.size())}) != IDOK
        || path != FocusedPath())
        return;
    if (typed.empty() || !CQV_FileManage::IsPlainName(typed)) {
        Redraw();
        CQV_MsgBoxDlg::MessageBox(CQV_FileManage::GetErrorMessage(
            typed.empty() ? (isVideo ? FILE_NAME_IS_EMPTY : FOLDER_NAME_IS_EMPTY) : OPERATE_FAILED));
        return;
    }

    // Puts the extension back: for trip.mp4 the stem is trip, and typing tour gives tour.mp4. For
    // a folder the stem is the whole name and nothing is added.
    const std::u16string name = typed + oldName.substr(stem.size());
    const FILMNG_ERROR_TYPE result = CQV_FileManage::ReNamePath(path, name);
    if (result == FILMNG_NO_ERROR) {
        CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
        // The new name may belong elsewhere in the sorted list, so the focus follows the entry to
        // the row that RenameAt returns.
        m_ListCtrl.SetFocItem(std::max(m_FileManage.RenameAt(Focused(), name), 0));
        Invalidate();
    } else if (result != FILMNG_SAME_NAME) {
        Redraw();
        CQV_MsgBoxDlg::MessageBox(CQV_FileManage::GetErrorMessage(result));
    }
}

void CQV_VideoListDlg::OnShowFileInfo()
{
    if (!m_ListCtrl.HasFocItem())
        return;
    m_ListCtrl.StopAutoDraging();
    const std::u16string path = FocusedPath();
    std::u16string text = CQV_FileManage::GetFileAttributeString(path, true);
    // The engine is the background music's while it plays.
    NTDV_FILEINFO info;
    // If the engine can't be asked or can't read the file, the box shows the file's attributes
    // alone.
    if (CQV_Pub::GetCurBkgndPlay(BKGND_PLAYER_AUDIO) == BKGND_PLAYER_NONE && FocusesVideo()
        && CQV_VideoAPI::GetFileinfo(path, info))
        text += u"\r\n" + FileInfoText(info);
    CQV_MsgBoxDlg::MessageBox(text, kFileInfoStyle);
}

void CQV_VideoListDlg::OnExtStorageAttach(WPARAM attached, LPARAM storage)
{
    const std::u16string& dir = m_FileManage.GetCurDir();
    // The root lists the storages themselves, so it is read again after any change. Another folder
    // matters only if it was on the storage that went.
    if (!CQV_FileManage::IsRootDir(dir) && !IsOnRemovedStorage(dir, attached, storage))
        return;
    CQV_Pub::PrintToLogFile(APP_ID_VDOPLY, "CQV_VideoListDlg::OnExtStorageAttach: Data lost!\r\n");
    LoadDir(u"\\");
    // With another window in front, a slide would draw over it; the rows are already up to date.
    if (IsForeground())
        SlideList(false);
}

bool CQV_VideoListDlg::HandleMessage(MSG& msg)
{
    // The exit key's down message closes the list. Its up message goes to the parent folder, and
    // the true sent along makes OnPrevDir close at the root. The key is used up in any case and
    // does not reach the list control.
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC) {
        if (msg.message == WM_KEYDOWN)
            PostClose();
        else if (msg.message == WM_KEYUP)
            PostMessage(WM_PUB_PREV_DIR, CTL_NOTIFY_CLICK, true);
        return true;
    }
    if (msg.message == WM_KEYUP && msg.wParam == g_AppConfig.KEY_MAPPING.POPMENU_KEY
        && g_VdoPlyUI.VDOLST.SUPPORT_POPMENU) {
        PostMessage(WM_PUB_POP_MENU);
        return true;
    }
    return m_ListCtrl.PreTranslateMessage(msg);
}

void CQV_VideoListDlg::OnTimer(UINT id)
{
    // Scrolling draws, so it rests while another window is in front or the program is on its way
    // home.
    if (id == kUpdateTimer && IsForeground() && !CQV_Pub::IsReturningHome()) {
        m_Window.ScrollText();
        m_ListCtrl.ScrollFocusedItem();
    }
}

void CQV_VideoListDlg::OnCloseWnd(LPARAM)
{
    // The desktop is to be on the screen again before the program spends time on saving.
    qv::HideForDesktop(*this);
    // If the program closes before the list was loaded, there is no current folder, and the one
    // saved earlier must stay.
    if (m_FileManage.IsLoaded())
        g_VdoPlySetting.LAST_LIST_DIR = m_FileManage.GetCurDir();
    m_ListCtrl.StopAutoDraging();
    KillTimer(kUpdateTimer);
    EndDialog(IDOK);
}
