// What a caller hands to the text editor or to the number entry.
#pragma once

#include <cstddef>
#include <string>

struct CTL_EDITOR_PARAM {
    std::u16string title;
    /// The caller's text, edited in place.
    std::u16string* text = nullptr;
    /// The most characters it may have.
    std::size_t maxLength = 0;
};
