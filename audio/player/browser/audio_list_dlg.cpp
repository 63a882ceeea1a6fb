/*
 * Shows the music library and starts playing from it, in one of three forms: class buttons beside
 * the list, a class menu that gives way to the list, or a hidden browser that only serves a start
 * file. The constructor ties messages to handlers, InitControls builds the controls over one
 * shared background, and the library loads either then or after the first drawing. The class tab
 * holds the current browse kind in every form, even while hidden. EraseBkgnd is also the point of
 * return from the player, where focus, menu and background are brought up to date.
 */
#include "audio/player/browser/audio_list_dlg.h"

#include "apppub/dialogs/images.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/files/file_images.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/inbuilt_apps.h"
#include "apppub/pub/pub_constants.h"
#include "apppub/pub/pub_ui.h"
#include "apppub/pub/screen/pub_images.h"
#include "apppub/pub/upgrade.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/browser/images.h"
#include "audio/player/hand_over.h"
#include "audio/player/player_messages.h"
#include "audio/player/player_state.h"
#include "core/graphics/image.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "core/util/worker.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"

namespace {

// Windows CE counts thread priorities from 0 to 255 with the highest first, and a normal thread
// has 251, so this thread gives way to ordinary ones.
constexpr int kBelowMusicPriority = 253;
/// COM.MULTI_MENU_LEVEL of exactly this value hides the title's scrolling under the class menu.
constexpr BYTE kTwoLevelMenus = 1;
/// The panel style whose list area carries the right half of the public list bitmap.
constexpr BYTE kListBitmapStyle = 3;
constexpr UINT kPubListBitmap = 12;
constexpr UINT kPubListImage = 4001;

constexpr UINT kFirstClassIcon = IDB_ADOLST_CLASS_ALL;
constexpr UINT kBookmarkIcon = IDB_ADOLST_BOOKMARK;
constexpr UINT kUpdateIcon = IDB_ADOLST_UPDATE_LIB;
constexpr UINT kCurrentPlayIcon = IDB_ADOLST_CURRENT_PLAY;

// In the order of the browse kinds, as LoadClassBmp finds the name by index. Each name stands for
// two files, the plain one and the one with _Sel.
constexpr std::array<std::u16string_view, BROWSE_KIND_NUM> kClassImages = {
    u"AdoLst_All",   u"AdoLst_PlyLst", u"AdoLst_Artist", u"AdoLst_Album",
    u"AdoLst_Style", u"AdoLst_Age",    u"AdoLst_FilLst",
};

constexpr BUTTON_RES_EX kIconBar[] = {
    IconBarButton(true, WM_PUB_POP_MENU, IDB_PUB_MENU),
    IconBarButton(true, WM_PUB_PREV_DIR, IDB_PUB_PREV_DIR),
    IconBarButton(false, WM_ADOLST_BKGND_PLAY, IDB_ADOLST_BKGND_PLAY),
    IconBarButton(true, WM_PUB_FILE_ATTRIBUTE, IDB_PUB_FILE_ATTRIBUTE),
    IconBarButton(true, WM_PUB_FILE_RENAME, IDB_PUB_FILE_RENAME),
    IconBarButton(true, WM_ADOLST_DELETE, IDB_PUB_FILE_DELETE),
};

qv::DialogTraits Traits()
{
    UINT flags = PRETRANS_PASS_PUB_DLG | PRETRANS_QUICK_LONG_PRESS;
    // The directions are turned only for a setting of exactly 1 and only without the class menu.
    if (g_AppConfig.KEY_TRANS.LSTCTL_EXCH_DIR == 1 && g_PubUI.COM.MULTI_MENU_LEVEL == 0)
        flags |= PRETRANS_TURN_DIRECTIONS;
    return {.name = "CQV_AudioListDlg", .title = kAudioListDlgTitle, .slideId = IDD_AUDIO_LIST, .filterFlags = flags};
}

} // namespace

