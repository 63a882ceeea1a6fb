// The browser's commands: its menu, the library's operations, the update of the library, the disks that
// come and go, a second start of the player and the close.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/app_config.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/menu_option.h"
#include "apppub/pub/pub_ui.h"
#include "apppub/text/input/editor_dlg.h"
#include "audio/player/adoply_setting.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/browser/audio_list_dlg.h"
#include "audio/player/menu_place.h"
#include "audio/player/player_messages.h"
#include "audio/player/player_state.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/thread.h"
#include "platform/text/case.h"
#include "platform/window/window.h"
#include "skeleton/console.h"

namespace {

// Pause between asking a dialog above the browser to close and repeating the browser's own close
// request.
constexpr DWORD kWaitBeforeCloseMs = 100;
constexpr std::size_t kKeywordMost = 32;
constexpr WPARAM kKeywordEditor = 20;
/// The id of the menu's check item, which is no message.
constexpr UINT kBookmarkCheck = 1;
// Multiplied by a setting's value, so a setting of 0 leaves the style unchanged and 1 adds 0x4000.
constexpr UINT kBookmarkQuestionShift = 0x4000;
constexpr UINT kBookmarkNoTimeout = 0x10000;

std::u16string OwnText(std::string_view section, std::string_view key)
{
    return g_AdoPlyLangIni.ReadText(section, key);
}

// Any answer other than yes, including leaving the box without one, counts as a refusal.
bool AskYes(std::string_view key)
{
    return CQV_MsgBoxDlg::MessageBox(g_AdoPlyLangIni, "MESSAGE", key, MSGBOX_YES_NO | MSGBOX_ICON_QUESTION) == IDYES;
}

/// The caption of one play list's or tag's name: the class names are plural.
std::u16string NameCaption(UINT kind)
{
    // The kinds from artists to years are consecutive, so the distance from BROWSE_ARTISTS is the
    // index: artists read key 0, the next kind key 1. The key table must keep the order of the
    // kinds. Every other kind gets the play list caption.
    if (kind >= BROWSE_ARTISTS && kind <= BROWSE_YEARS)
        return OwnText("ADOPLY", kTagCaptionKeys[kind - BROWSE_ARTISTS]);
    return OwnText("ADOPLY", "TAG_PLAYLIST");
}

} // namespace

// Builds the menu from the skin, the list's level and what the library holds, then posts the
// chosen item's id as a message. An item's id therefore has to be the message that carries out its
// command, with the bookmark check as the one exception.
void CQV_AudioListDlg::OnPopMenu(LPARAM point)
{
    const bool hasItems = m_FileListMng.GetTotalNumber() > 0;
    const bool hasPlayList = !m_ID3Manage.GetClassifyList(MUSIC_MNG_PLAYLIST).empty();
    CQV_PopMenuData menu;
    const auto pub = [&](bool offered, std::string_view key, UINT message) {
        if (offered)
            menu.AddItem(Core_GetPubText("POP_MENU", key), message);
    };
    const auto own = [&](bool offered, std::string_view key, UINT message) {
        if (offered)
            menu.AddItem(OwnText("POP_MENU", key), message);
    };

    pub(qv::SkinOffers(qv::kOffersOpen) && hasItems, "OPEN", WM_ADOLST_LIST_NOTIFY);
    // In the menu style, showing the player and updating the library are rows of the class menu
    // and are handled in OnMenuChoice, so the popup leaves out this whole block.
    if (!MenuStyle()) {
        own(m_playing.Exists(), "CURRENT_PLAY", WM_ADOLST_SHOW_PLAYER);
        own(true, "UPDATE_MEDIA_LIB", WM_ADOLST_UPDATE_MEDIA_LIB);
        menu.AddItem(OwnText("POP_MENU", "PLAY_BOOKMARK"), kBookmarkCheck, g_AdoPlySetting.PLAY_BOOKMARK != 0);
        switch (m_FileListMng.m_uListLevel) {
        case LIST_LEVEL_FILES:
        case LIST_LEVEL_TAG_FILES:
            own(hasItems && hasPlayList, "ADDTO_PLAY_LIST", WM_ADOLST_ADD_FOCUSED);
            // With a single file, adding all would do the same as adding the focused one, so two
            // or more are needed.
            own(hasItems && hasPlayList && m_FileListMng.GetTotalNumber() >= 2, "ADDALL_PLAY_LIST", WM_ADOLST_ADD_ALL);
            break;
        case LIST_LEVEL_FOLDER:
            own(hasItems && hasPlayList, "ADDALL_PLAY_LIST", WM_ADOLST_ADD_ALL);
            break;
        case LIST_LEVEL_PLAYLIST_NAMES:
            // Offered on an empty list too, since the first play list has to be made from there.
            // Deleting needs an item to act on.
            own(true, "NEW_PLAY_LIST", WM_ADOLST_NEW_PLAYLIST);
            own(hasItems, "DEL_PLAY_LIST", WM_ADOLST_DELETE);
            break;
        case LIST_LEVEL_PLAYLIST_FILES:
            own(hasItems, "DEL_PLAY_LIST_FILE", WM_ADOLST_DELETE);
            own(hasItems, "CLR_PLAY_LIST", WM_ADOLST_CLEAR_PLAYLIST);
            break;
        default:
            break;
        }
    }
    pub(hasItems && (!MenuStyle() || ListShown()), "ATTRIBUTION", WM_PUB_FILE_ATTRIBUTE);
    // Exit also steps in when nothing else was offered, so the popup never opens empty.
    pub(qv::SkinOffers(qv::kOffersExit) || menu.GetCount() == 0, "EXIT_APP", WM_PUB_CLOSE_WND);

    m_FileListMng.StopAutoDraging();
    const POINT place = PopMenuPlace(point);
    const int chosen = CQV_PopMenuDlg::PopMenu(menu, &place);
    if (chosen < 0)
        return;
    const auto message = static_cast<UINT>(chosen);
    // Handled before the posting branches because this id is no message. Any nonzero setting turns
    // to 0, and 0 turns to 1. The close branch passes 1 as its last argument, which OnCloseWnd
    // reads as a request that may end in the class menu or in background play.
    if (message == kBookmarkCheck)
        g_AdoPlySetting.PLAY_BOOKMARK = g_AdoPlySetting.PLAY_BOOKMARK ? 0 : 1;
    else if (message == WM_PUB_CLOSE_WND)
        PostAfterErase(WM_PUB_CLOSE_WND, 0, 1);
    else
        PostAfterErase(message);
}

