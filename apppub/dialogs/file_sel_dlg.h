// Lets the user pick one file by browsing the folders.
#pragma once

#include "apppub/dialogs/file_chooser.h"

enum FILE_SEL_FLAG : UINT {
    /// The focused audio file plays.
    FILE_SEL_PREVIEW = 1,
    FILE_SEL_MODE_MASK = 0xF,
};

class CQV_FileSelDlg : public qv::FileChooser {
public:
    static constexpr std::u16string_view kTitle = u"CQV_FileSelDlg";

    /// `path` is the folder to start in, perhaps with a pattern such as "*.skn". After IDOK it is the chosen file,
    /// and after IDCANCEL that folder. -1 for a path without a folder.
    static int FileSelect(std::u16string& path, FILE_TYPE type = FILE_TYPE_ALL, UINT flags = 0,
                          FILE_SORT_TYPE sort = FILE_SORT_BY_NAME, bool withFolders = true, HWND parent = 0);

    ~CQV_FileSelDlg() override { m_ListCtrl.StopAutoDraging(); }

private:
    struct Request {
        std::u16string pattern;
        FILE_TYPE type = FILE_TYPE_ALL;
        FILE_SORT_TYPE sort = FILE_SORT_BY_NAME;
        bool withFolders = true;
        bool previews = false;
    };

    CQV_FileSelDlg(std::u16string& path, Request request, HWND parent);

    UINT FrameType() const override { return WINDOW_ICONBAR | WINDOW_PATH_TEXT; }
    [[nodiscard]] bool InitContent() override;
    void InitFrame();
    bool HandleMessage(MSG& msg) override;
    void OnItemChosen(int index) override;
    void OnPrevDir(WPARAM code, LPARAM byKey);
    void OnExtStorageAttach(WPARAM attached, LPARAM storage);
    void OpenFolder(std::u16string_view folder, std::u16string_view nameToFocus = {});
    void UpdateListCtrl(bool backward);

    Request m_request;
};
