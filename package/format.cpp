#include "package/format.h"

#include "platform/text/case.h"

#include <algorithm>

namespace qv::package {

bool ToolParam::CoversDataOf(std::string_view path) const
{
    return VERIFY_FLAG == Verify::AllFiles || (VERIFY_FLAG == Verify::IniFiles && EndsWithNoCase(path, ".ini"));
}

bool StaysInside(std::u16string_view path)
{
    constexpr std::u16string_view kSeparators = u"\\/";
    if (path.find_first_of(kSeparators) == 0 || path.find(u':') != path.npos)
        return false;
    while (!path.empty()) {
        const std::u16string_view name = path.substr(0, path.find_first_of(kSeparators));
        // File systems drop dots and blanks from the end of a name, so ".. " goes up as well.
        if (name.starts_with(u"..") && name.find_first_not_of(u". ") == name.npos)
            return false;
        path.remove_prefix(std::min(name.size() + 1, path.size()));
    }
    return true;
}

} // namespace qv::package
