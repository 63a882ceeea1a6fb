#include "apppub/dialogs/music_sel_dlg.h"

#include "apppub/dialogs/file_sel_dlg.h"
#include "apppub/dialogs/sound_preview.h"

namespace {

constexpr qv::DialogTraits kTraits{.name = "CQV_MusicSelDlg", .title = CQV_MusicSelDlg::kTitle, .slideId = 317};

} // namespace

int CQV_MusicSelDlg::MusicSelect(std::u16string_view title, std::u16string& path, std::u16string_view showName,
                                 std::u16string_view pattern, std::u16string_view otherFolder, HWND parent)
{
    const auto name = TakeName(path);
    if (!name)
        return kNoFolder;
    const Request request{title, *name, showName, pattern.empty() ? kAllFiles : pattern, otherFolder};
    return CQV_MusicSelDlg(path, request, parent).DoModal();
}

CQV_MusicSelDlg::CQV_MusicSelDlg(std::u16string& path, const Request& request, HWND parent)
    : FileChooser(kTraits, path, parent), m_request(request)
{
}

bool CQV_MusicSelDlg::InitContent()
{
    m_Window.SetTitleText(m_request.title);
    if (!Step("InitListCtrl", CreateFileList(MenuItemHeight())))
        return false;
    LoadList();
    StartPreviews(m_request.pattern);
    return true;
}

void CQV_MusicSelDlg::LoadList()
{
    m_files.SetShowFName(m_request.showName);
    LoadFiles(m_path + std::u16string(m_request.pattern), FILE_TYPE_AUDIO, FILE_SORT_BY_NAME, false);
    const bool hasOther = !m_request.otherFolder.empty();
    m_ListCtrl.SetItemsBeyondContent(hasOther ? 1 : 0);
    m_ListCtrl.SetTotalNumber(m_files.GetCount() + (hasOther ? 1 : 0));

    if (m_request.currentName.empty()) {
        if (hasOther)
            m_ListCtrl.SetFocItem(m_files.GetCount());
    } else if (const int index = m_files.Find(m_request.currentName); index != CQV_FileManage::kNotFound) {
        m_ListCtrl.SetFocItem(index);
    } else {
        m_ListCtrl.UnfocusedItem();
    }
}

bool CQV_MusicSelDlg::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item)
{
    if (item.Index < m_files.GetCount())
        return FileChooser::DrawItem(surface, item);
    if (item.Part == LISTCTRL_PART_ICON)
        return CQV_FileManage::DrawFileTypeIcon(surface, item.Rect, FILE_ICON_FOLDER);
    return item.DrawText(surface.GetHdc(), g_pPubLangIni->ReadText("PUBLIC", "OTHER"));
}

void CQV_MusicSelDlg::OnItemChosen(int index)
{
    if (index < m_files.GetCount()) {
        Choose(m_files.GetFullPathByID(index));
        return;
    }
    m_preview->Stop();
    std::u16string other(m_request.otherFolder);
    if (CQV_FileSelDlg::FileSelect(other, FILE_TYPE_AUDIO, FILE_SEL_PREVIEW) == IDOK)
        Choose(other);
    else if (m_preview) // unless this dialog was closed meanwhile
        m_preview->PauseBackgroundPlay();
}
