#include "ebook/lib/zip/huffman_table.h"

#include <algorithm>
#include <array>

namespace qv::zip {
namespace {

/// Codes are defined from their highest bit but arrive lowest first.
unsigned Reversed(unsigned code, unsigned length)
{
    unsigned reversed = 0;
    for (; length > 0; --length, code >>= 1)
        reversed = reversed << 1 | (code & 1);
    return reversed;
}

/// Every index that begins with the code gets the entry.
void Spread(std::span<TableEntry> table, unsigned code, unsigned length, TableEntry entry)
{
    for (std::size_t index = code; index < table.size(); index += 1u << length)
        table[index] = entry;
}

} // namespace

PrefixCode BuildTable(std::vector<TableEntry>& entries, std::span<const BYTE> lengths,
                      std::span<const TableEntry> meanings, unsigned rootBits)
{
    std::array<unsigned, kLongestCode + 1> counts{};
    for (const BYTE length : lengths)
        ++counts[length];

    std::array<unsigned, kLongestCode + 1> nextCode{};
    unsigned longest = 0;
    unsigned taken = 0; // codes of the present length that are in use or begin with a shorter code
    for (unsigned length = 1; length <= kLongestCode; ++length) {
        nextCode[length] = taken * 2;
        taken = nextCode[length] + counts[length];
        if (taken > 1u << length)
            return PrefixCode::Oversubscribed;
        if (counts[length] > 0)
            longest = length;
    }

    const std::size_t rootSize = 1u << rootBits;
    const unsigned subBits = longest > rootBits ? longest - rootBits : 0;
    entries.assign(rootSize, {});

    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const BYTE length = lengths[symbol];
        if (length == 0)
            continue;
        const unsigned code = Reversed(nextCode[length]++, length);
        const TableEntry entry{meanings[symbol].packed + length * 0x101u};
        if (length <= rootBits) {
            Spread(std::span(entries).first(rootSize), code, length, entry);
            continue;
        }
        const std::size_t root = code % rootSize;
        if (!entries[root].Is(TableEntry::kSubTable)) {
            entries[root] = {TableEntry::Meaning(static_cast<unsigned>(entries.size()), TableEntry::kSubTable).packed
                             | subBits << 8};
            entries.resize(entries.size() + (1u << subBits));
        }
        Spread(std::span(entries).subspan(entries[root].Value(), 1u << subBits), code >> rootBits, length - rootBits,
               entry);
    }

    if (longest == 0)
        return PrefixCode::Empty;
    return taken == 1u << kLongestCode ? PrefixCode::Complete : PrefixCode::Incomplete;
}

} // namespace qv::zip