void CQV_AudioListDlg::OnMenuChoice(WPARAM code)
{
    if (code != CTL_NOTIFY_CLICK || !m_MenuList.HasFocItem())
        return;
    const std::size_t focus = static_cast<std::size_t>(m_MenuList.GetFocItemID());
    // The row number indexes m_MenuCmdIDs, so the table and the rows of the menu must match. A row
    // without an entry is ignored.
    if (focus >= m_MenuCmdIDs.size())
        return;
    const WORD command = m_MenuCmdIDs[focus];
    switch (command) {
    case WM_ADOLST_SHOW_PLAYER:
    case WM_ADOLST_UPDATE_MEDIA_LIB:
        PostMessage(command);
        return;
    case WM_ADOLST_PLAY_BOOKMARK:
        PostMessage(command, 1);
        return;
    default:
        // An entry that is none of the messages above is a class kind. The list is filled without
        // drawing, so that the one Redraw at the end shows list and title together.
        FocusClass(command);
        ShowLibraryList(true);
        m_FileListMng.FillList(command, false);
        UpdateTitle();
        Redraw();
        return;
    }
}

void CQV_AudioListDlg::OnClassChanged()
{
    // The name opened in the previous class has no meaning in the new one, so it goes before the
    // list is filled.
    m_FileListMng.m_strCurName.clear();
    m_FileListMng.FillList(CurKind(), true);
    PostMessage(WM_ADOLST_UPDATE_TITLE);
}

void CQV_AudioListDlg::OnAddToPlayList(UINT operation)
{
    const auto& playLists = m_ID3Manage.GetClassifyList(MUSIC_MNG_PLAYLIST);
    if (playLists.empty()) {
        CQV_MsgBoxDlg::MessageBox(g_AdoPlyLangIni, "MESSAGE", "NO_PLAYLIST");
        return;
    }
    CQV_PopMenuData menu;
    // An item's id is its index here: the third play list has id 2 and is found as names[2]. The
    // names are copies, so the choice does not depend on the library's own container.
    std::vector<std::u16string> names;
    for (const auto& [name, files] : playLists) {
        menu.AddItem(name, static_cast<DWORD>(names.size()));
        names.push_back(name);
    }
    const int chosen = CQV_PopMenuDlg::PopMenu(menu);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= names.size())
        return;
    // OperatePlayList is not told the target list as an argument, so it is set here first.
    m_MusicLibMng.m_strPlayList = names[chosen];
    m_MusicLibMng.OperatePlayList(operation, CurKind());
}

