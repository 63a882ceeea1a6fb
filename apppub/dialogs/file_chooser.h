// What the file and the music chooser have in common: the files of a folder, a preview of the focused
// one, and the caller's path, which takes the choice.
#pragma once

#include "apppub/dialogs/list_dlg.h"
#include "apppub/pub/files/file_manage.h"

namespace qv {

class SoundPreview;

class FileChooser : public ListDialog {
public:
    ~FileChooser() override;

protected:
    static constexpr std::u16string_view kAllFiles = u"*.*";
    /// What the entries give for a path without a folder.
    static constexpr int kNoFolder = -1;

    FileChooser(const DialogTraits& traits, std::u16string& path, HWND parent);

    /// Leaves the folder in `path` and gives the rest. Nothing when there is no folder.
    static std::optional<std::u16string> TakeName(std::u16string& path);

    /// The user has tapped the item, or pressed OK on it.
    virtual void OnItemChosen(int index) = 0;

    [[nodiscard]] bool CreateFileList(int itemHeight);
    /// Adds what `pattern` matches to the files; the list's empty texts then tell a folder that the storage
    /// could not read from an empty one.
    void LoadFiles(std::u16string_view pattern, FILE_TYPE type, FILE_SORT_TYPE sort, bool withFolders);
    /// From now on the focused file plays. `pattern` says what kind it will be.
    void StartPreviews(std::u16string_view pattern);
    void PreviewFocusedFile();
    void Choose(std::u16string path);

    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) override;
    void OnCloseWnd(LPARAM chosen) override;

    std::u16string& m_path;
    CQV_FileManage m_files;
    /// Null without previews.
    std::unique_ptr<SoundPreview> m_preview;

private:
    void OnListMessage(WPARAM code);
};

} // namespace qv
