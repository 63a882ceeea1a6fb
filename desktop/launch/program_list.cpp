#include "desktop/launch/program_list.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/ini/app_install.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "desktop/launch/programs.h"
#include "desktop/texts.h"

namespace qv::desktop {
namespace {

constexpr std::u16string_view kSeparators = u"\\/";

APP_DIR DirOf(APP_ID folder)
{
    return folder == APP_ID_TOOLBX ? SYS_TOOLBOX_DIR : folder == APP_ID_GAME ? SYS_GAME_DIR : SYS_APP_DIR;
}

APP_ID_LIST_DATA ConfiguredIds(APP_ID folder)
{
    if (folder == APP_ID_PROGRAM)
        return g_AppConfig.APP_LIST.APP_ID_LIST[APP_CONFIG::kFirstPage];
    return folder == APP_ID_GAME ? g_AppConfig.GAME_ID_LIST : g_AppConfig.TOOLBX_ID_LIST;
}

/// An absolute path without "." and "..".
std::u16string Resolved(std::u16string_view path)
{
    std::u16string resolved;
    while (!path.empty()) {
        const std::u16string_view name = path.substr(0, path.find_first_of(kSeparators));
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        if (name == u"..")
            resolved = CQV_FileName::GetPathFromDir(resolved);
        else if (!name.empty() && name != u".")
            (resolved += u'\\') += name;
    }
    return resolved;
}

} // namespace

bool ProgramList::Open(APP_ID folder)
{
    m_folder = folder;
    const std::u16string path = CQV_Pub::GetAppPath(DirOf(folder), g_InbuiltAppDataList[folder].szFile);
    if (!m_ini.Open(path))
        Log("CQV_AppListDlg: App index file %s is not exist!\r\n", path);
    return m_ini.IsValid();
}

std::vector<ProgramList::Entry> ProgramList::Entries() const
{
    APP_ID_LIST_DATA ids{};
    m_ini.Section("APP_LIST").Optional().ReadList("APP_ID_LIST", ids);
    if (ids[qv::kListCount] == 0)
        ids = ConfiguredIds(m_folder);

    std::vector<Entry> entries;
    for (const WORD id : ListValues(ids)) {
        if (const auto entry = Find(id, kWhenListing))
            entries.push_back(*entry);
    }
    return entries;
}

std::optional<ProgramList::Entry> ProgramList::Find(UINT id) const
{
    return Find(id, kWhenStarting);
}

std::optional<ProgramList::Entry> ProgramList::Find(UINT id, Occasion occasion) const
{
    Entry entry{.id = static_cast<WORD>(id)};
    if (id < APP_ID_NUM) {
        entry.name = g_InbuiltAppDataList[id].szName;
        entry.type = g_InbuiltAppDataList[id].AppType;
    } else if (m_ini.Section("APP_LIST").Optional().Read(std::to_string(id), entry.name); entry.name.empty()) {
        Log(occasion == kWhenListing ? "CQV_AppListDlg: Application %d's name is empty!\r\n"
                                     : "CQV_AppListDlg::OpenExternalApp: %d is not exist at APP_LIST!\r\n",
            id);
    } else if (!m_ini.ReadNumNoWarning("APP_TYPE", entry.name, entry.type)) {
        if (occasion == kWhenListing)
            Log("CQV_AppListDlg: Application %d's type has't been assigned!\r\n", id);
        else
            Log("CQV_AppListDlg::OpenExternalApp: %s has no APP_TYPE!\r\n", entry.name);
    }
    return entry.type < APP_TYPE_NONE ? std::optional(entry) : std::nullopt;
}

std::u16string ProgramList::Title(const Entry& entry) const
{
    if (entry.IsInbuilt())
        return GetAppTitle(entry.id);
    return CQV_AppInstall::GetMessageW(m_ini, CQV_Pub::GetLangName(g_PubSetting.LANGUAGE_ID), entry.name);
}

std::u16string ProgramList::Absolute(std::u16string_view path) const
{
    if (path.empty())
        return {};
    const bool absolute = kSeparators.find(path.front()) != kSeparators.npos;
    return Resolved(absolute ? std::u16string(path) : CQV_Pub::GetAppDir(DirOf(m_folder)) + std::u16string(path));
}

std::u16string ProgramList::IconPath(const Entry& entry) const
{
    return Absolute(CQV_FileManage::ReplaceDirMacroDef(m_ini.ReadText("APP_ICON_FILE", entry.name)));
}

std::u16string ProgramList::ProgramPath(const Entry& entry) const
{
    const std::u16string path = Absolute(m_ini.ReadText("APP_PATH", entry.name));
    return CQV_FileManage::MatchPathRoot(path, CQV_Pub::GetAppDir(SYS_DIR)) ? path : std::u16string();
}

bool ProgramList::OpenExternalApp(UINT id) const
{
    const auto entry = m_ini.IsValid() ? Find(id) : std::nullopt;
    const std::u16string path = entry ? ProgramPath(*entry) : std::u16string();
    return !path.empty() && StartProgram(path);
}

} // namespace qv::desktop