// m_bStartWithFile is fixed here for the dialog's life. It decides whether the background, menu
// and list are really built or the browser stays a mere host for the player.
CQV_AudioListDlg::CQV_AudioListDlg(std::u16string_view startFile)
    : Screen(Traits()), m_strStartFile(startFile), m_bStartWithFile(!startFile.empty())
{
    On(WM_ADOLST_MENU_NOTIFY, [this](WPARAM code) { OnMenuChoice(code); });
    // A click opens the item at once, while a change of focus only posts, so UpdateInfo runs from
    // the queue after the list has dealt with its own message.
    On(WM_ADOLST_LIST_NOTIFY, [this](WPARAM code) {
        if (code == CTL_NOTIFY_CLICK)
            m_FileListMng.OpenFocItem(CurKind());
        else if (code == CTL_NOTIFY_CHANGED)
            PostMessage(WM_ADOLST_UPDATE_INFO);
    });
    On(WM_ADOLST_ADD_TO_PLAYLIST, [this](WPARAM operation) { OnAddToPlayList(static_cast<UINT>(operation)); });
    On(WM_ADOLST_SHOW_PLAYER, [this] { m_playing.Show(); });
    On(WM_ADOLST_STOP_PLAYER, [this] { m_playing.Stop(); });
    // A wParam of 0 lets PlayFromBookmark ask first; the senders that have no need of a question
    // post 1.
    On(WM_ADOLST_PLAY_BOOKMARK, [this](WPARAM noQuestion) { PlayFromBookmark(noQuestion == 0); });
    On(WM_ADOLST_UPDATE_MEDIA_LIB, [this](WPARAM, LPARAM fromPlayer) { OnUpdateMediaLib(fromPlayer); });
    OnClick(WM_ADOLST_BKGND_PLAY, [this] { m_playing.GoToBkgndPlay(); });
    On(WM_ADOLST_INPUT_KEYWORD, [this](WPARAM code) { OnInputKeyword(code); });
    On(WM_ADOLST_PLAY_FOCUSED, [this](WPARAM, LPARAM startMs) { m_playing.PlayFocused(static_cast<DWORD>(startMs)); });
    for (const auto& [message, operation] : {std::pair{WM_ADOLST_NEW_PLAYLIST, MUSIC_OP_NEW_PLAYLIST},
                                             {WM_ADOLST_DELETE, MUSIC_OP_DELETE},
                                             {WM_ADOLST_CLEAR_PLAYLIST, MUSIC_OP_CLEAR_PLAYLIST},
                                             {WM_ADOLST_ADD_FOCUSED, MUSIC_OP_ADD_FOCUSED},
                                             {WM_ADOLST_ADD_ALL, MUSIC_OP_ADD_ALL}}) {
        // The operation is copied into the handler, but the list level and the kind are read at
        // the click, so they match what is shown at that moment.
        OnClick(message, [this, op = operation] { m_MusicLibMng.Operate(op, m_FileListMng.m_uListLevel, CurKind()); });
    }
    On(WM_ADOLST_CLASS_CHANGED, [this](WPARAM code) {
        if (code == CTL_NOTIFY_PRESS)
            OnClassChanged();
    });
    On(WM_ADOLST_UPDATE_TITLE, [this] { UpdateTitle(); });
    On(WM_ADOLST_UPDATE_INFO, [this] { UpdateInfo(); });
    On(WM_PLAYER_SECOND_INSTANCE, [this](WPARAM, LPARAM withFile) { OnSecondInstance(withFile); });
    On(WM_ADOLST_LIBRARY_NOT_SAVED, [] {
        CQV_MsgBoxDlg::MessageBox(g_AdoPlyLangIni, "MESSAGE", "LIBRARY_UPDATE_NOT_SAVED",
                                  MSGBOX_OK | MSGBOX_ICON_ERROR);
    });
    OnClick(WM_PUB_POP_MENU, [this](LPARAM point) { OnPopMenu(point); });
    On(WM_PUB_PREV_DIR, [this](WPARAM code, LPARAM lParam) {
        if (code == 0)
            OnPrevDir(lParam);
    });
    OnClick(WM_PUB_FILE_ATTRIBUTE, [this] { OnAttribute(); });
    OnClick(WM_PUB_FILE_RENAME,
            [this] { m_MusicLibMng.Operate(MUSIC_OP_RENAME, m_FileListMng.m_uListLevel, CurKind()); });
    OnClick(WM_PUB_FILE_DELETE, [] { CQV_MsgBoxDlg::MessageBox("MESSAGE", "DELETE_FAILED"); });
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) {
        // Releases the lists' temporary memory before the other dialog is made.
        FreeListMemory();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    });
    On(WM_PUB_EXT_STORAGE_ATTACH, [this](WPARAM attached, LPARAM storage) { OnExtStorageAttach(attached, storage); });
    On(WM_PUB_BKGND_PLAY_PAUSE, [this] { m_playing.OnBkgndPlayPause(); });
    On(WM_PUB_BKGND_PLAY_RESUME, [this] { m_playing.ResumeBkgndPlay(); });
    On(WM_PUB_CHANGE_TEXT_COLOR, [this](WPARAM wParam, LPARAM lParam) { OnChangeTextColor(wParam, lParam); });
}

bool CQV_AudioListDlg::MenuStyle() const
{
    return g_PubUI.COM.MULTI_MENU_LEVEL != 0;
}

UINT CQV_AudioListDlg::FrameType() const
{
    return WINDOW_ICONBAR | WINDOW_MUSIC_PLAYER | WINDOW_VOLUME_BTN;
}

// Works in the menu style too, since the tab is made there and merely hidden. Without a focused
// button the kind is all files.
UINT CQV_AudioListDlg::CurKind() const
{
    const int focused = m_ClassTab.GetFocusedButtonID();
    return focused >= 0 ? m_nClassType[focused] : BROWSE_ALL_FILES;
}

