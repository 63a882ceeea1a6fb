/*
 * Lists the installed programs as an icon grid or a plain list, and starts, uninstalls or
 * describes the focused one. LoadUserApps fills the program list, and the icon entries run
 * parallel to it by index, so a change to one calls for a reload of the other. The actions that
 * need a program's descriptor open it afresh instead of keeping it. A start passes from
 * OnListClick, which checks the program, to Start, which launches it; m_running then blocks a
 * second start until the next background erase restores the system state.
 */
#include "desktop/packages/user_app_list_dlg.h"

#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/programs/watchdog_pause.h"
#include "apppub/pub/screen/slides.h"
#include "core/graphics/image.h"
#include "core/ini/app_install.h"
#include "core/state/skin_bitmaps.h"
#include "desktop/images.h"
#include "desktop/main_setting.h"
#include "desktop/packages/busy.h"
#include "desktop/packages/install.h"
#include "desktop/texts.h"
#include "platform/text/case.h"

#include <utility>

using namespace qv::desktop;

namespace {

constexpr WORD kDialogId = 205;
constexpr UINT kSwitchMode = 33489;
constexpr UINT kOpen = 33490;
// Ties the decimal ids to their hexadecimal form, so that changing one without the other stops the
// build.
static_assert(kSwitchMode == 0x82D1);
static_assert(kOpen == 0x82D2);
/// Follows kOpen once the program's own message has left the screen.
constexpr UINT kStart = 33491;

// Programs at index 0 to 49 get their PNG decoded ahead, which bounds the memory held; the rest
// are read from file whenever they are drawn.
constexpr int kDecodedIcons = 50;
// Lower bound for a cell's width and height; it also keeps a skin's zero width from becoming a
// divisor in InitListCtrl.
constexpr LONG kSmallestCell = 20;

/// The elements of USERAPP_FLAG.
enum { kItemImage, kFocusImage, kScrollBar };

bool ShowsIcons()
{
    return g_MainAppSetting.USERAPP_DISP_MODE == 0;
}

std::u16string IndexPath(std::u16string_view name)
{
    return UserAppDir(name) + std::u16string(kIndexIni);
}

// Used for the icon grid only. Each background image needs both a loaded bitmap and its flag in
// the skin, and only the normal item image moves the placement to the bottom.
LISTCTRL_ADVPM GridLook()
{
    const auto& ui = g_MainUI.USERAPP_LIST;
    const auto& list = g_pCoreUI->LSTCTL;
    const auto [x, y] = ui.MARGIN;
    LISTCTRL_ADVPM look{.Margins = {x, x, list.MARGIN[CORE_UI::ListCtrl::kScrollBarGap], x, y, y},
                        .IconYMargin = list.CONTENT_XMARGIN,
                        .TextXMargin = list.TEXT_XMARGIN,
                        .MarginsGiven = true,
                        .ImagesGiven = true};
    if (const BitmapData* image = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK); image && ui.USERAPP_FLAG[kItemImage]) {
        look.NorItemImage = image;
        look.Placement = LISTCTRL_PLACE_BOTTOM;
    }
    if (const BitmapData* image = Core_GetAlphaBmp(CORE_ABMP_LSTCTL_ITEMBK_SEL); image && ui.USERAPP_FLAG[kFocusImage])
        look.SelItemImage = image;
    return look;
}

/// A program from outside may have left any of this switched off.
void RestoreSystemState()
{
    CQV_Pub::PrintMemoryInfo(u"End User App");
    CQV_DialogSlide::Disable(false);
    CQV_DeviceAPI::HideMainOsd(false);
    CQV_Pub::SetPubPreTranslateFlag(0);
    CQV_Pub::DisableAutoScrnSaver(false);
    CQV_Pub::DisableAutoKeyLock(false);
    CQV_Pub::SetWatchDogCount(0);
    CQV_Pub::DisableAutoStandby(false);
    // While something still plays in the background, automatic power-off is left as it stands.
    if (CQV_Pub::GetCurBkgndPlay() == BKGND_PLAYER_NONE)
        CQV_Pub::DisableAutoPowerOff(false);
}

} // namespace

void qv::desktop::LoadUserApps(CQV_FileManage& programs)
{
    programs.RemoveAll();
    programs.Load(CQV_Pub::GetAppPath(SYS_USERAPP_DIR, u"*.*"), FILE_TYPE_FOLDER, FILE_SORT_BY_NAME);
    // A folder that an install cut short left behind is no program.
    for (int item = programs.GetCount() - 1; item >= 0; --item) {
        // Walking from the last item down keeps the indexes still to be visited valid: removing
        // item 3 of 0 to 4 shifts only item 4, which has already been checked.
        if (!IsInstalledApp(programs.GetFileNameByID(item)))
            programs.RemoveAt(item);
    }
}

