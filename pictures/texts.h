// The picture browser's texts: its own language file and the public one.
#pragma once

#include <string>
#include <string_view>

namespace qv::pictures {

std::u16string BrowserText(std::string_view section, std::string_view key);
std::u16string PublicText(std::string_view section, std::string_view key);

} // namespace qv::pictures
