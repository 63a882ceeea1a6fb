/*
 * Keeps playback positions in an ini file in the list's current folder, which each call opens
 * anew. Saving, reading and pruning all build the section name with SectionName, so a shortened
 * name still finds its entry.
 */
#include "video/resume_points.h"

#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/ini/ini.h"
#include "core/state/core_param.h"
#include "core/util/log.h"
#include "platform/storage/file_system.h"
#include "platform/text/code_page.h"
#include "video/video_setting.h"

namespace qv::video {

namespace {

constexpr std::string_view kPositionKey = "POS";
constexpr std::size_t kMostSectionBytes = 259;

bool IsOn()
{
    return g_VdoPlySetting.PLAY_BOOKMARK != 0;
}

} // namespace

bool ResumePoints::IsWorthKeeping(DWORD position, DWORD duration, DWORD threshold)
{
    // The middle test keeps the unsigned subtraction from wrapping when the position lies past the
    // duration.
    return position >= threshold && position <= duration && duration - position >= threshold;
}

std::string ResumePoints::SectionName(std::u16string_view fileName)
{
    const UINT codePage = Core_GetDefCodePage();
    std::string name = WideCharToMultiByte(codePage, fileName);
    // Characters are dropped from the wide name, which is then converted again; cutting the bytes
    // could split a multi-byte character.
    while (name.size() > kMostSectionBytes) {
        fileName.remove_suffix(1);
        name = WideCharToMultiByte(codePage, fileName);
    }
    return name;
}

std::u16string ResumePoints::Path() const
{
    return m_list.GetCurDir() + std::u16string(kFileName);
}

DWORD ResumePoints::GetBookMark(int index, bool remove) const
{
    CQV_Ini ini(kBrackets);
    if (!IsOn() || !ini.Open(Path()))
        return 0;

    const std::string section = SectionName(m_list.GetFileNameByID(index));
    DWORD position = 0;
    ini.Section(section).Optional().Read(kPositionKey, position);
    // Without an entry to delete, the file is not written.
    if (remove && ini.DeleteIndex(section))
        ini.Save();
    return position;
}

std::optional<bool> ResumePoints::SaveBookMark(int index, DWORD position, DWORD duration) const
{
    if (!IsOn() || !IsWorthKeeping(position, duration, g_AppConfig.VDOPLY.BOOKMARK_MIN_VALUE))
        return std::nullopt;

    const std::u16string path = Path();
    CQV_Ini ini(kBrackets);
    if (!ini.Open(path) && !ini.Create(path)) {
        Log("Can't create %s!\r\n", path);
        return false;
    }
    ini.WriteNum(SectionName(m_list.GetFileNameByID(index)), kPositionKey, position);
    // The new position is already in ini, so pruning can carry it over. It starts with the 1000th
    // section.
    const bool written = ini.GetIndexNum() <= kMostSections ? ini.Save() : ClearUpBookMark(path, ini);
    ini.Close();
    CQV_FileManage::SetAttribution(path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return written;
}

bool ResumePoints::ClearUpBookMark(const std::u16string& path, const CQV_Ini& old) const
{
    Log("CQV_VideoPlayerDlg::ClearUpBookMark: %s\r\n", path);
    CQV_Ini pruned(kBrackets);
    if (!pruned.Create(path))
        return false;

    int kept = 0;
    for (const QV_FILE_DATA& file : m_list.GetFileArray()) {
        const std::string section = SectionName(file.FileName);
        DWORD position = 0;
        old.Section(section).Optional().Read(kPositionKey, position);
        // 0 stands for no entry, as in GetBookMark.
        if (position == 0)
            continue;
        pruned.WriteNum(section, kPositionKey, position);
        // The first 499 entries in list order stay; those of later files are dropped.
        if (++kept == kMostKeptByPruning)
            break;
    }
    return pruned.Save();
}

} // namespace qv::video
