// Which command can be given when. The menu offers only these, and the icon bar's buttons obey the same rules.
#include "apppub/pub/hardware/device_api.h"
#include "core/state/top_bar.h"
#include "desktop/filemng/file_mng_dlg.h"
#include "desktop/filemng/messages.h"
#include "desktop/texts.h"
#include "platform/text/case.h"

using namespace qv::desktop;

namespace {

// SUPPORT_DISK_FORMAT is a set of bits, one per kind of storage. A value of 5 is 1 + 4, so flash
// and USB disks may be formatted but cards may not; 0 permits none.
bool CanFormat(std::u16string_view storage)
{
    enum { kFlash = 1, kCard = 2, kUsbDisk = 4 };
    const BYTE allowed = g_AppConfig.SUPPORT_DISK_FORMAT;
    return (allowed & kFlash && CQV_FileManage::IsNandFlashPath(storage))
           || (allowed & kCard && CQV_FileManage::IsSdCardPath(storage))
           || (allowed & kUsbDisk && CQV_FileManage::IsUsbDiskPath(storage));
}

} // namespace

void CQV_FileMngDlg::BindCommands()
{
    using Self = CQV_FileMngDlg;
    constexpr std::pair<UINT, void (Self::*)()> kCommands[] = {
        {WM_FILMNG_OPEN, &Self::OnOpen},
        {WM_FILMNG_SORT, &Self::OnSort},
        {WM_FILMNG_EDIT, &Self::OnEdit},
        {WM_FILMNG_COPY, &Self::OnCopy},
        {WM_FILMNG_CUT, &Self::OnCut},
        {WM_FILMNG_PASTE, &Self::OnPaste},
        {WM_PUB_FILE_DELETE, &Self::OnDelete},
        {WM_FILMNG_DELETE_ALL, &Self::OnDeleteAll},
        {WM_PUB_FILE_RENAME, &Self::OnRename},
        {WM_PUB_FILE_ATTRIBUTE, &Self::OnAttribute},
        {WM_FILMNG_NEW_TEXT_FILE, &Self::OnNewTextFile},
        {WM_FILMNG_NEW_FOLDER, &Self::OnNewFolder},
        {WM_FILMNG_FORMAT, &Self::OnFormat},
        {WM_FILMNG_IMPORT_SKIN, &Self::OnImportSkin},
        {WM_FILMNG_INSTALL_APP, &Self::OnInstallApp},
        {WM_FILMNG_INSTALL_PATCH, &Self::OnInstallPatch},
    };
    for (const auto& command : kCommands) {
        // The rules are tested again at the click, because a button can send a command that the
        // menu left out. For Delete on an inbuilt path, Allows fails but DoesNothing is false, so
        // the user gets the notice. If the command fails for any other reason, both tests agree
        // and the click is ignored.
        OnClick(command.first, [this, command] {
            if (m_programStarted)
                return;
            if (Allows(command.first))
                (this->*command.second)();
            else if (!DoesNothing(command.first))
                Tell("OPERATE_FAILED");
        });
    }
}

// A button answers a system path with a refusal, which is worth showing; for every other reason the
// menu leaves a command out, the button is greyed.
bool CQV_FileMngDlg::DoesNothing(UINT command)
{
    return !Allows(command, SystemPaths::Allowed);
}

