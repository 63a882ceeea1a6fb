// The texts of the video player's language file and of the public one.
#pragma once

#include <string>
#include <string_view>

namespace qv::video {

std::u16string OwnText(std::string_view section, std::string_view key);
/// A public text, or where the public file lacks it, the program's own of that section and key.
std::u16string PublicText(std::string_view section, std::string_view key);

} // namespace qv::video