void CQV_AudioListDlg::OnInputKeyword(WPARAM code)
{
    if (code != kKeywordEditor)
        return;
    // The skins that offer a search have no use for what is typed yet.
    std::u16string keyword;
    CQV_EditorDlg::Editor({OwnText("ADOPLY", "INPUT_KEYWORD"), &keyword, kKeywordMost});
}

void CQV_AudioListDlg::OnAttribute()
{
    if (m_FileListMng.GetTotalNumber() == 0)
        return;
    std::u16string text;
    const UINT level = m_FileListMng.m_uListLevel;
    // Rows at these levels are names and not files, so the box shows the name and its number of
    // songs instead of a file's attributes.
    if (level == LIST_LEVEL_PLAYLIST_NAMES || level == LIST_LEVEL_TAG_NAMES) {
        // Fills m_strName and m_uSongNum, which the text below reads.
        m_FileInfoShow.GetFocItemInfo(CurKind());
        text =
            CQV_FileManage::GetCaptionedText(NameCaption(CurKind()), CMusicLibList::ShownName(m_FileInfoShow.m_strName))
            + u"\r\n\r\n"
            + CQV_FileManage::GetCaptionedText(OwnText("ADOPLY", "SONG_NUM"),
                                               qv::Format(u"%d", m_FileInfoShow.m_uSongNum));
    } else {
        text = CQV_FileManage::GetFileAttributeString(m_FileListMng.GetFocItemPath(CurKind()), true);
    }
    // Large and left-aligned, its lines spaced like the file details of every other list.
    CQV_MsgBoxDlg::MessageBox(text, MSGBOX_LARGE | MSGBOX_TEXT_LEFT | MSGBOX_ICON_INFO);
}

// Goes up one level in the list if it can. At the top, or in the class menu, it asks for a close,
// but only for a positive lParam or when the settings allow leaving at the root. In the menu style
// that close first leads from the list back to the class menu.
void CQV_AudioListDlg::OnPrevDir(LPARAM lParam)
{
    bool wentBack = false;
    if (!MenuShown()) {
        wentBack = m_MusicLibMng.Operate(MUSIC_OP_BACK, m_FileListMng.m_uListLevel, CurKind());
        if (wentBack)
            PostMessage(WM_ADOLST_UPDATE_TITLE);
    }
    if (!wentBack && (lParam > 0 || g_PubUI.FILMNG.EXIT_AT_ROOTDIR))
        PostMessage(WM_PUB_CLOSE_WND, 0, 1);
}

// Rebuilds the library once the music has stopped. A request from the player stops it before the
// question, so a no leaves it stopped. A request from the browser asks only while music plays, and
// a no leaves it playing.
void CQV_AudioListDlg::OnUpdateMediaLib(LPARAM fromPlayer)
{
    if (m_bStartWithFile)
        return;
    if (m_playing.Exists()) {
        if (fromPlayer >= 1) {
            // With both browser and play screen hidden, there is no screen to put the question on.
            if (!IsWindowVisible() && !m_playing.Visible())
                return;
            m_playing.Stop();
            Redraw();
            if (!AskYes("UPDATE_MEDIA_LIB_ASK"))
                return;
        } else if (m_playing.Plays() && !AskYes("STOP_PLAYER_ASK")) {
            return;
        }
        m_playing.Stop();
    }
    // The result tells only whether the library was saved, so the views below are refreshed in
    // either case.
    const bool saved = AdoPly_RebuildMediaLib(m_ID3Manage, m_hWnd, true);

    if (!MenuStyle()) {
        // The name or folder shown before may be gone from the new library, so the list starts
        // again with all songs.
        FocusClass(BROWSE_ALL_FILES);
        m_FileListMng.FillList(BROWSE_ALL_FILES, false);
        UpdateTitle();
        if (IsWindowVisible())
            Redraw();
        PostMessage(WM_ADOLST_UPDATE_TITLE);
    } else {
        UpdateMenuFirstItem();
        ShowLibraryList(false);
        Redraw();
        if (saved)
            CQV_MsgBoxDlg::MessageBox(g_AdoPlyLangIni, "MESSAGE", "UPDATE_MEDIA_LIB_OK");
    }
    // The library in memory is the new one either way: the browser's close saves it again.
    if (!saved)
        CQV_MsgBoxDlg::MessageBox(g_AdoPlyLangIni, "MESSAGE", "LIBRARY_UPDATE_NOT_SAVED",
                                  MSGBOX_OK | MSGBOX_ICON_ERROR);
}