// A click in the list and the menu's open entry both send kOpen, so both pass the checks in
// OnListClick. kStart skips them because it is posted only after they have passed.
CQV_UserAppListDlg::CQV_UserAppListDlg(CQV_FileManage& programs)
    : ListScreen("CQV_UserAppListDlg", u"CQV_UserAppListDlg", kDialogId, APP_ID_USERAPP), m_programs(programs)
{
    OnClick(kOpen, [this] { OnListClick(); });
    OnClick(kStart, [this] { Start(); });
    OnClick(kSwitchMode, [this] { OnSwitchMode(); });
    OnClick(WM_PUB_FILE_ATTRIBUTE, [this] { OnAttribute(); });
    OnClick(WM_PUB_FILE_DELETE, [this] { OnUninstall(); });
}

bool CQV_UserAppListDlg::InitContent()
{
    InitFrame(GetAppTitle(APP_ID_USERAPP), ICON_BAR_MENU_ONLY);
    return Step("InitListCtrl", InitListCtrl());
}

// Runs when the dialog opens and again on each change of mode, hence the Destroy before the
// Create. A false return can leave the dialog without a usable list, so the caller must not go on
// using it.
bool CQV_UserAppListDlg::InitListCtrl()
{
    const auto& ui = g_MainUI.USERAPP_LIST;
    const RECT area = PanelRect();
    // The skin's own flag wins: with it off there is no scroll bar, whatever the common menu
    // setting says.
    const DWORD scrollBar = !ui.USERAPP_FLAG[kScrollBar]                                  ? LISTCTRL_SCRBAR_NEVER
                            : g_PubUI.COM.MENU_DIALOG_FLAG[MENU_DIALOG_SCROLL_BAR_ALWAYS] ? LISTCTRL_SCRBAR_ALWAYS
                                                                                          : LISTCTRL_SCRBAR_AUTO;
    const DWORD kind = ShowsIcons() ? LISTCTRL_ICON_TOP : LISTCTRL_ICON_LEFT;
    const LISTCTRL_ADVPM look = GridLook();

    m_ListCtrl.Destroy();
    LoadUserAppIcons();
    if (!m_ListCtrl.Create(m_hWnd, {.hBkgndDC = m_bkgndDC.GetHdc(), .Mode = kind | scrollBar, .Rect = area},
                           ShowsIcons() ? &look : nullptr))
        return false;
    Attach(m_ListCtrl, kOpen);
    m_ListCtrl.SetEmptyPicture(g_hMainResDLL, IDB_USERAPP_EMPTY);
    m_ListCtrl.SetEmptyText(MainText("FILE_MANAGE", "NO_USER_APP"), MainText("FILE_MANAGE", "NO_USER_APP_HOW"));
    m_ListCtrl.RegisterDrawItemCBFunc(
        [this](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) { return DrawItem(surface, item); });
    if (ShowsIcons()) {
        // An area 480 wide with margins of 10 and cells of 100 gives 460 / 100 = 4 columns. A cell
        // width of 0 counts as 20 and gives 23, and an area narrower than one cell still gets one
        // column.
        const int columns = (area.Width() - 2 * ui.MARGIN.cx) / std::max(ui.ITEM_SIZE.cx, kSmallestCell);
        m_ListCtrl.SetMultiColumnParam({std::max(columns, 1), std::max(ui.ITEM_SIZE.cy, kSmallestCell), ui.ICON_SIZE});
    }
    return m_ListCtrl.SetTotalNumber(m_programs.GetCount());
}

// In list mode this leaves m_icons empty, which DrawItem takes as a sign to draw the plain program
// icon.
void CQV_UserAppListDlg::LoadUserAppIcons()
{
    const auto [width, height] = g_MainUI.USERAPP_LIST.ICON_SIZE;
    m_icons.clear();
    for (int item = 0; ShowsIcons() && item < m_programs.GetCount(); ++item) {
        const std::u16string name = m_programs.GetFileNameByID(item);
        // Added even when the descriptor cannot be opened or names no icon, since DrawItem finds
        // an icon by the program's index.
        Icon& icon = m_icons.emplace_back();
        if (CQV_IniW index; index.Open(IndexPath(name)))
            icon.path = FileOfApp(index, UserAppDir(name), "ICON_FILE");
        if (item < kDecodedIcons && qv::EndsWithNoCase(icon.path, u".png")) {
            // A picture that cannot be read leaves the program its plain icon.
            (void)icon.bitmap.CreateBitmapDataFromFile(icon.path, PIXEL_LAYOUT_RGB565_ALPHA, width, height);
            // Fed after each attempt, because up to 50 pictures are decoded in one go.
            CQV_Pub::FeedSoftWatchDog();
        }
    }
}

