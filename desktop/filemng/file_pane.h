// One pane of the file manager: a folder and the list that shows it. Nothing here draws by itself.
#pragma once

#include "apppub/pub/files/file_manage.h"
#include "core/lists/list_ctrl.h"

namespace qv::desktop {

class FilePane {
public:
    const std::u16string& Dir() const { return m_files.GetCurDir(); }
    bool IsAtRoot() const { return CQV_FileManage::IsRootDir(Dir()); }
    const CQV_FileManage& Files() const { return m_files; }
    CQV_ListCtrl& List() { return m_list; }

    /// Whether the root ends with a row that leads to the installed programs, from the next loading on.
    void OfferUserApps(bool offer) { m_offersUserApps = offer; }
    void ShowDirectory(std::u16string_view dir, std::u16string_view nameToFocus = {});
    /// Follows a change on the disk. Without a name the focus stays on its entry, or else in its place.
    void Refresh(std::u16string_view nameToFocus = {});
    void Sort(FILE_SORT_TYPE sort);

    int Focus() const { return m_list.GetFocItemID(); }
    bool FocusesEntry() const { return Focus() < m_files.GetCount(); }
    bool FocusesUserApps() const { return m_list.HasFocItem() && !FocusesEntry(); }
    bool FocusesFolder() const { return m_files.GetFileTypeByID(Focus()) == FILE_TYPE_FOLDER; }
    std::u16string FocusedName() const { return m_files.GetFileNameByID(Focus()); }
    std::u16string FocusedPath() const { return m_files.GetFullPathByID(Focus()); }

    /// The pane that has the focus shows sizes and dates too.
    bool DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item, bool detailed) const;

private:
    /// Gives the number of rows.
    int Load(const std::u16string& dir);

    CQV_FileManage m_files;
    bool m_offersUserApps = false;
    CQV_ListCtrl m_list;
};

/// The order of all file lists, in every program.
FILE_SORT_TYPE SharedSortType();

} // namespace qv::desktop