void CQV_AudioListDlg::OnExtStorageAttach(WPARAM attached, LPARAM storage)
{
    constexpr LPARAM kMemoryCard = 0;
    if (CurKind() != BROWSE_FOLDERS)
        return;
    const std::u16string& dir = m_FileListMng.m_strCurDir;
    const bool atRoot = CQV_FileManage::IsRootDir(dir);
    const bool onRemoved =
        storage == kMemoryCard ? CQV_FileManage::IsSdCardPath(dir) : CQV_FileManage::IsUsbDiskPath(dir);
    // A new storage changes only the root's list, while a removed one also matters inside its own
    // folders. With the card's folder open, removing the card refills the list, but attaching a
    // USB disk leaves it alone.
    if (attached ? !atRoot : !(onRemoved || atRoot))
        return;
    CQV_Pub::PrintToLogFile(APP_ID_ADOPLY, "CQV_AudioListDlg::OnExtStorageAttach: Data lost!\r\n");
    // A hidden or covered list is still refilled, only without drawing, so it is right when it
    // shows again.
    const bool redraw = IsWindowVisible() && IsForeground() && ListShown();
    m_FileListMng.FillList(BROWSE_FOLDERS, redraw, std::u16string(1, CQV_FileName::kSeparator));
    if (redraw)
        UpdateTitle();
}

// Turns the running browser to what the second start asked for: a file, or the browser itself. The
// path is taken from the shared data, so the sender must write it there before sending the
// message.
void CQV_AudioListDlg::OnSecondInstance(LPARAM withFile)
{
    if (withFile >= 1) {
        m_strStartFile = g_AppSharedData.BKPLAY_FILE.view();
    } else {
        m_strStartFile.clear();
        // The menu list may not have been made so far, so it is made on the first start that needs
        // it.
        if (MenuStyle() && !m_bMenuListMade) {
            if (!InitMenuList())
                qv::Log("CQV_AudioListDlg::OnSecondInstance: the menu list could not be made!\r\n");
            FillMenuList();
        }
    }
    // A browser that was started on a file is to show itself now, on a background of the screen's size.
    if (m_bStartWithFile && m_strStartFile.empty())
        m_bkgndDC.Destroy();
    // Set only after the test above, which needs to know how the browser was started before.
    m_bStartWithFile = !m_strStartFile.empty();
    m_bPlayerShown = false;
    if (m_bStartWithFile)
        PlaySpecialFile();
}

void CQV_AudioListDlg::OnChangeTextColor(WPARAM wParam, LPARAM lParam)
{
    const auto& core = *g_pCoreUI;
    m_Window.SetTextColor(core.WINDOW.TITLE_TXT_PARAM.color, core.WINDOW.ICONBAR_TXT_PARAM.color);
    // The cast gives both entries the same pointer type, which a braced list in a range-based for
    // requires.
    for (CQV_ListCtrl* list : {static_cast<CQV_ListCtrl*>(&m_FileListMng), &m_MenuList})
        list->SetTextColor(core.COM.DEF_TXT_NOR_CL, core.COM.DEF_TXT_FOC_CL);
    m_ClassTab.SetTextColor(core.COM.DEF_TXT_NOR_CL, core.COM.DEF_TXT_FOC_CL, core.COM.DEF_TXT_SEL_CL,
                            core.COM.DEF_TXT_DSBL_CL);
    CQV_Pub::PostMessageToWindow(WM_PUB_CHANGE_TEXT_COLOR, u"CQV_AudioPlayerDlg", wParam, lParam);
}