bool CQV_UserAppListDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const
{
    if (item.Part == LISTCTRL_PART_TEXT)
        return CQV_FileManage::DrawFileItemSingleCol(surface, item, m_programs);
    // True for each item in list mode, where no icons are loaded.
    if (item.Index >= std::ssize(m_icons))
        return CQV_FileManage::DrawFileTypeIcon(surface, item.Rect, FILE_ICON_EXE);

    const Icon& icon = m_icons[item.Index];
    const HDC dc = surface.GetHdc();
    if (icon.bitmap.IsValid())
        return CQV_Image::DrawAlphaBitmap(dc, icon.bitmap.Data(), item.Rect);
    // Reached by pictures that were not decoded ahead. If there is no path or the load fails, the
    // plain icon is drawn instead, centred at its own size rather than given the whole cell.
    return (!icon.path.empty() && CQV_Image::LoadImageFromFile(dc, item.Rect, icon.path))
           || CQV_FileManage::DrawFileTypeIcon(surface, item.Rect.Centered(g_PubUI.FILMNG.TYPE_ICON_SIZE),
                                               FILE_ICON_EXE);
}

void CQV_UserAppListDlg::DrawContent(HDC dc)
{
    m_ListCtrl.Update(dc);
}

// The first erase after a launch is taken as the return from the program. The exchange clears
// m_running, so the state is restored once per launch and programs can be started again.
void CQV_UserAppListDlg::EraseBkgnd()
{
    CQV_Pub::DisableSoftWatchDog(false);
    ListScreen::EraseBkgnd();
    if (std::exchange(m_running, false))
        RestoreSystemState();
}

void CQV_UserAppListDlg::OnCloseWnd(LPARAM)
{
    // Start may have switched the soft watchdog off, and the dialog can close without another
    // erase to switch it back on.
    CQV_Pub::DisableSoftWatchDog(false);
    EndDialog(IDOK);
}

void CQV_UserAppListDlg::BuildMenu(CQV_PopMenuData& menu)
{
    menu.AddItem(MainText("FILE_MANAGE", ShowsIcons() ? "LIST_MODE" : "ICON_MODE"), kSwitchMode);
    if (!m_ListCtrl.HasFocItem())
        return;
    if (qv::SkinOffers(qv::kOffersOpen))
        AddItem(menu, "OPEN", kOpen);
    menu.AddItem(MainText("FILE_MANAGE", "UNINSTALL_APP"), WM_PUB_FILE_DELETE);
    AddItem(menu, "ATTRIBUTION", WM_PUB_FILE_ATTRIBUTE);
}

// Expects an index that is not open yet. Without a focused item it returns false silently; a
// descriptor that fails to open is reported here, so callers just return.
bool CQV_UserAppListDlg::OpenIndex(CQV_IniW& index)
{
    if (m_ListCtrl.HasFocItem() && !index.Open(IndexPath(FocusedName())))
        Tell("OPERATE_FAILED");
    return index.IsValid();
}

void CQV_UserAppListDlg::OnListClick()
{
    constexpr std::string_view kCaller = "CQV_UserAppListDlg::OnListClick";
    CQV_IniW index;
    if (m_running || !OpenIndex(index))
        return;
    // False asks for a fit without turning the screen: a program made for 800x480 may be installed
    // on a 480x800 device but is not started there.
    if (!SuitsScreen(index, false, kCaller)) {
        CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", "APP_RESOLUTION_ERROR");
    } else if (!SuitsLibraries(index, kCaller)) {
        CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", "APP_VERSION_ERROR");
    } else if (const std::u16string text = PackageMessage(index, "RUN_MESSAGE"); !text.empty()) {
        CQV_MsgBoxDlg::MessageBox(text);
        PostAfterErase(kStart);
    } else {
        Start();
    }
}