// Looks for the file on each call, so a bookmark whose file has gone is no longer offered.
bool CQV_AudioListDlg::HasBookmark() const
{
    return g_AdoPlySetting.PLAY_BOOKMARK && CQV_FileManage::IsExist(g_AdoPlySetting.LAST_PLAY_PATH);
}

void CQV_AudioListDlg::FocusClass(UINT kind)
{
    // A kind beyond the last one focuses the last button instead of running past the table.
    m_ClassTab.SetFocusedButton(static_cast<int>(std::min<UINT>(kind, BROWSE_KIND_NUM - 1)), false);
}

bool CQV_AudioListDlg::InitControls()
{
    CeSetThreadPriority(kBelowMusicPriority);
    AdoPly_YieldWhileMusicPlays();
    // The names have to be there before InitContent, which hands them to the class tab and the
    // list and later to the menu.
    InitClassName();
    // The background comes first because the controls made in InitContent receive its device
    // context. A failed step stops the ones after it.
    if (!Step("CreateBkgndHDC", CreateBkgndHDC()) || !Step("InitWindow", InitWindow()))
        return false;
    return InitContent();
}

void CQV_AudioListDlg::InitClassName()
{
    // The language file counts from 1, so kind 0 reads CLASS_1.
    for (std::size_t i = 0; i < BROWSE_KIND_NUM; ++i)
        m_strClassName[i] = g_AdoPlyLangIni.ReadText("ADOLST_CLASS", qv::Format("CLASS_%d", i + 1));
}

// Failure of the class tab, the file list or the library manager ends the dialog. The class menu
// and the file information are only logged, and the later code checks whether they were made.
bool CQV_AudioListDlg::InitContent()
{
    InitFrame();
    if (!Step("InitClassTab", InitClassTab()))
        return false;
    m_FileListMng.SetKindLabels(m_strClassName);
    // Must come before the file information and the library manager, which are given pointers to
    // this list.
    if (!qv::Succeeded(
            m_FileListMng.Create(m_hWnd, m_bkgndDC.GetHdc(), &m_ID3Manage, CQV_Pub::GetAppDir(MUSIC_DIR), {}),
            "CQV_AudioListDlg::OnInitDialog: Init m_FileListMng failed!\r\n"))
        return false;
    // With a start file the class menu is not made at all, and the sort order comes from the data
    // shared between the programs.
    if (m_bStartWithFile)
        m_FileListMng.m_uSortType = static_cast<FILE_SORT_TYPE>(g_AppSharedData.FILE_SORT_ID);
    else if (MenuStyle() && !InitMenuList())
        qv::Log("CQV_AudioListDlg::OnInitDialog: the menu list could not be made!\r\n");
    if (!m_FileInfoShow.Init(&m_ID3Manage, &m_FileListMng))
        qv::Log("CQV_AudioListDlg::OnInitDialog: the file information could not be made!\r\n");
    if (!qv::Succeeded(m_MusicLibMng.Init(m_hWnd, &m_ID3Manage, &m_FileListMng),
                       "CQV_AudioListDlg::OnInitDialog: Init m_MusicLibMng failed!\r\n"))
        return false;

    if (m_bStartWithFile) {
        // The last played file goes through the bookmark without a question, and the request is
        // marked as passed on. Any other start file is played directly.
        if (g_nPlayLastPath == PLAY_LAST_ASKED) {
            PostMessage(WM_ADOLST_PLAY_BOOKMARK, 1);
            g_nPlayLastPath = PLAY_LAST_HANDED_ON;
        } else {
            PlaySpecialFile();
        }
    } else if (HasBookmark()) {
        // With class buttons the question follows the first erase. In the menu style a countdown
        // starts instead: 5 seconds give 5000 ms for OnTimer to use up, and 0 means no automatic
        // start.
        if (!MenuStyle())
            PostAfterErase(WM_ADOLST_PLAY_BOOKMARK, 0);
        else if (const BYTE seconds = g_AppConfig.ADOPLY.BOOKMARK_FLAG[ADOPLY_BOOKMARK_AUTO_SECONDS]; seconds != 0)
            m_uBookmarkDelay.Start(seconds * qv::kMsPerSecond);
    }

    // Otherwise EraseBkgnd loads the library, once the empty frame has been drawn.
    if (!g_PubUI.COM.LIST_DIALOG_FLAG[LIST_DIALOG_FRAME_FIRST])
        LoadLibraryLate();
    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
    qv::WaitForDesktopAnimation();
    return true;
}

