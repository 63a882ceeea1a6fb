#include "desktop/home/recent_items.h"

#include "apppub/pub/files/file_manage.h"
#include "core/lists/express_tool.h"
#include "core/lists/pop_menu_data.h"
#include "core/util/file_name.h"
#include "desktop/app_ids.h"
#include "desktop/dsktp_dlg.h"
#include "desktop/home/dsktp_tool.h"
#include "desktop/main_ui.h"
#include "desktop/messages.h"
#include "desktop/texts.h"

#include <utility>

namespace qv::desktop {
namespace {

constexpr IdRange kIdsWithFile{EXPRESS_RECENT_VIDEO, EXPRESS_RECENT_BOOK};

/// In the order of their ids.
constexpr struct {
    APP_ID program;
    std::u16string_view settings;
    bool APP_SHARED_DATA::*changed;
} kPlayers[] = {
    {APP_ID_VDOPLY, u"VdoPlySet.ini", &APP_SHARED_DATA::VIDEO_EXITED},
    {APP_ID_ADOPLY, u"AdoPlySet.ini", &APP_SHARED_DATA::AUDIO_PLAYER_FLAG},
    {APP_ID_PICBRW, u"PicBrwSet.ini", &APP_SHARED_DATA::PIC_BROWSER_FLAG},
    {APP_ID_EBOOK, u"EBookSet.ini", &APP_SHARED_DATA::EBOOK_FLAG},
};

bool ExpressToolShowsFiles()
{
    return std::ranges::any_of(ListValues(g_MainUI.DSKTP_EXP_TOOL.EXP_ID_LIST),
                               [](WORD id) { return kIdsWithFile.Has(id); });
}

bool AreShown()
{
    return g_MainUI.DSKTP_EXP_TOOL.LAST_ACCESS[qv::kListCount] != 0 || ExpressToolShowsFiles();
}

std::u16string ReadLastPath(std::u16string_view settings)
{
    const std::u16string path = CQV_Pub::GetAppPath(SYS_SET_DIR, settings);
    CQV_Ini ini;
    if (!CQV_FileManage::IsExist(path) || !ini.Open(path))
        return {};
    return ini.Section("APP_SETTING").Optional().Text("LAST_PLAY_PATH");
}

} // namespace

WORD ProgramOfRecentItem(UINT id)
{
    return kIdsWithFile.Has(id) ? kPlayers[id - kIdsWithFile.first].program : APP_ID_FLSPLY;
}

RecentItems::RecentItems(CQV_DsktpDlg& desktop) : m_desktop(desktop)
{
    desktop.On(WM_PUB_APP_EXIT, [this] { OnAppExit(); });
}

void RecentItems::Load()
{
    if (AreShown())
        ReloadRecentPaths(true);
}

void RecentItems::ReloadIfDirty()
{
    if (m_dirty)
        ReloadRecentPaths(false);
}

void RecentItems::OnAppExit()
{
    m_dirty = AreShown();
    if (!m_dirty || !m_desktop.IsForeground())
        return;
    ReloadRecentPaths(false);
    if (ExpressToolShowsFiles())
        m_desktop.tool->DrawExpressTool(WindowDC(m_desktop.GetSafeHwnd()));
}

void RecentItems::ReloadRecentPaths(bool all)
{
    m_dirty = false;
    for (std::size_t i = 0; i < m_RecentPath.size(); ++i) {
        if (std::exchange(g_AppSharedData.*kPlayers[i].changed, false) || all)
            m_RecentPath[i] = ReadLastPath(kPlayers[i].settings);
    }
}

std::u16string RecentItems::GetRecentFileName(UINT id) const
{
    if (!kIdsWithFile.Has(id))
        return {};
    const std::u16string& path = m_RecentPath[id - kIdsWithFile.first];
    return !path.empty() && CQV_FileManage::IsExist(path) ? CQV_FileName::GetFileNameFromPath(path) : std::u16string();
}

void RecentItems::AddItems(CQV_PopMenuData& menu) const
{
    const bool musicPlays = CQV_Pub::GetCurBkgndPlay(BKGND_PLAYER_AUDIO) == BKGND_PLAYER_AUDIO;
    for (const WORD id : ListValues(g_MainUI.DSKTP_EXP_TOOL.LAST_ACCESS)) {
        const std::u16string file = GetRecentFileName(id);
        if (file.empty() || (id == EXPRESS_RECENT_MUSIC && musicPlays))
            continue;
        const WORD program = ProgramOfRecentItem(id);
        menu.AddItem(CQV_FileManage::GetCaptionedText(GetAppTitle(program), file), WM_DSKTP_RUN_APP, nullptr, program);
    }
}

std::u16string RecentItems::ExpressTitle(UINT id) const
{
    if (!kIdsWithFile.Has(id))
        return GetAppTitle(id);
    const std::u16string file = GetRecentFileName(id);
    return CQV_FileManage::GetCaptionedText(GetAppTitle(id), file.empty() ? MainText("DSKTP_EXPRESS", "EMPTY") : file);
}

} // namespace qv::desktop
