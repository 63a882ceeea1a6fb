/*
 * Runs what the list screens share: frame, pop-up menu, questions, keys and the scrolling of long
 * texts. A subclass calls InitFrame and Attach while it builds its content, and supplies
 * FocusedList and BuildMenu, through which the menu, the keys and the timer reach its list. The
 * menu key and a menu choice both end as posted messages, handled by what the constructors
 * registered. FocusedList is pure virtual, so nothing may call it before the subclass is
 * constructed.
 */
#include "desktop/packages/list_screen.h"

#include "apppub/dialogs/images.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/pub/files/file_images.h"
#include "apppub/pub/screen/pub_images.h"
#include "core/controls/gui_image.h"
#include "core/graphics/gdi_obj.h"
#include "core/state/core_ui.h"
#include "desktop/filemng/images.h"
#include "desktop/filemng/messages.h"
#include "desktop/home/menus.h"
#include "desktop/main_ui.h"

namespace qv::desktop {
namespace {

constexpr UINT kUpdateTimer = 100;

/// The values of FILMNG.ICONBAR_ICON_LIST.
constexpr BUTTON_RES_EX kIcons[] = {
    IconBarButton(true, WM_PUB_POP_MENU, IDB_PUB_MENU),
    IconBarButton(true, WM_PUB_PREV_DIR, IDB_PUB_PREV_DIR),
    IconBarButton(true, WM_PUB_FILE_ATTRIBUTE, IDB_PUB_FILE_ATTRIBUTE),
    IconBarButton(true, WM_PUB_FILE_RENAME, IDB_PUB_FILE_RENAME),
    IconBarButton(true, WM_PUB_FILE_DELETE, IDB_PUB_FILE_DELETE, IDB_PUB_FILE_DELETE_DISABLED),
    IconBarButton(false, WM_FILMNG_COPY, IDB_FILMNG_COPY, IDB_FILMNG_COPY_DISABLED),
    IconBarButton(false, WM_FILMNG_CUT, IDB_FILMNG_CUT, IDB_FILMNG_CUT_DISABLED),
    IconBarButton(false, WM_FILMNG_PASTE, IDB_FILMNG_PASTE, IDB_FILMNG_PASTE_DISABLED),
    IconBarButton(false, WM_FILMNG_NEW_FOLDER, IDB_FILMNG_NEW_FOLDER, IDB_FILMNG_NEW_FOLDER_DISABLED),
};

} // namespace

ListScreen::ListScreen(std::string_view name, std::u16string_view title, WORD slideId, APP_ID logsAs)
    : Screen({.name = name,
              .title = title,
              .slideId = slideId,
              .filterFlags = PRETRANS_PASS_PUB_DLG | PRETRANS_QUICK_LONG_PRESS},
             0, g_InbuiltAppDataList[logsAs].szName)
{
    OnClick(WM_PUB_POP_MENU, [this](LPARAM point) { OnPopMenu(point); });
    // The order matters: the list gives up its temporary memory before the public dialog is
    // opened.
    On(WM_PUB_POP_PUB_DLG, [this](WPARAM param, LPARAM dialogId) {
        FreeListMemory();
        CQV_Pub::PopPubDlg(m_hWnd, param, dialogId);
    });
}

void ListScreen::InitFrame(std::u16string_view title, ICON_BAR_MODE icons)
{
    const auto& ui = g_MainUI.FILMNG;
    m_Window.SetTitleText(title);
    // FrameType decides whether there is an icon bar at all; without WINDOW_ICONBAR the `icons`
    // mode has no effect.
    if (FrameType() & WINDOW_ICONBAR)
        CQV_Pub::InitListWindowIconList(m_Window, kIcons, ui.ICONBAR_ICON_LIST, ui.ICONBAR_ICON_ATLEFT, g_hMainResDLL,
                                        icons);
    SetTimer(kUpdateTimer, g_AppConfig.UI_UPDATE_TIME);
}

void ListScreen::Attach(CQV_ListCtrl& list, UINT clickMessage)
{
    list.AttachMessage(clickMessage);
    if (g_PubUI.COM.LONGPRESS_POPMENU)
        list.SetLongpressMsgID(WM_PUB_POP_MENU);
}

void ListScreen::AddItem(CQV_PopMenuData& menu, std::string_view key, UINT message, CQV_PopMenuData* subMenu)
{
    menu.AddItem(g_pPubLangIni->ReadText("POP_MENU", key), message, subMenu);
}

void ListScreen::OnPopMenu(LPARAM point)
{
    FocusedList().StopAutoDraging();
    CQV_PopMenuData menu;
    BuildMenu(menu);
    // Leaving is added here and not in BuildMenu, so a screen without items of its own still gets
    // a menu when the skin offers the exit. With neither, no menu opens.
    if (SkinOffers(kOffersExit))
        AddItem(menu, "EXIT_APP", WM_PUB_CLOSE_WND);
    if (menu.GetCount() == 0)
        return;
    // The id of the chosen item is the message to post, and a negative value posts nothing.
    // Posting lets this function return, and the menu data go, before the handler runs.
    if (const int message = PopMenuAt(menu, point); message >= 0)
        PostAfterErase(static_cast<UINT>(message));
}

void ListScreen::Tell(std::string_view key)
{
    Redraw();
    CQV_MsgBoxDlg::MessageBox("MESSAGE", key);
}

bool ListScreen::AskDelete(std::u16string_view question)
{
    Redraw();
    const bool agreed = CQV_MsgBoxDlg::AskDelete(question);
    // Drawn again so that the closed box is gone before the caller starts its work.
    Redraw();
    return agreed;
}

bool ListScreen::Ask(std::string_view key)
{
    Redraw();
    const bool agreed = CQV_MsgBoxDlg::MessageBox("MESSAGE", key, MSGBOX_YES_NO | MSGBOX_ICON_QUESTION) == IDYES;
    Redraw();
    return agreed;
}

bool ListScreen::HandleMessage(MSG& msg)
{
    const bool released = msg.message == WM_KEYUP;
    // The release of ESC goes through OnExitKey, which a subclass may override. Keys that are not
    // taken here go to the focused list, whose answer is returned.
    if (PUB_IsKeyMessage(msg) && msg.wParam == APP_KEY_ESC)
        released ? OnExitKey() : PostClose();
    else if (released && msg.wParam == g_AppConfig.KEY_MAPPING.POPMENU_KEY)
        PostMessage(WM_PUB_POP_MENU);
    else
        return FocusedList().PreTranslateMessage(msg);
    return true;
}

void ListScreen::OnTimer(UINT)
{
    if (IsForeground() && !CQV_Pub::IsReturningHome()) {
        m_Window.ScrollText();
        FocusedList().ScrollFocusedItem();
    }
}

} // namespace qv::desktop
