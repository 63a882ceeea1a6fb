// Packages of user programs and patches, for tests.
#pragma once

#include "package/tests/make_package.h"

#include <vector>

namespace qv::desktop {

/// `index` is ASCII, and continues a BRIEF that suits the device; of two equal keys the first holds.
inline std::string MakeApp(std::string_view index, const std::vector<std::string>& files = {},
                           std::string_view madeFor = {})
{
    std::string wide = "\xFF\xFE";
    for (const char letter : "[BRIEF]\nCORE_VERSION=1,999\nPUB_VERSION=1,99999999\n" + std::string(index))
        wide += {letter, '\0'};
    return package::MakePackage([&](package::Writer& writer) {
        writer.DataVersion(madeFor).Copy("Index.ini", AsBytes(wide));
        for (const std::string& file : files)
            writer.Copy(file, AsBytes(std::string_view("packed")));
    });
}

} // namespace qv::desktop