// Called from InitContent or EraseBkgnd, but works only once. The menu is filled first, as it
// needs nothing from the library; the list needs it and is filled after the loading. With a start
// file neither is filled.
void CQV_AudioListDlg::LoadLibraryLate()
{
    if (m_bLibraryLoaded)
        return;
    if (MenuStyle() && !m_bStartWithFile)
        FillMenuList();
    InitMediaLib();
    if (!m_bStartWithFile && !MenuStyle()) {
        m_FileListMng.FillList(CurKind(), IsWindowVisible());
        m_Window.SetIconBarText(m_FileListMng.GetTitle());
    }
}

void CQV_AudioListDlg::InitMediaLib()
{
    // Set before the loading and whatever its outcome, so a library that could not be saved is not
    // loaded again at the next erase.
    m_bLibraryLoaded = true;
    // Told once the browser is on the screen; the library in memory is the new one, for the close to save.
    if (!AdoPly_InitMediaLib(m_ID3Manage, m_hWnd, m_bStartWithFile))
        PostMessage(WM_ADOLST_LIBRARY_NOT_SAVED);
}

void CQV_AudioListDlg::InitFrame()
{
    m_Window.SetTitleText(g_InbuiltAppTitleList[APP_ID_ADOPLY].view());
    if (g_PubUI.FILMNG.TREAT_EXIT_AS_PREV)
        m_Window.AttachExitBtnMessage(WM_PUB_PREV_DIR);
    else
        m_Window.AttachExitBtnMessage(WM_PUB_CLOSE_WND, 1);
    CQV_Pub::InitListWindowIconList(m_Window, kIconBar, g_AdoPlyUI.ADOLST.ICONBAR_ICON_LIST,
                                    qv::ListValues(g_AdoPlyUI.ADOLST.ICONBAR_ICON_ATLEFT), g_hAdoPlyResDLL);
}

bool CQV_AudioListDlg::LoadClassBmp()
{
    bool loaded = true;
    for (std::size_t i = 0; i < kClassBmpNum; ++i) {
        // Even indexes are the plain images and odd ones the selected: index 5 gives the third
        // name with _Sel.
        const std::u16string name = std::u16string(kClassImages[i / 2]) + (i % 2 == 0 ? u"" : u"_Sel");
        const std::u16string path = qv::Format(u"%s%s.%s", CQV_Pub::GetUiDir(ALPHABMP_DIR), name, u"abm");
        // The load stands on the left of the and, so the remaining images are still tried after
        // one has failed.
        loaded = CQV_Upgrade::LoadAlphaBitmapFromFile(m_ClassBmp[i].Receive(), path) && loaded;
    }
    // Means that loading was tried, not that it succeeded. EraseBkgnd uses it to tell images
    // released in the meantime from images this style never loads.
    m_bClassBmpLoaded = true;
    return loaded;
}

// The loaded flag stays set on purpose: with it, the next EraseBkgnd finds the first image gone
// and loads them all again.
void CQV_AudioListDlg::ReleaseClassBmp()
{
    for (CQV_IBitmap& bitmap : m_ClassBmp)
        bitmap.Release();
}

bool CQV_AudioListDlg::InitClassTab()
{
    const auto& layout = g_AdoPlyUI.ADOLST;
    if (!m_ClassTab.Create(m_hWnd, {.bkgndDC = m_bkgndDC.GetHdc()}))
        return false;
    m_ClassTab.AttachMessage(WM_ADOLST_CLASS_CHANGED);
    const COLORREF text = CQV_Pub::GetSysColor(layout.CLS_BTN_TXT_CL);
    m_ClassTab.SetTextColor(text, text, text, text);
    m_ClassTab.SetTextFormat(DT_VCENTER | DT_SINGLELINE);
    m_ClassTab.SetTextXBegin(layout.CLS_BTN_TXT_BEGIN);
    if (!MenuStyle())
        LoadClassBmp();

    // Starts with no height, as each button has its own. With a top of 100 and heights of 40 and
    // 50, the first covers 100 to 140 and the second 140 to 190.
    RECT button = RECT::At(layout.CLASSIFY_RECT.x, layout.CLASSIFY_RECT.y, layout.CLASSIFY_RECT.cx, 0);
    for (std::size_t i = 0; i < BROWSE_KIND_NUM; ++i) {
        button.bottom = button.top + layout.CLS_BTN_CY[i];
        BUTTON_RES images;
        // The icons lie in the resources as pairs, plain then focused, so kind 2 uses the first id
        // plus 4 and plus 5.
        if (MenuStyle()) {
            images = {.module = g_hAdoPlyResDLL,
                      .normal = kFirstClassIcon + 2 * static_cast<UINT>(i),
                      .focused = kFirstClassIcon + 2 * static_cast<UINT>(i) + 1};
        } else {
            images = {.module = g_hAdoPlyResDLL,
                      .normal = &m_ClassBmp[2 * i].Data(),
                      .focused = &m_ClassBmp[2 * i + 1].Data()};
        }
        if (!m_ClassTab.AddButton(button, m_strClassName[i], &images))
            return false;
        m_nClassType[i] = static_cast<UINT>(i);
        button = button.Offset(0, button.Height());
    }
    m_ClassTab.SetFocusedButton(0, false);
    // Hidden but not left out, because CurKind reads the kind from its focus.
    if (MenuStyle())
        m_ClassTab.Hide(true);
    return true;
}

