/*
 * Cuts the text it reads into lines, each starting where the last one ended, and reads a larger
 * block only when not even one line could be settled.
 */
#include "apppub/text/line_breaker.h"

#include <algorithm>

namespace qv::text {

std::vector<DWORD> BreakLines(const TextSource& source, DWORD from, DWORD end, DWORD units, const CQV_Font& font,
                              int width, LineRules rules, Block* read)
{
    const auto widthOf = [&font](char32_t character) { return font.GetCharWidth(character); };
    std::vector<DWORD> ends;
    // A block that is shorter than one line is read again, larger.
    for (units = std::max<DWORD>(units, 1); ends.empty() && from < end; units *= 2) {
        auto block = source.Read(from, end, units);
        if (!block)
            break;
        // Short of `end`, a line that might continue past the block gives 0 and is left out.
        const bool isLast = units >= end - from;
        const std::u32string_view text = block->characters;
        std::size_t taken = 0;
        while (const std::size_t length = GetOneLineNumber(text.substr(taken), isLast, width, widthOf, rules))
            ends.push_back(block->addresses[taken += length]);
        // `text` views the block, so it moves only after the last cut.
        if (read && !ends.empty())
            *read = std::move(*block);
        if (isLast)
            break;
    }
    return ends;
}

} // namespace qv::text
