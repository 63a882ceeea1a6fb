// The list's menu, and what it does to files.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/dialogs/pop_menu_dlg.h"
#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/menu_option.h"
#include "apppub/text/input/editor_dlg.h"
#include "core/frame/sys_busy.h"
#include "core/state/core_ui.h"
#include "core/state/top_bar.h"
#include "core/util/file_name.h"
#include "pictures/list/pic_list_dlg.h"
#include "pictures/messages.h"
#include "pictures/picbrw_ui.h"
#include "pictures/settings/pic_setting_dlg.h"
#include "pictures/settings/picbrw_setting.h"
#include "pictures/texts.h"
#include "platform/text/format.h"

using namespace qv::pictures;

namespace {

constexpr std::size_t kLongestName = 32;
constexpr std::size_t kLongestAttributes = 1024;
constexpr UINT kAttributeBoxStyle = 4356;

} // namespace

bool CQV_PicListDlg::IsRemovable() const
{
    const bool writable =
        g_AppConfig.OTG_FLAG[OTG_FLAG_MAY_WRITE] || !CQV_FileManage::IsUsbDiskPath(m_files.GetCurDir());
    return m_ListCtrl.HasFocItem() && writable && !CQV_FileManage::IsInbuiltPath(FocusedPath());
}

void CQV_PicListDlg::OnPopMenu(LPARAM point)
{
    StandBack();
    const bool hasItem = m_ListCtrl.HasFocItem();
    CQV_PopMenuData menu;
    const auto add = [&](bool offered, const std::u16string& text, UINT message) {
        if (offered)
            menu.AddItem(text, message);
    };
    add(qv::SkinOffers(qv::kOffersOpen) && hasItem, PublicText("POP_MENU", "OPEN"), WM_PICLST_OPEN);
    add(m_files.GetFileCount() > 1,
        PublicText("FILE", g_PicBrwSet.SORT_TYPE == FILE_SORT_BY_NAME ? "SORT_BY_TIME" : "SORT_BY_NAME"),
        WM_PICLST_SORT);
    add(g_PicBrwUI.PICLST.PIC_LIST_POPMENU_SHOW, BrowserText("PICBRW", "PIC_SETTING"), WM_PICLST_SETTING);
    add(qv::SkinOffers(qv::kOffersParent) && !CQV_FileManage::IsRootDir(m_files.GetCurDir()),
        PublicText("POP_MENU", "PREV_FOLDER"), WM_PUB_PREV_DIR);
    // While music plays the menu offers no change of a file; a skin's own buttons still reach the commands.
    if (IsRemovable() && !CQV_TopBar::GetValue(TOPBAR_MUSIC_PLAYING)) {
        add(g_PicBrwUI.PICBRW.POPMENU_SHOW_FLAG[PICVIEW_MENU_DELETE] && FocusesPicture(),
            PublicText("POP_MENU", "DELETE"), WM_PUB_FILE_DELETE);
        add(g_AppConfig.SUPPORT_EDITOR && qv::SkinOffers(qv::kOffersRename)
                && CQV_DeviceAPI::GetTvOutType() == TVOUT_LCD,
            PublicText("POP_MENU", "RENAME"), WM_PUB_FILE_RENAME);
    }
    add(hasItem, PublicText("POP_MENU", "ATTRIBUTION"), WM_PUB_FILE_ATTRIBUTE);
    add(qv::SkinOffers(qv::kOffersExit), PublicText("POP_MENU", "EXIT_APP"), WM_PUB_CLOSE_WND);

    POINT place = point != 0 ? PointFromLParam(point) : g_PubUI.POPMENU.DEF_POS;
    place.x = std::min<LONG>(place.x, g_PubUI.LCD.SIZE.cx);
    if (const int id = CQV_PopMenuDlg::PopMenu(menu, &place, 0, m_hWnd); id >= 0)
        PostAfterErase(static_cast<UINT>(id));
}

