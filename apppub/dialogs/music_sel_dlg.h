// Lets the user pick one sound of a folder while the focused one plays.
#pragma once

#include "apppub/dialogs/file_chooser.h"

class CQV_MusicSelDlg : public qv::FileChooser {
public:
    static constexpr std::u16string_view kTitle = u"CQV_AlarmMusicListDlg";

    /// `path` is the folder, or the file in it that has the focus. After IDOK it is the chosen file, and after
    /// IDCANCEL the folder. -1 for a path without a folder.
    /// Rows show `showName` in place of the files' names. With an `otherFolder`, a last item browses from there.
    static int MusicSelect(std::u16string_view title, std::u16string& path, std::u16string_view showName = {},
                           std::u16string_view pattern = {}, std::u16string_view otherFolder = {}, HWND parent = 0);

    ~CQV_MusicSelDlg() override { m_ListCtrl.StopAutoDraging(); }

private:
    struct Request {
        std::u16string_view title;
        std::u16string_view currentName;
        std::u16string_view showName;
        std::u16string_view pattern;
        std::u16string_view otherFolder;
    };

    CQV_MusicSelDlg(std::u16string& path, const Request& request, HWND parent);

    [[nodiscard]] bool InitContent() override;
    void LoadList();
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) override;
    void OnItemChosen(int index) override;

    Request m_request;
};
