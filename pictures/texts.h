// The picture browser's texts: its own language file and the public one.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv::pictures {

std::u16string BrowserText(std::string_view section, std::string_view key);
std::u16string PublicText(std::string_view section, std::string_view key);

/// What a picture's details add to those of its file: the kind of file and, when known, the size in pixels.
std::u16string PictureAttributeLines(std::u16string_view path, std::optional<SIZE> size);

/// What a menu shows for an effect or a direction: random, none, or its name.
enum class SlideChoice { Effect, Direction };
std::u16string SlideChoiceText(SlideChoice kind, DWORD value);

} // namespace qv::pictures