void CQV_PicListDlg::OnSort()
{
    g_PicBrwSet.SORT_TYPE = g_PicBrwSet.SORT_TYPE == FILE_SORT_BY_NAME ? FILE_SORT_BY_TIME : FILE_SORT_BY_NAME;
    m_decoder.SetState(PICDEC_CLEAR);
    m_files.Sort(static_cast<FILE_SORT_TYPE>(g_PicBrwSet.SORT_TYPE));
    m_ListCtrl.SetFocItem(0);
    m_ListCtrl.ResetBeginPos(true);
    m_decoder.SetState(PICDEC_ATTACH, &m_files, &m_ListCtrl);
    m_ListCtrl.Update();
}

void CQV_PicListDlg::OnSetting()
{
    StandBack();
    CQV_PicSettingDlg dialog(&g_PicBrwSet, m_hWnd);
    if (dialog.DoModal() == IDOK)
        g_PicBrwSet = dialog.Settings();
}

void CQV_PicListDlg::OnDelete()
{
    if (!m_ListCtrl.HasFocItem())
        return;
    StandBack();
    const std::u16string path = FocusedPath();
    if (!IsRemovable()) {
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "OPERATE_FAILED");
        return;
    }
    if (!CQV_MsgBoxDlg::AskDelete(CQV_MsgBoxDlg::DeleteQuestionFor(path)) || path != FocusedPath())
        return;

    Redraw();
    const bool deleted = [&] {
        CQV_SysBusy busy;
        busy.Start(m_hWnd, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY);
        return CQV_FileManage::DeletePath(path, /*recursive=*/true, /*removeDir=*/true, /*clearAttributes=*/true)
               == FILMNG_NO_ERROR;
    }();
    if (!deleted) {
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "DELETE_FAILED");
        return;
    }
    CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
    RemoveEntry(Focused());
    Redraw();
}

void CQV_PicListDlg::RemoveEntry(int index)
{
    m_decoder.SetState(PICDEC_PAUSE);
    if (!m_files.RemoveAt(index))
        return;
    m_decoder.RemoveItem(index);
    m_ListCtrl.SetFirstMultiColItem(FirstGridItem());
    m_ListCtrl.RemoveItem(index);
    m_resumeDecoder = true;
}

void CQV_PicListDlg::OnRename()
{
    if (!m_ListCtrl.HasFocItem())
        return;
    StandBack();
    if (!IsRemovable()) {
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "OPERATE_FAILED");
        return;
    }

    const std::u16string path = FocusedPath(), oldName = m_files.GetFileNameByID(Focused());
    const bool picture = FocusesPicture();
    const std::u16string stem = picture ? CQV_FileName::GetNoextFileNameFromPath(path) : oldName;
    std::u16string typed = stem;
    if (CQV_EditorDlg::Editor({PublicText("POP_MENU", "RENAME"), &typed, std::max(kLongestName, stem.size())}) != IDOK
        || path != FocusedPath() || typed.empty())
        return;

    const std::u16string name = typed + oldName.substr(stem.size());
    const FILMNG_ERROR_TYPE error =
        CQV_FileManage::IsPlainName(typed) ? CQV_FileManage::ReNamePath(path, name) : OPERATE_FAILED;
    if (error != FILMNG_NO_ERROR) {
        if (const std::u16string text = CQV_FileManage::GetErrorMessage(error); !text.empty()) {
            Redraw();
            CQV_MsgBoxDlg::MessageBox(text);
        }
        return;
    }
    CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
    m_decoder.SetState(PICDEC_CLEAR);
    const int index = m_files.RenameAt(Focused(), name);
    m_ListCtrl.SetFocItem(std::max(index, 0));
    m_decoder.SetState(PICDEC_ATTACH, &m_files, &m_ListCtrl);
    Invalidate();
}

void CQV_PicListDlg::OnAttribute()
{
    if (!m_ListCtrl.HasFocItem())
        return;
    StandBack();
    std::u16string text = CQV_FileManage::GetFileAttributeString(FocusedPath(), true);
    if (FocusesPicture()) {
        std::optional<SIZE> size;
        if (int width = 0, height = 0; m_decoder.GetPicSize(Focused(), width, height))
            size = SIZE{width, height};
        text += PictureAttributeLines(FocusedPath(), size);
    }
    if (text.size() > kLongestAttributes)
        text.resize(kLongestAttributes);
    CQV_MsgBoxDlg::MessageBox(text, kAttributeBoxStyle);
}
