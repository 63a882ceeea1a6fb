// Deleting, renaming and sorting the recordings, and the recording quality.
#include "apppub/dialogs/msg_box_dlg.h"
#include "apppub/recording/record_api.h"
#include "apppub/text/input/editor_dlg.h"
#include "audio/recorder/audiorec_dlg.h"
#include "audio/recorder/messages.h"
#include "core/frame/sys_busy.h"
#include "core/lists/pop_menu_data.h"
#include "core/state/core_ui.h"

namespace {

constexpr std::size_t kLongestName = 32;

std::size_t QualityLevels()
{
    return qv::ListValues(g_AppConfig.ADOREC.BITRATE_LIST).size();
}

} // namespace

void CQV_AudioRecDlg::OnDelete()
{
    if (!HasARecordingToActOn())
        return;
    const int index = m_list.GetFocItemID();
    const std::u16string question = CQV_MsgBoxDlg::DeleteQuestionFor(m_files.GetFullPathByID(index));
    if (!CQV_MsgBoxDlg::AskDelete(question, m_hWnd))
        return;
    Redraw();
    FILMNG_ERROR_TYPE result = FILMNG_NO_ERROR;
    {
        CQV_SysBusy busy;
        busy.Start(m_hWnd, g_pCoreUI->SYSBUSY.BEFORE_ANI_DELAY);
        result = CQV_FileManage::DeletePath(m_files.GetFullPathByID(index));
    }
    if (result != FILMNG_NO_ERROR) {
        CQV_MsgBoxDlg::MessageBox("MESSAGE", "DELETE_FAILED", MSGBOX_ICON_WARNING, m_hWnd);
        return;
    }
    CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
    m_list.StopAutoDraging(); // its thread draws the names from the listing
    m_files.RemoveAt(index);
    m_list.RemoveItem(index);
    m_list.Update();
    UpdateButtons();
    if (m_ui.SHOW_REMAIN_TIME[ADOREC_UI::kRemainWhileIdle])
        ShowIdleTimeBar(true);
}

void CQV_AudioRecDlg::OnRename()
{
    if (!HasARecordingToActOn())
        return;
    const int index = m_list.GetFocItemID();
    const std::u16string old = m_files.GetFileNameByID(index);
    const std::size_t dot = old.rfind(u'.');
    const bool isFile = m_files.GetFileTypeByID(index) != FILE_TYPE_FOLDER;
    std::u16string name = isFile && dot != std::u16string::npos ? old.substr(0, dot) : old;
    if (CQV_EditorDlg::Editor({g_pPubLangIni->ReadText("POP_MENU", "RENAME"), &name, kLongestName}) != IDOK)
        return;
    if (isFile && dot != std::u16string::npos)
        name += old.substr(dot);
    const FILMNG_ERROR_TYPE result = CQV_FileManage::ReNamePath(m_files.GetFullPathByID(index), name);
    if (result == FILMNG_NO_ERROR) {
        CQV_Pub::PostMessageToWindow(WM_PUB_FILESYS_CHANGED);
        m_list.StopAutoDraging();
        const int moved = m_files.RenameAt(index, name);
        if (moved != CQV_FileManage::kNotFound)
            m_list.SetFocItem(moved);
        m_list.Update();
    } else if (result != FILMNG_SAME_NAME) {
        Redraw();
        CQV_MsgBoxDlg::MessageBox(CQV_FileManage::GetErrorMessage(result), MSGBOX_OK, m_hWnd);
    }
}

void CQV_AudioRecDlg::OnSort()
{
    m_sortType = m_sortType == FILE_SORT_BY_NAME ? FILE_SORT_BY_TIME : FILE_SORT_BY_NAME;
    m_list.StopAutoDraging();
    m_files.Sort(static_cast<FILE_SORT_TYPE>(m_sortType));
    if (!HasList())
        return;
    m_list.SetFocItem(0);
    m_list.ResetBeginPos(true);
    m_list.Update();
}

std::u16string CQV_AudioRecDlg::QualityName(DWORD level) const
{
    const std::string_view key = qv::recorder::QualityKey(QualityLevels(), level);
    return key.empty() ? std::u16string() : g_AppLangIni.ReadText("POP_MENU", key);
}

void CQV_AudioRecDlg::BuildQualityMenu(CQV_PopMenuData& menu) const
{
    for (DWORD level = 0; level < QualityLevels(); ++level)
        menu.AddItem(QualityName(level), WM_ADOREC_QUALITY);
    menu.SetFocusItem(static_cast<int>(g_PubSetting.REC_QUALITY), true);
}

void CQV_AudioRecDlg::OnQuality()
{
    if (qv::recorder::IsRecording(m_state) || QualityLevels() < 2)
        return;
    SetQuality((g_PubSetting.REC_QUALITY + 1) % QualityLevels());
}

void CQV_AudioRecDlg::SetQuality(DWORD level)
{
    g_PubSetting.REC_QUALITY = level;
    m_RecordAPI.ResetBitRate();
    // The time there is room for shows only while idle; a file that plays keeps its own length on the bar.
    if (m_state == ADOREC_READY)
        ShowIdleTimeBar(true);
    if (CQV_Button* button = Button(ADOREC_BTN_QUALITY))
        button->SetText(QualityName(level), true);
}