bool CQV_AudioListDlg::InitMenuList()
{
    const auto& com = g_PubUI.COM;
    const auto& layout = g_AdoPlyUI.ADOLST;
    const SIZE lcd = g_PubUI.LCD.SIZE;
    DWORD mode = LISTCTRL_CALLBACK_OFF | LISTCTRL_ICON_LEFT;
    if (com.MENU_DIALOG_FLAG[MENU_DIALOG_SCROLL_BAR_ALWAYS])
        mode |= LISTCTRL_SCRBAR_ALWAYS;
    // An icon size with a zero side means a menu of text alone, which also drops the icon margin
    // below.
    if (layout.CLASS_ICON_SIZE.cx == 0 || layout.CLASS_ICON_SIZE.cy == 0)
        mode |= LISTCTRL_TEXT_ONLY;
    // Without the icon bar the menu begins right under the title and covers the bar's place.
    const LONG top = layout.MENU_SHOW_ICONBAR ? g_pCoreUI->WINDOW.ICONBAR_BOTTOM : g_pCoreUI->WINDOW.TITLE_BOTTOM;
    const auto& margin = com.DLG_BKGND_MARGIN;
    const RECT rect{margin[kDialogLeft], top + margin[kDialogTop], lcd.cx - margin[kDialogRight],
                    lcd.cy - margin[kDialogBottom]};
    // The list control's own look, but for the margin above and below the rows.
    const CORE_UI::ListCtrl& skin = g_pCoreUI->LSTCTL;
    // These values matter only when the skin gives a row margin; otherwise Create gets a null look
    // and the control keeps its own.
    const auto [sides, ends, barGap, barRight] = skin.MARGIN;
    const int yMargin = layout.MENU_LIST_YMARGIN;
    const LISTCTRL_ADVPM menuLook{.Margins = {sides, sides, barGap, barRight, yMargin, yMargin},
                                  .ContentXMargin = skin.CONTENT_XMARGIN,
                                  .IconXMargin =
                                      (mode & LISTCTRL_TEXT_ONLY) == LISTCTRL_TEXT_ONLY ? 0 : skin.ICON_XMARGIN,
                                  .TextXMargin = skin.TEXT_XMARGIN,
                                  .MarginsGiven = true};
    if (!m_MenuList.Create(m_hWnd,
                           {.ResType = GUI_RES_BITMAP, .hBkgndDC = m_bkgndDC.GetHdc(), .Mode = mode, .Rect = rect},
                           layout.MENU_LIST_YMARGIN ? &menuLook : nullptr))
        return false;
    // Guards the later uses of the menu, which may be missing because of the style, a start file
    // or a failed creation.
    m_bMenuListMade = true;
    m_FileListMng.Hide(true);
    m_MenuList.AttachMessage(WM_ADOLST_MENU_NOTIFY);
    m_MenuList.SetIconRes(GUI_RES_ID, g_hAdoPlyResDLL);
    m_MenuList.SetIconSize(layout.CLASS_ICON_SIZE);
    if (com.MENU_DIALOG_FLAG[MENU_DIALOG_ONE_TAP])
        m_MenuList.DisableDoubleClick();
    return true;
}

// m_MenuCmdIDs runs parallel to the rows: entry n is the command of row n, either a message or a
// bare browse kind. Every row added or removed needs the same change there, or a choice would
// carry out a neighbour's command.
void CQV_AudioListDlg::FillMenuList()
{
    if (!m_bMenuListMade)
        return;
    const auto text = [](std::string_view key) { return g_AdoPlyLangIni.ReadText("POP_MENU", key); };
    m_MenuList.RemoveAllItems();
    m_MenuCmdIDs.clear();
    if (HasBookmark()) {
        m_MenuList.AddItem(text("PLAY_BOOKMARK"), kBookmarkIcon);
        m_MenuCmdIDs.push_back(WM_ADOLST_PLAY_BOOKMARK);
    }
    for (UINT kind = 0; kind < BROWSE_KIND_NUM; ++kind) {
        // The gap left by the playlists means that a row number is not a kind, so the kind is
        // stored as the command.
        if (kind == BROWSE_PLAYLISTS)
            continue;
        m_MenuList.AddItem(m_strClassName[kind], kFirstClassIcon + 2 * kind);
        m_MenuCmdIDs.push_back(static_cast<WORD>(kind));
    }
    m_MenuList.AddItem(text("UPDATE_MEDIA_LIB"), kUpdateIcon);
    m_MenuCmdIDs.push_back(WM_ADOLST_UPDATE_MEDIA_LIB);
    m_MenuList.SetFocItem(0);
}