// May arrive as a posted message, after OnListClick has returned, so it checks m_running and opens
// the descriptor again.
void CQV_UserAppListDlg::Start()
{
    CQV_IniW index;
    if (m_running || !OpenIndex(index))
        return;
    const std::u16string dir = UserAppDir(FocusedName());
    std::u16string program = FileOfApp(index, dir, "EXE_FILE");
    // When EXE_FILE leads to no existing file, the program is looked for under its folder's name:
    // Maze falls back to Maze.exe in its own folder.
    if (!CQV_FileManage::IsExist(program))
        program = dir + FocusedName() + u".exe";

    const auto brief = index.Section("BRIEF").Optional();
    std::array<WORD, 3> flags{};
    brief.Read("RUN_FLAG", flags);
    // A RUN_FLAG of 1,0,1 stops the music, leaves the radio alone and runs the program with the
    // soft watchdog off.
    const auto [stopsMusic, stopsRadio, unwatched] = flags;
    if (stopsMusic)
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_AUDIO, BKGND_PLAY_STOP);
    if (stopsRadio)
        CQV_Pub::BackgorundPlay(BKGND_PLAYER_FM, BKGND_PLAY_STOP);

    FreeListMemory();
    CQV_Pub::PrintMemoryInfo(u"Start User App");
    // Stays false when the launch fails, so the user can try again and no state is restored for a
    // program that never ran.
    m_running = CQV_FileManage::ExecuteExeFile(program, brief.Text("CMD_LINE"));
    if (!m_running) {
        Tell("OPERATE_FAILED");
        return;
    }
    CQV_Pub::PostMessageToWindow(WM_PUB_FREE_MEMORY);
    if (unwatched)
        CQV_Pub::DisableSoftWatchDog(true);
}

void CQV_UserAppListDlg::OnAttribute()
{
    CQV_IniW index;
    if (!OpenIndex(index))
        return;
    std::u16string text;
    const auto addLine = [&](const std::u16string& label, const std::u16string& value) {
        if (!value.empty())
            text += CQV_FileManage::GetCaptionedText(label, value) + u"\n";
    };
    addLine(GetAppTitle(APP_ID_USERAPP), FocusedName());
    addLine(MainText("FILE_MANAGE", "COPYRIGHT_INFO"), PackageMessage(index, "COPYRIGHT_MESSAGE"));
    if (const std::u16string dir = CQV_AppInstall::GetResInstDir(index); CQV_FileManage::IsNandFlashPath(dir))
        addLine(MainText("FILE_MANAGE", "INSTALL_PATH"), dir);
    addLine(MainText("FILE_MANAGE", "INSTALL_TIME"),
            m_programs.GetCreationTimeByID(m_ListCtrl.GetFocItemID(), FILE_TIME_DATE_TIME));
    CQV_MsgBoxDlg::MessageBox(text, MSGBOX_LARGE | MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO);
}

void CQV_UserAppListDlg::OnUninstall()
{
    if (!m_ListCtrl.HasFocItem()
        || CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", "APP_UNINST_ASK", CQV_MsgBoxDlg::kDeleteAskStyle)
               != IDYES)
        return;
    // Clears the question off the screen before the removal, which may take a while.
    Redraw();
    const bool removed = WhileBusy(m_hWnd, [this] {
        const qv::WatchdogPause pause;
        return UninstallUserApp(FocusedName());
    });
    m_ListCtrl.StopAutoDraging();
    // Reloaded whatever the outcome, since a failed uninstall can keep the program listed. The
    // order matters: the icons are built from the new list, and the count must match both.
    LoadUserApps(m_programs);
    LoadUserAppIcons();
    m_ListCtrl.SetTotalNumber(m_programs.GetCount());
    Redraw();
    CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", removed ? "APP_UNINST_OK" : "APP_UNINST_FAILED");
}

void CQV_UserAppListDlg::OnSwitchMode()
{
    // Read before InitListCtrl destroys the control that holds it.
    const int focus = m_ListCtrl.GetFocItemID();
    // Stores the opposite mode: true becomes 1, the list, and false becomes 0, the icons.
    g_MainAppSetting.USERAPP_DISP_MODE = ShowsIcons();
    const bool saved = Main_SaveAppSetting(g_MainAppSetting);
    // Without a list there is nothing left to show, so the dialog closes.
    if (!Step("InitListCtrl", InitListCtrl())) {
        PostClose();
        return;
    }
    m_ListCtrl.SetFocItem(focus);
    Redraw();
    // Told over the list in its new mode, which stays until a later save keeps it.
    if (!saved)
        CQV_MsgBoxDlg::MessageBox(g_MainLangIni, "MESSAGE", "HOME_NOT_SAVED", MSGBOX_ICON_ERROR);
    CQV_Pub::PrintMemoryInfo();
}
