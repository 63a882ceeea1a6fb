/*
 * Shows the skins as rows and lets the user choose, import or delete one. LoadSkins fills m_skins
 * and m_names side by side, and each action turns the focused row into a UI id through
 * FocusedSkin. Import and deletion are done by the functions of skins.h, after which the list is
 * loaded again; a choice is saved and then announced by a message.
 */
#include "desktop/packages/skin_list_dlg.h"

#include "apppub/dialogs/file_sel_dlg.h"
#include "apppub/dialogs/menu_dlg.h"
#include "apppub/dialogs/msg_box_dlg.h"
#include "desktop/messages.h"
#include "desktop/packages/busy.h"
#include "desktop/packages/skins.h"
#include "desktop/texts.h"

#include <utility>

using namespace qv::desktop;

namespace {

constexpr WORD kDialogId = 213;
constexpr UINT kOpen = 33469;
constexpr UINT kDelete = 33470;
constexpr UINT kNewSkin = 33471;
static_assert(kOpen == 0x82BD);
static_assert(kDelete == 0x82BE);
static_assert(kNewSkin == 0x82BF);

} // namespace

CQV_SkinListDlg::CQV_SkinListDlg() : ListScreen("CQV_SkinListDlg", u"CQV_SkinListDlg", kDialogId, APP_ID_SYSMNG)
{
    OnClick(kOpen, [this] { OnOpen(); });
    OnClick(kDelete, [this] { OnDelete(); });
    OnClick(kNewSkin, [this] { OnNewSkin(); });
    // Nothing may cover the list, since a choice in it rebuilds the whole desktop.
    On(WM_PUB_POP_PUB_DLG, [] { return true; });
}

bool CQV_SkinListDlg::InitContent()
{
    InitFrame(MainText("SYS_MANAGE", "SKIN"), ICON_BAR_MENU_ONLY);
    return Step("InitListCtrl", InitListCtrl());
}

bool CQV_SkinListDlg::InitListCtrl()
{
    if (!m_ListCtrl.Create(m_hWnd, {.hBkgndDC = m_bkgndDC.GetHdc(), .Mode = LISTCTRL_TEXT_ONLY, .Rect = PanelRect()}))
        return false;
    Attach(m_ListCtrl, kOpen);
    // The index is checked first, so a row outside m_skins is answered with false and not looked
    // up.
    m_ListCtrl.RegisterDrawItemCBFunc([this](CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) {
        // The current skin is ticked, as the current choice of every other list of choices is.
        return item.Index < std::ssize(m_skins)
               && qv::DrawChoiceText(surface.GetHdc(), item, m_names[item.Index],
                                     m_skins[item.Index] == g_PubSetting.UI_ID);
    });
    LoadSkins();
    return true;
}

void CQV_SkinListDlg::LoadSkins()
{
    // Invalid folders go before the list is read. Names are kept because GetSkinName opens a
    // configuration file, which would be too much for each drawn row.
    DeleteInvalidSkins();
    m_skins = ListSkins();
    m_names.clear();
    for (const UINT skin : m_skins)
        m_names.push_back(GetSkinName(skin));
    m_ListCtrl.SetTotalNumber(static_cast<int>(m_skins.size()));
    // A current skin that is not in the list leaves the focus as it was.
    if (const auto current = std::ranges::find(m_skins, g_PubSetting.UI_ID); current != m_skins.end())
        m_ListCtrl.SetFocItem(static_cast<int>(current - m_skins.begin()));
}

std::optional<UINT> CQV_SkinListDlg::FocusedSkin() const
{
    return m_ListCtrl.HasFocItem() ? std::optional(m_skins[m_ListCtrl.GetFocItemID()]) : std::nullopt;
}

void CQV_SkinListDlg::BuildMenu(CQV_PopMenuData& menu)
{
    AddItem(menu, "OPEN", kOpen);
    // An empty optional compares less than any number, so without a focused row there is no
    // DELETE, just as for a built-in skin.
    if (FocusedSkin() >= CQV_Pub::GetSysUiNum())
        AddItem(menu, "DELETE", kDelete);
    if (m_skins.size() < CQV_Pub::GetSysUiNum() + g_AppConfig.MAX_USER_SKIN_NUM)
        menu.AddItem(MainText("SKIN_NAME", "NEW_SKIN"), kNewSkin);
}

void CQV_SkinListDlg::OnOpen()
{
    const auto skin = FocusedSkin();
    if (!skin)
        return;
    // The new id is stored and the old one compared in one step: choosing the current skin again
    // only closes the screen, while another is saved before the change is announced.
    if (std::exchange(g_PubSetting.UI_ID, *skin) == *skin) {
        PostClose();
        return;
    }
    CQV_Pub::SavePubSetting();
    CQV_Pub::PostMessageToWindow(WM_PUB_CHANGE_SKIN, {}, kApply);
}

void CQV_SkinListDlg::OnDelete()
{
    const auto skin = FocusedSkin();
    // True for an empty optional too, so `*skin` below has a value and the subtraction that gives
    // the slot cannot wrap.
    if (skin < CQV_Pub::GetSysUiNum())
        return;
    if (*skin == g_PubSetting.UI_ID) {
        const SettingsTexts texts;
        CQV_MsgBoxDlg::MessageBox(g_SysMngLangIni, "MESSAGE", "SKIN_IS_USING");
    } else if (AskDelete(CQV_MsgBoxDlg::DeleteQuestion(u"\u201C" + m_names[m_ListCtrl.GetFocItemID()] + u"\u201D"))) {
        const bool deleted = DeleteUserSkin(*skin - CQV_Pub::GetSysUiNum());
        // Loaded again even after a failure, since the rows must match the folders that are left.
        LoadSkins();
        deleted ? Redraw() : Tell("DELETE_FAILED");
    }
}

void CQV_SkinListDlg::OnNewSkin()
{
    // Goes in as the file filter and comes back as the chosen path.
    std::u16string package = u"\\*.skn";
    if (CQV_FileSelDlg::FileSelect(package) != IDOK)
        return;
    Redraw();
    DEC_ERROR_CODE decoded{};
    const IMPORT_SKIN_RESULT result = WhileUnpacking(m_hWnd, [&] { return ImportNewSkin(package, decoded); });
    // Only a success adds a folder that is to be listed; a refused package leaves the rows as they
    // were.
    if (result == SKIN_IMPORT_OK)
        LoadSkins();
    Redraw();
    ShowImportSkinResult(result, decoded, false, package);
}