// Keeps the top row in step with the player: the playing track while a player exists, else the
// bookmark if there is one. The old row goes before the new one comes, and a second call in the
// same state changes nothing.
void CQV_AudioListDlg::UpdateMenuFirstItem()
{
    if (!m_bMenuListMade)
        return;
    const auto text = [](std::string_view key) { return g_AdoPlyLangIni.ReadText("POP_MENU", key); };
    // Noted before the rows change, because afterwards the focused index may belong to another
    // row. The focus is then put back on whatever stands first.
    const bool focusedFirst = m_MenuList.GetFocItemID() == 0;
    const WORD first = m_MenuCmdIDs.empty() ? 0 : m_MenuCmdIDs.front();
    const auto removeFirst = [&] {
        m_MenuList.RemoveItem(0);
        m_MenuCmdIDs.erase(m_MenuCmdIDs.begin());
    };
    const auto insertFirst = [&](std::string_view key, UINT icon, WORD command) {
        m_MenuList.InsertItem(0, text(key), icon, false);
        m_MenuCmdIDs.insert(m_MenuCmdIDs.begin(), command);
    };
    if (m_playing.Exists()) {
        if (first == WM_ADOLST_PLAY_BOOKMARK)
            removeFirst();
        if (m_MenuCmdIDs.empty() || m_MenuCmdIDs.front() != WM_ADOLST_SHOW_PLAYER)
            insertFirst("CURRENT_PLAY", kCurrentPlayIcon, WM_ADOLST_SHOW_PLAYER);
    } else {
        if (first == WM_ADOLST_SHOW_PLAYER)
            removeFirst();
        if (HasBookmark() && (m_MenuCmdIDs.empty() || m_MenuCmdIDs.front() != WM_ADOLST_PLAY_BOOKMARK))
            insertFirst("PLAY_BOOKMARK", kBookmarkIcon, WM_ADOLST_PLAY_BOOKMARK);
    }
    if (focusedFirst)
        m_MenuList.SetFocItem(0);
}

void CQV_AudioListDlg::DrawBackground()
{
    const auto& layout = g_AdoPlyUI.ADOLST;
    const auto& window = g_pCoreUI->WINDOW;
    const SIZE lcd = g_PubUI.LCD.SIZE;
    CQV_Pub::DrawDsktpBkgnd(m_bkgndDC);
    m_bMenuBkgnd = false;
    const BYTE pubStyle = g_PubUI.COM.DLG_BKGND_STYLE;
    // The skin's own list bitmap is used only if the browser asks for it and the public style does
    // not; the other cases draw the public panel.
    if (pubStyle == kListBitmapStyle || layout.DLG_BKGND_STYLE != kListBitmapStyle) {
        const bool menuView = MenuOverIconBar();
        const RECT panel{0, menuView ? window.TITLE_BOTTOM : window.ICONBAR_BOTTOM, lcd.cx, lcd.cy};
        CQV_Pub::DialogDrawPubBkgnd(m_bkgndDC, &panel, pubStyle);
        // Remembers which panel the background holds, so that ShowLibraryList and EraseBkgnd can
        // tell when it no longer fits the view.
        m_bMenuBkgnd = menuView;
        return;
    }
    const RECT list = CMusicLibList::ListRect();
    const BitmapData& bitmap = g_PubAlphaBmp[kPubListBitmap];
    if (bitmap.IsValid()) {
        // Takes the source from the middle to the right edge: 400 to 800 for a bitmap 800 wide.
        const RECT rightHalf{bitmap.Width / 2, 0, bitmap.Width, bitmap.Height};
        m_bkgndDC.FillAlphaBitmap(bitmap, list, &rightHalf);
    } else {
        CQV_Image::LoadImageFromRes(m_bkgndDC.GetHdc(), kPubListImage, list, nullptr);
    }
}

bool CQV_AudioListDlg::CreateBkgndHDC()
{
    if (!m_bStartWithFile)
        return Screen::CreateBkgndHDC();
    // With a start file EraseBkgnd never draws the browser, so one pixel is enough to give the
    // controls a valid device context.
    constexpr int kHiddenSize = 1;
    return m_bkgndDC.Create(m_hWnd, kHiddenSize, kHiddenSize, "CQV_AudioListDlg::CreateBkgndHDC");
}

// The controls keep the handle they were given, so each has to learn the new one. The file
// information is missing here because it gets the handle with every drawing.
void CQV_AudioListDlg::RebuildBkgnd()
{
    if (!CreateBkgndHDC())
        return;
    const HDC background = m_bkgndDC.GetHdc();
    m_Window.ChangeWinBackground(background);
    m_FileListMng.ChangeWinBackground(background);
    if (m_bMenuListMade)
        m_MenuList.ChangeWinBackground(background);
    if (!MenuStyle())
        m_ClassTab.ChangeWinBackground(background);
}

