// Breaks a text into the lines that DrawText shows, and places them in a rectangle.
#pragma once

#include "platform/graphics/typeface.h"

#include <string>
#include <vector>

namespace qv::platform {

struct TextLine {
    std::u16string text;
    RECT cell;
};

/// At least one line. `format` holds DT_ bits.
std::vector<TextLine> LayOutText(const Typeface& typeface, std::u16string_view text, const RECT& box, UINT format);

} // namespace qv::platform
