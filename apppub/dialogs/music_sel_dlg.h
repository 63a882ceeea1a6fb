// Lets the user pick one sound of a folder while the focused one plays.
#pragma once

#include "apppub/dialogs/list_dlg.h"
#include "apppub/pub/files/file_manage.h"

namespace qv {
class SoundPreview;
}

class CQV_MusicSelDlg : public qv::ListDialog {
public:
    static constexpr std::u16string_view kTitle = u"CQV_AlarmMusicListDlg";

    /// `path` is the folder, or the file in it that has the focus. After IDOK it is the chosen file, and after
    /// IDCANCEL the folder. -1 for a path without a folder.
    /// Rows show `showName` in place of the files' names. With an `otherFolder`, a last item browses from there.
    static int MusicSelect(std::u16string_view title, std::u16string& path, std::u16string_view showName = {},
                           std::u16string_view pattern = {}, std::u16string_view otherFolder = {}, HWND parent = 0);

    ~CQV_MusicSelDlg() override;

private:
    struct Request {
        std::u16string_view title;
        std::u16string currentName;
        std::u16string_view pattern;
        std::u16string_view otherFolder;
    };

    CQV_MusicSelDlg(std::u16string& path, Request request, HWND parent);

    bool InitContent() override;
    bool InitListCtrl();
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) override;
    void OnCloseWnd(LPARAM chosen) override;
    void OnListMessage(WPARAM code);
    void OnOtherFolder();
    void Choose(std::u16string path);
    void PreviewFocusedFile();

    std::u16string& m_path;
    Request m_request;
    CQV_FileManage m_files;
    std::unique_ptr<qv::SoundPreview> m_preview;
};
