// EPUB books are read unpacked. The trees of the last few lie in a hidden folder of the flash disk or, when that
// is full, of the memory card, beside a list of the files that they came from:
//
//     [MESSAGE]
//     TOTAL=1
//     [1]
//     FILE_NAME=tale.epub
//     FILE_SIZE=80211
//     FILE_TIME=<creation time, low and high word>
//     LAST_TIME=<year, month, day, second of the day>
#pragma once

#include "ebook/reader/messages.h"

#include <string>
#include <vector>

namespace qv::ebook {

struct UnpackedBook {
    EPUB_ERROR_CODE error = EPUB_NO_ERROR;
    /// Ends with a separator; empty after an error.
    std::u16string rootDir;
};

/// Finds the book's tree, or makes it in place of the one that was opened longest ago. `storages` are root folders in
/// the order in which they are tried, and each keeps at most `capacity` books.
UnpackedBook PrepareEPub(std::u16string_view bookPath, const std::vector<std::u16string>& storages,
                         std::size_t capacity);

} // namespace qv::ebook
