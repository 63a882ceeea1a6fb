// Where the database program of the soak tests keeps its database.
#pragma once

#include <string_view>

namespace qv::soak {

inline constexpr std::u16string_view kDatabaseFolder = u"\\NandFlash\\SoakDb\\";
inline constexpr std::u16string_view kDatabaseName = u"soak.db";
inline constexpr std::string_view kDatabaseProgram = "SoakDatabase.exe";

} // namespace qv::soak