bool CQV_AudioListDlg::MenuOverIconBar() const
{
    return MenuShown() && !g_AdoPlyUI.ADOLST.MENU_SHOW_ICONBAR;
}

// From back to front: background, frame, content. When the menu covers the icon bar, only the
// title bar of the frame is drawn.
void CQV_AudioListDlg::Draw(HDC dc)
{
    BitBlt(dc, 0, 0, m_bkgndDC.GetWidth(), m_bkgndDC.GetHeight(), m_bkgndDC.GetHdc(), 0, 0);
    m_Window.Update(dc, true, MenuOverIconBar() ? WINDOW_AREA_TITLE_BAR : WINDOW_AREA_ALL);
    DrawContent(dc);
}

bool CQV_AudioListDlg::Route(MSG& msg)
{
    // Under the class menu the icon bar is not there to be touched.
    const bool belowTitle = PUB_IsTouchMessage(msg) && PointFromLParam(msg.lParam).y >= g_pCoreUI->WINDOW.TITLE_BOTTOM;
    // The frame's bar is covered there, so its own routing is passed over on purpose.
    return MenuOverIconBar() && belowTitle ? qv::Dialog::Route(msg) // NOLINT(bugprone-parent-virtual-call)
                                           : Screen::Route(msg);
}

void CQV_AudioListDlg::DrawContent(HDC dc)
{
    if (MenuShown()) {
        m_MenuList.Update(dc);
        return;
    }
    if (!MenuStyle())
        m_ClassTab.Update(dc);
    if (IsWindowVisible() && ListShown())
        m_FileListMng.Update(dc);
    if (m_FileInfoShow.HasBox()) {
        m_FileInfoShow.GetFocItemInfo(CurKind());
        m_FileInfoShow.Draw(dc, m_bkgndDC.GetHdc());
    }
}

void CQV_AudioListDlg::ShowLibraryList(bool show)
{
    m_FileListMng.Hide(!show);
    if (m_bMenuListMade)
        m_MenuList.Hide(show);
    // The icon bar's text is the list's title and would be wrong above the menu.
    if (!show)
        m_Window.SetIconBarText({});
    // Asked after the switch above, because the answer depends on which of the two is shown. A
    // skin that keeps the icon bar has the same panel in both views and needs no rebuilding.
    if (MenuStyle() && MenuOverIconBar() != m_bMenuBkgnd)
        RebuildBkgnd();
}

void CQV_AudioListDlg::UpdateTitle()
{
    // The text is set even while hidden, so the next full drawing has it; only the drawing at once
    // needs a visible list.
    m_Window.SetIconBarText(m_FileListMng.GetTitle());
    if (ListShown() && IsWindowVisible())
        m_Window.Update(qv::WindowDC(m_hWnd), true, WINDOW_AREA_ALL);
}

void CQV_AudioListDlg::UpdateInfo()
{
    // Folders and files mix in this view, so the level follows the focused row and the library
    // operations act on the right kind of thing. It is set before the return below, as it is
    // needed without an information box too. The row count is checked before the icon is looked
    // up.
    if (CurKind() == BROWSE_FOLDERS) {
        const bool onFolder = m_FileListMng.GetTotalNumber() > 0 && m_FileListMng.HasFocItem()
                              && m_FileListMng.GetIconList()[m_FileListMng.GetFocItemID()] == FILE_ICON_FOLDER;
        m_FileListMng.m_uListLevel = onFolder ? LIST_LEVEL_FOLDER : LIST_LEVEL_FILES;
    }
    if (!m_FileInfoShow.HasBox() || !IsWindowVisible() || !ListShown())
        return;
    m_FileInfoShow.GetFocItemInfo(CurKind());
    m_FileInfoShow.Draw(qv::WindowDC(m_hWnd), m_bkgndDC.GetHdc());
}

