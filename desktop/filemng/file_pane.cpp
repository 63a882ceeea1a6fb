/*
 * Loads a directory into a pane's list and keeps the focus sensible when the content changes. Row
 * numbers equal file numbers in m_files; the optional user-apps row comes after the last file, at
 * the root only. ShowDirectory starts a directory afresh, while Refresh reloads the current one
 * around the focused entry; both go through Load and then set the row count before the focus.
 */
#include "desktop/filemng/file_pane.h"

#include "apppub/pub/pub.h"
#include "core/graphics/ddraw_hdc.h"
#include "core/util/file_name.h"
#include "desktop/main_ui.h"
#include "desktop/texts.h"

namespace qv::desktop {

// The shared value is limited to the known range before use: anything below becomes sorting by
// name, anything above sorting by size.
FILE_SORT_TYPE SharedSortType()
{
    return static_cast<FILE_SORT_TYPE>(
        std::clamp<UINT>(g_AppSharedData.FILE_SORT_ID, FILE_SORT_BY_NAME, FILE_SORT_BY_SIZE));
}

// Returns rows, not files: three storages plus the user-apps row give 4, and that last row has
// index 3.
int FilePane::Load(const std::u16string& dir)
{
    m_list.StopAutoDraging();
    m_files.RemoveAll();
    m_files.Load((dir.empty() ? u"\\" : dir) + u"*.*", FILE_TYPE_ALL, SharedSortType());
    return m_files.GetCount() + (IsAtRoot() && m_offersUserApps ? 1 : 0);
}

void FilePane::ShowDirectory(std::u16string_view dir, std::u16string_view nameToFocus)
{
    const int rows = Load(CQV_FileManage::GetLegalDir(dir, nameToFocus.empty()));
    m_list.RemoveAllItems();
    m_list.SetTotalNumber(rows);
    // A name that is empty or not found puts the focus on the first row.
    m_list.SetFocItem(std::max(m_files.Find(nameToFocus), 0));
}

void FilePane::Refresh(std::u16string_view nameToFocus)
{
    // Name, place and directory are saved first, because Load empties m_files, from which they can
    // no longer be read.
    const std::u16string name = nameToFocus.empty() ? FocusedName() : std::u16string(nameToFocus);
    const int place = Focus();
    std::u16string dir = Dir();
    // Climbs until a directory exists: if "\A\B\" and "\A\" are both gone, the pane ends at the
    // root.
    while (!CQV_FileManage::IsRootDir(dir) && !CQV_FileManage::IsExist(dir))
        dir = CQV_FileName::GetPrevDirFromDir(dir);

    const int rows = Load(dir);
    // Row by row, since a smaller total would scroll back to the top.
    for (int row = m_list.GetTotalNumber() - 1; row >= rows; --row)
        m_list.RemoveItem(row);
    m_list.SetTotalNumber(rows);
    const int found = m_files.Find(name);
    // If the entry is gone, the focus stays near its old place: place 5 with 4 rows left gives
    // min(5, 3) = 3. With no rows the -1 is raised to 0.
    m_list.SetFocItem(found != CQV_FileManage::kNotFound ? found : std::max(std::min(place, rows - 1), 0));
}

void FilePane::Sort(FILE_SORT_TYPE sort)
{
    m_list.StopAutoDraging();
    m_files.Sort(sort);
    m_list.SetFocItem(0);
}

bool FilePane::DrawItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item, bool detailed) const
{
    const bool isIcon = item.Part == LISTCTRL_PART_ICON;
    // An index past the files is the user-apps row. It must be handled before the calls below,
    // which look the item up in m_files.
    if (item.Index >= m_files.GetCount()) {
        return isIcon ? CQV_FileManage::DrawFileTypeIcon(surface, item.Rect, FILE_ICON_FOLDER)
                      : item.DrawText(surface.GetHdc(), GetAppTitle(APP_ID_USERAPP));
    }
    if (isIcon || !detailed)
        return CQV_FileManage::DrawFileItemSingleCol(surface, item, m_files);
    const auto [mode, gap, sizeWidth, dateWidth] = g_MainUI.FILMNG.MULTI_COL_PARAM;
    return CQV_FileManage::DrawFileTextMultiCol(surface, item, m_files, {mode, gap, sizeWidth, dateWidth});
}

} // namespace qv::desktop
