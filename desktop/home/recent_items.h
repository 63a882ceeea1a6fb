// The file that each player and the reader opened last, as their settings files tell it.
#pragma once

#include "platform/types.h"

#include <array>
#include <string>

class CQV_DsktpDlg;
class CQV_PopMenuData;

namespace qv::desktop {

/// The APP_ID behind an id from EXPRESS_RECENT_VIDEO to EXPRESS_RECENT_FLASH.
WORD ProgramOfRecentItem(UINT id);

/// Handles WM_PUB_APP_EXIT.
class RecentItems {
public:
    explicit RecentItems(CQV_DsktpDlg& desktop);

    /// Reads all paths, if the layout shows any.
    void Load();
    void ReloadIfDirty();

    /// An item for each file that still exists, with WM_DSKTP_RUN_APP as its id and the program as its value.
    void AddItems(CQV_PopMenuData& menu) const;
    /// The title of an express function; that of a recent item ends with its file.
    std::u16string ExpressTitle(UINT id) const;

private:
    void OnAppExit();
    void ReloadRecentPaths(bool all);
    /// Empty when there is none, or it is gone.
    std::u16string GetRecentFileName(UINT id) const;

    CQV_DsktpDlg& m_desktop;
    std::array<std::u16string, 4> m_RecentPath;
    bool m_dirty = false;
};

} // namespace qv::desktop
