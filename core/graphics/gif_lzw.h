// The variable-width LZW compression of a GIF frame.
#pragma once

#include "platform/types.h"

#include <span>
#include <vector>

namespace qv {

// Expands `data` into colour indexes, `limit` of them at most. Damaged data ends the result early.
std::vector<BYTE> DecodeGifLzw(std::span<const BYTE> data, int minCodeSize, std::size_t limit);

} // namespace qv