// Returns true once playing has been requested, and false if a player already exists or the user
// declines. The list is filled with the bookmarked file before the play message is posted, because
// that message acts on the focused item.
bool CQV_AudioListDlg::PlayFromBookmark(bool ask)
{
    if (m_playing.Exists())
        return false;
    auto& setting = g_AdoPlySetting;
    qv::Log("CQV_AudioListDlg::Play from bookmark: File: %s, Class: %d/%s!\r\n", setting.LAST_PLAY_PATH,
            setting.LAST_CLASS_BTN, setting.LAST_CLASS_NAME);
    if (ask) {
        const auto& flags = g_AppConfig.ADOPLY.BOOKMARK_FLAG;
        UINT style =
            flags[ADOPLY_BOOKMARK_BOX_CLOSES] * kBookmarkQuestionShift + (MSGBOX_YES_NO | MSGBOX_ICON_QUESTION);
        if (flags[ADOPLY_BOOKMARK_BOX_FOCUS] == 0)
            style += kBookmarkNoTimeout;
        if (CQV_MsgBoxDlg::MessageBox(g_AdoPlyLangIni, "MESSAGE", "PLAY_FROM_BOOKMARK", style) != IDYES)
            return false;
    }
    const std::u16string file = CQV_FileName::GetFileNameFromPath(setting.LAST_PLAY_PATH);
    // A stored class beyond the last one falls back to folders.
    UINT kind = std::min<UINT>(setting.LAST_CLASS_BTN, BROWSE_FOLDERS);
    if (kind != BROWSE_FOLDERS) {
        FocusClass(kind);
        // If the remembered class cannot be filled with that name and file, the file's own folder
        // is used instead.
        if (!m_FileListMng.FillList(kind, false, setting.LAST_CLASS_NAME, file))
            kind = BROWSE_FOLDERS;
    }
    if (kind == BROWSE_FOLDERS) {
        FocusClass(kind);
        m_FileListMng.FillList(kind, false, CQV_FileName::GetDirFromPath(setting.LAST_PLAY_PATH), file);
    }
    PostMessage(WM_ADOLST_PLAY_FOCUSED, 0, setting.LAST_POSITION);
    PostMessage(WM_ADOLST_UPDATE_TITLE);
    if (MenuStyle()) {
        if (m_bMenuListMade) {
            const auto at = std::find(m_MenuCmdIDs.begin(), m_MenuCmdIDs.end(), kind == 0 ? 0 : kind);
            // A class without a row in the menu puts the focus on row 1.
            m_MenuList.SetFocItem(at == m_MenuCmdIDs.end() ? 1 : static_cast<int>(at - m_MenuCmdIDs.begin()));
        }
        ShowLibraryList(true);
    }
    return true;
}

void CQV_AudioListDlg::PlaySpecialFile()
{
    qv::Log("PlaySpecialFile::%s!\r\n", m_strStartFile);
    FocusClass(BROWSE_FOLDERS);
    // The file is focused first, since the message posted below plays whatever has the focus.
    m_FileListMng.FillList(BROWSE_FOLDERS, false, CQV_FileName::GetDirFromPath(m_strStartFile),
                           CQV_FileName::GetFileNameFromPath(m_strStartFile));
    // Behind a play screen the browser is not drawn, so no erase would carry the file to the player.
    if (m_playing.Visible())
        PostMessage(WM_ADOLST_PLAY_FOCUSED);
    else
        PostAfterErase(WM_ADOLST_PLAY_FOCUSED);
    m_bkgndDC.Destroy();
}

// A positive lParam may stop short of closing: at the class menu, at a browser already hidden, or
// at background play. With 0 or less these are skipped, and the browser saves, stops the player
// and ends.
void CQV_AudioListDlg::OnCloseWnd(LPARAM lParam)
{
    const WPARAM keep = 0;
    // The second dialog is asked only if the first could not be reached. The browser then repeats
    // its own request, so it closes only after both are gone.
    if (CQV_Pub::PostMessageToWindow(WM_PUB_CLOSE_WND, u"CQV_EQSettingDlg", keep, lParam)
        || CQV_Pub::PostMessageToWindow(WM_PUB_CLOSE_WND, u"CQV_AudioLrcDlg", keep, lParam)) {
        Sleep(kWaitBeforeCloseMs);
        PostMessage(WM_PUB_CLOSE_WND, keep, lParam);
        return;
    }
    if (lParam > 0) {
        if (MenuStyle() && !m_bStartWithFile && ListShown()) {
            UpdateMenuFirstItem();
            ShowLibraryList(false);
            // On the way home, the menu is restored but the close goes on.
            if (!CQV_Pub::IsReturningHome()) {
                Redraw();
                return;
            }
        }
        if (!IsWindowVisible()) {
            qv::Log("CQV_AudioListDlg::OnCloseWnd: Already in BkgndPlay mode!\r\n");
            return;
        }
    }
    // The play lists live in the library's file: one the storage did not keep is told while the browser is
    // still in front, and the library in memory keeps it for the next close.
    if (m_MusicLibMng.HoldsLibrary() && m_ID3Manage.IsLoaded() && !m_ID3Manage.SaveMusicLibaray())
        CQV_MsgBoxDlg::MessageBox(g_AdoPlyLangIni, "MESSAGE", "LIBRARY_NOT_SAVED", MSGBOX_OK | MSGBOX_ICON_ERROR);
    // When background play takes over, the dialog must live on, since it owns m_playing. The timer
    // also keeps running.
    if (lParam > 0 && m_bBkgndPlayOnClose && m_playing.GoToBkgndPlay())
        return;

    // The desktop is to be on the screen again before the player spends time on stopping.
    if (IsWindowVisible())
        qv::HideForDesktop(*this);
    KillTimer(kUpdateTimer);
    m_playing.Stop();
    EndDialog(1);
}
