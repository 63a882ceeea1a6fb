// The texts of the video player's language file and of the public one.
#pragma once

#include <string>
#include <string_view>

namespace qv::video {

std::u16string OwnText(std::string_view section, std::string_view key);
/// A text of the public language file, which the players share.
std::u16string PublicText(std::string_view section, std::string_view key);

} // namespace qv::video
