// The device's type at one size and weight: character widths and glyph pictures.
//
// A character comes from the first font file that has it: the Latin one, the CJK one, then the one
// with symbols. Files are opened when first needed, and glyphs are cached for the whole process.
#pragma once

#include "platform/graphics/device_context.h"
#include "platform/graphics/pixel_rows.h"

namespace qv::platform {

class Typeface {
public:
    explicit Typeface(const LOGFONT& font);

    int Em() const { return m_em; }
    bool IsMedium() const { return m_medium; }
    int LineHeight() const;
    int Width(std::u16string_view text) const;

    /// Adds one line, whose top left corner is `at`, to what lies within the coverage's bounds.
    void Render(std::u16string_view text, POINT at, Coverage& coverage) const;

private:
    int m_em;
    bool m_medium;
};

} // namespace qv::platform
