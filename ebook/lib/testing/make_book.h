// Archives and books for tests, compressed by zlib so that our inflater meets another maker's data.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

/// A bare DEFLATE stream. Level 0 gives stored blocks.
std::string Deflate(std::string_view data, int level = 6, bool fixedCodes = false);

struct ZipMember {
    std::string name;
    std::string content;
    WORD method = 8;
    WORD versionNeeded = 20;
    WORD flags = 0;
    /// What the directory claims in place of the truth.
    std::optional<DWORD> size;
    std::optional<DWORD> crc;
};

std::string MakeZip(const std::vector<ZipMember>& members, std::string_view comment = {});

/// The files of an EPUB book with these bodies in OEBPS/c0.xhtml, c1.xhtml and so on. `guide` is the content of the
/// package's guide element.
std::vector<ZipMember> EpubFiles(const std::vector<std::string>& bodies, std::string_view guide = {});

/// Words in no order, which compress about as well as a book.
std::string Prose(std::size_t size, unsigned seed = 1);

} // namespace qv
