/*
 * Rebuilds the path one component at a time and takes the last one back at each "..", so that it
 * fails at the very step that climbs out, even if later names would lead back in.
 */
#include "ebook/lib/contained_path.h"

#include <algorithm>

namespace qv {

std::optional<std::u16string> ContainedPath(std::u16string_view relativePath)
{
    if (relativePath.find(u'\0') != relativePath.npos)
        return std::nullopt;

    std::u16string path;
    while (!relativePath.empty()) {
        const std::u16string_view name = relativePath.substr(0, relativePath.find_first_of(u"/\\"));
        relativePath.remove_prefix(std::min(name.size() + 1, relativePath.size()));

        if (name == u"..") {
            if (path.empty())
                return std::nullopt;
            const std::size_t separator = path.rfind(u'\\');
            // `a\b` becomes `a`, and `a` becomes empty.
            path.resize(separator == path.npos ? 0 : separator);
        } else if (!name.empty() && name != u".") {
            if (!path.empty())
                path += u'\\';
            path += name;
        }
    }
    return path;
}

} // namespace qv
