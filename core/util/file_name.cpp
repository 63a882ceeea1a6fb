#include "core/util/file_name.h"

#include "core/util/log.h"
#include "platform/kernel/process.h"

namespace {

constexpr auto kNotFound = std::u16string_view::npos;

/// Up to and including the last separator.
std::u16string_view DirPart(std::u16string_view path, WCHAR separator)
{
    return path.substr(0, path.rfind(separator) + 1);
}

} // namespace

std::u16string CQV_FileName::GetDirFromPath(std::u16string_view path, WCHAR separator)
{
    if (path.size() >= MAX_PATH - 1) {
        qv::Log("CQV_FileName::GetDirFromPath: WARNING: Path length(%d) exceeds the limit %d!\r\n", path.size(),
                MAX_PATH);
        return {};
    }
    return std::u16string(DirPart(path, separator));
}

std::u16string CQV_FileName::GetPathFromDir(std::u16string_view dir, WCHAR separator)
{
    std::u16string path = GetDirFromPath(dir, separator);
    if (!path.empty())
        path.pop_back();
    return path;
}

std::u16string CQV_FileName::GetPrevDirFromDir(std::u16string_view dir, WCHAR separator)
{
    if (IsDir(dir, separator))
        dir.remove_suffix(1);
    return std::u16string(DirPart(dir, separator));
}

std::u16string CQV_FileName::GetFileNameFromPath(std::u16string_view path, WCHAR separator)
{
    return std::u16string(path.substr(DirPart(path, separator).size()));
}

std::u16string CQV_FileName::GetNoextFileNameFromPath(std::u16string_view path, WCHAR separator)
{
    const std::u16string name = GetFileNameFromPath(path, separator);
    return name.substr(0, name.rfind(u'.'));
}

std::u16string CQV_FileName::GetExtFileName(std::u16string_view name)
{
    const std::size_t dot = name.rfind(u'.');
    return dot != kNotFound ? std::u16string(name.substr(dot + 1)) : std::u16string();
}

std::u16string CQV_FileName::GetExtFileNameFromPath(std::u16string_view path, WCHAR separator)
{
    return GetExtFileName(GetFileNameFromPath(path, separator));
}

std::u16string CQV_FileName::GetDriverNameFromPath(std::u16string_view path, WCHAR separator)
{
    if (path.starts_with(separator))
        path.remove_prefix(1);
    return std::u16string(path.substr(0, path.find(separator)));
}

bool CQV_FileName::IsDir(std::u16string_view path, WCHAR separator)
{
    return path.ends_with(separator);
}

std::u16string CQV_FileName::GetModuleDir()
{
    return GetDirFromPath(GetModuleFileName());
}

std::u16string CQV_FileName::GetModulePath(std::u16string_view name)
{
    std::u16string dir = GetModuleDir();
    if (dir.empty() || dir.size() + name.size() >= MAX_PATH)
        return {};
    return dir.append(name);
}