// The conditions shared by several commands are worked out first from the focused pane, and the
// switch then combines them. A handler may rely on its case here: OnPaste, for one, reads
// m_clipboard without testing it. A new command needs a case of its own, or the default keeps it
// out of the menu and stops its handler.
bool CQV_FileMngDlg::Allows(UINT command, SystemPaths systemPaths)
{
    const FilePane& pane = Pane();
    const std::u16string path = pane.FocusedPath();
    const bool entry = pane.FocusesEntry();
    const bool onLcd = CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD;
    // The music player keeps files open.
    const bool quiet = !CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING);
    // Nothing can be written at the root, and on a USB disk only if the configuration permits it.
    const bool writable =
        !pane.IsAtRoot() && (g_AppConfig.OTG_FLAG[OTG_FLAG_MAY_WRITE] || !CQV_FileManage::IsUsbDiskPath(pane.Dir()));
    const bool canType = writable && onLcd && g_AppConfig.SUPPORT_EDITOR;
    // This is the one condition that systemPaths affects, so it matters for cut, delete and rename
    // alone.
    const bool removable =
        entry && quiet && writable && (systemPaths == SystemPaths::Allowed || !CQV_FileManage::IsInbuiltPath(path));
    // The extension is compared without regard to case, so "A.TXT" counts as ".txt". Folders with
    // such a name are excluded.
    const auto isFileOf = [&](std::u16string_view extension) {
        return entry && onLcd && !pane.FocusesFolder() && qv::EndsWithNoCase(path, extension);
    };

    switch (command) {
    case WM_FILMNG_OPEN:
        // The user-apps row is no entry of the directory, so it needs its own test to be openable.
        return entry || pane.FocusesUserApps();
    case WM_FILMNG_SORT:
        return !pane.IsAtRoot() && pane.Files().GetCount() > 1;
    case WM_FILMNG_EDIT:
        return canType && (isFileOf(u".txt") || isFileOf(u".ini"));
    case WM_FILMNG_COPY:
        // A storage can be pasted only into another one.
        return entry && quiet && (!pane.IsAtRoot() || pane.Files().GetCount() > 1);
    case WM_FILMNG_CUT:
    case WM_PUB_FILE_DELETE:
        return removable;
    case WM_FILMNG_PASTE:
        return m_clipboard && quiet && writable;
    case WM_FILMNG_DELETE_ALL:
        // Requiring an entry under the focus keeps this out of empty folders. The top directory of
        // the flash disk is excluded as well.
        return entry && quiet && writable && !qv::EqualsNoCase(pane.Dir(), CQV_Pub::GetAppDir(NAND_FLASH_DIR));
    case WM_PUB_FILE_RENAME:
        // The new name has to be typed, so rename also needs the editor and the LCD.
        return removable && canType && qv::SkinOffers(qv::kOffersRename);
    case WM_PUB_FILE_ATTRIBUTE:
        return entry;
    case WM_FILMNG_CREATE:
    case WM_FILMNG_NEW_TEXT_FILE:
    case WM_FILMNG_NEW_FOLDER:
        return canType;
    case WM_PUB_PREV_DIR:
        // This governs the menu row only. The handler bound in the constructor does not ask
        // Allows, so the exit key still goes up when the skin hides the row.
        return !pane.IsAtRoot() && qv::SkinOffers(qv::kOffersParent);
    case WM_FILMNG_FORMAT:
        return entry && quiet && pane.IsAtRoot() && CanFormat(path);
    case WM_FILMNG_IMPORT_SKIN:
        return isFileOf(u".skn");
    case WM_FILMNG_INSTALL_APP:
        return isFileOf(u".app");
    case WM_FILMNG_INSTALL_PATCH:
        return isFileOf(u".pch");
    default:
        return false;
    }
}

// Fills the menu for the entry focused now. The two submenus are members because the menu is given
// pointers to them, and OnSort later reads the chosen row from m_sortMenu. They are emptied first,
// or their rows would pile up with each opening.
void CQV_FileMngDlg::BuildMenu(CQV_PopMenuData& menu)
{
    m_sortMenu.RemoveAll();
    for (const std::string_view key : {"SORT_BY_NAME", "SORT_BY_TIME", "SORT_BY_TYPE", "SORT_BY_SIZE"})
        m_sortMenu.AddItem(g_pPubLangIni->ReadText("FILE", key), WM_FILMNG_SORT);
    // The current order is preselected by its distance from FILE_SORT_BY_NAME: the first key is
    // row 0, the third is row 2.
    m_sortMenu.SetFocusItem(static_cast<int>(SharedSortType() - FILE_SORT_BY_NAME), true);
    m_createMenu.RemoveAll();
    AddItem(m_createMenu, "CREATE_TXTFILE", WM_FILMNG_NEW_TEXT_FILE);
    AddItem(m_createMenu, "CREATE_FOLDER", WM_FILMNG_NEW_FOLDER);

    // Uses the strict form of Allows, so cut, delete and rename are missing for an inbuilt path,
    // although their refusal would be announced if a button sent them.
    const auto offer = [&](std::string_view key, UINT command, CQV_PopMenuData* subMenu = nullptr) {
        if (Allows(command))
            AddItem(menu, key, command, subMenu);
    };
    const auto offerInstaller = [&](std::string_view key, UINT command) {
        if (Allows(command))
            menu.AddItem(MainText("FILE_MANAGE", key), command);
    };
    // The skin can hide this row, but Allows does not look at that setting for WM_FILMNG_OPEN, so
    // a row can still be opened directly.
    if (qv::SkinOffers(qv::kOffersOpen))
        offer("OPEN", WM_FILMNG_OPEN);
    offer("SORT", WM_FILMNG_SORT, &m_sortMenu);
    offer("EDIT", WM_FILMNG_EDIT);
    offer("COPY", WM_FILMNG_COPY);
    offer("CUT", WM_FILMNG_CUT);
    offer("PASTE", WM_FILMNG_PASTE);
    offer("DELETE", WM_PUB_FILE_DELETE);
    offer("DELETE_ALL", WM_FILMNG_DELETE_ALL);
    offer("RENAME", WM_PUB_FILE_RENAME);
    offer("ATTRIBUTION", WM_PUB_FILE_ATTRIBUTE);
    offer("CREATE", WM_FILMNG_CREATE, &m_createMenu);
    offer("PREV_FOLDER", WM_PUB_PREV_DIR);
    offer("DISK_FORMAT", WM_FILMNG_FORMAT);
    offerInstaller("IMPORT_SKIN", WM_FILMNG_IMPORT_SKIN);
    offerInstaller("INSTALL_APP", WM_FILMNG_INSTALL_APP);
    offerInstaller("INSTALL_PATCH", WM_FILMNG_INSTALL_PATCH);
}