void CQV_AudioListDlg::EraseBkgnd()
{
    AdoPly_YieldWhileMusicPlays();
    // Moves the focus to the playing track only on request and only if the class shown is the last
    // one kept in the settings. The request is dropped after this erase, used or not, so it cannot
    // move the focus later.
    if (!m_bStartWithFile && !m_bInBkgndPlay && ListShown() && m_playing.Exists() && m_bSyncPlayFocus
        && CurKind() == g_AdoPlySetting.LAST_CLASS_BTN)
        m_playing.FocusPlayingTrack();
    m_bSyncPlayFocus = false;

    if (m_bStartWithFile) {
        // Being erased after the player was shown means that the player has gone, and a browser
        // opened for one file closes with it.
        if (m_bPlayerShown) {
            PostMessage(WM_PUB_CLOSE_WND, 0, 1);
            m_bPlayerShown = false;
        }
    } else if (m_bInBkgndPlay && m_playing.Exists() && !MenuStyle()) {
        // With class buttons, coming back from background play leads straight to the player. The
        // flag is cleared so that the next erase draws the browser.
        PostMessage(WM_ADOLST_SHOW_PLAYER);
        m_bInBkgndPlay = false;
    } else {
        if (MenuStyle()) {
            UpdateMenuFirstItem();
            // Back from background play, the menu shows again with its first item, which is the music.
            if (m_bMenuListMade && m_MenuList.IsHidden() && !ListShown()) {
                m_MenuList.Hide(false);
                m_MenuList.SetFocItem(0);
            }
        }
        // Rebuilds when the background is gone or when its panel was drawn for the other view.
        if (!m_bkgndDC.IsValid()
            || (MenuStyle() && !g_AdoPlyUI.ADOLST.MENU_SHOW_ICONBAR && MenuShown() != m_bMenuBkgnd))
            RebuildBkgnd();
        if (m_bClassBmpLoaded && !m_ClassBmp[0].IsValid()) {
            qv::Log("CQV_AudioListDlg::EraseBkgnd: ReLoad ABmpAdoList!\r\n");
            LoadClassBmp();
        }
        // The button that takes the music into the background acts only on music that may go on there.
        m_Window.DisableIconBarBtn(WM_ADOLST_BKGND_PLAY, !m_playing.MayGoToBkgndPlay());
        Screen::EraseBkgnd();
    }

    // The frame is already on the screen here, so the user sees it during the loading. What was
    // filled since then has to be drawn separately, first the title and then the menu.
    if (g_PubUI.COM.LIST_DIALOG_FLAG[LIST_DIALOG_FRAME_FIRST] && !m_bLibraryLoaded) {
        LoadLibraryLate();
        UpdateTitle();
        if (MenuShown())
            m_MenuList.Update();
    }
}

void CQV_AudioListDlg::OnTimer(UINT id)
{
    if (id != kUpdateTimer)
        return;
    // Scrolling stops while the window is hidden, behind another or on the way home.
    if (IsWindowVisible() && IsForeground() && !CQV_Pub::IsReturningHome()) {
        const bool quietTitle =
            g_PubUI.COM.MULTI_MENU_LEVEL == kTwoLevelMenus && !g_AdoPlyUI.ADOLST.MENU_SHOW_ICONBAR && !ListShown();
        if (!quietTitle)
            m_Window.ScrollText();
        if (ListShown())
            m_FileListMng.ScrollFocusedItem();
    }
    // Stands outside the test above, so the countdown goes on while the window is covered. With a
    // timer of 500 ms a delay of 5 seconds takes ten ticks, and the track then starts without a
    // question.
    if (m_uBookmarkDelay.Tick(g_AppConfig.UI_UPDATE_TIME))
        PostMessage(WM_ADOLST_PLAY_BOOKMARK, 1);
}

bool CQV_AudioListDlg::HandleKey(const MSG& msg)
{
    const bool down = msg.message == WM_KEYDOWN;
    const WPARAM key = msg.wParam;
    const bool sideways = key == APP_KEY_LEFT || key == APP_KEY_RIGHT;
    if (sideways && !MenuStyle() && ListShown()) {
        m_ClassTab.MoveFocus(key == APP_KEY_RIGHT);
        return true;
    }
    if (key == APP_KEY_ESC) {
        // A held key leaves at once; a brief one goes up a level first.
        if (down || !ListShown())
            PostMessage(WM_PUB_CLOSE_WND, 0, 1);
        else
            PostMessage(WM_PUB_PREV_DIR, 0, 1);
        return true;
    }
    // Acts on the release, not the press, and only over the library list.
    if (!down && key == g_AppConfig.KEY_MAPPING.POPMENU_KEY && g_AdoPlyUI.ADOLST.SUPPORT_POPMENU && ListShown()) {
        PostMessage(WM_PUB_POP_MENU);
        return true;
    }
    return false;
}

bool CQV_AudioListDlg::HandleMessage(MSG& msg)
{
    if (msg.message == WM_PUB_TOPBAR_UPDATE && m_bStartWithFile) {
        CQV_Pub::PostMessageToWindow(msg.message, {}, msg.wParam, msg.lParam);
        return true;
    }
    // Any key or touch cancels the automatic start of the bookmark, and does so before the message
    // is handled, whoever takes it afterwards.
    if (PUB_IsUserMessage(msg))
        m_uBookmarkDelay.Stop();
    if (PUB_IsKeyMessage(msg) && HandleKey(msg))
        return true;
    // While shown, the menu alone gets the message. Otherwise the list comes first, and the class
    // tab sees only what the list did not take.
    if (MenuShown())
        return m_MenuList.PreTranslateMessage(msg);
    return m_FileListMng.PreTranslateMessage(msg) || (!MenuStyle() && m_ClassTab.PreTranslateMessage(msg));
}

void CQV_AudioListDlg::FreeListMemory()
{
    m_FileListMng.FreeTempMemory();
    if (m_bMenuListMade)
        m_MenuList.FreeTempMemory();
}
