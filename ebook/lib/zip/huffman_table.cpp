#include "ebook/lib/zip/huffman_table.h"

#include <algorithm>
#include <array>

namespace qv::zip {
namespace {

constexpr auto kReversedBytes = [] {
    std::array<BYTE, 256> reversed{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned bit = 0; bit < 8; ++bit)
            reversed[byte] |= static_cast<BYTE>((byte >> bit & 1) << (7 - bit));
    }
    return reversed;
}();

/// Codes are defined from their highest bit but arrive lowest first.
unsigned Reversed(unsigned code, unsigned length)
{
    static_assert(kLongestCode <= 16);
    return (unsigned{kReversedBytes[code & 0xFF]} << 8 | kReversedBytes[code >> 8]) >> (16 - length);
}

/// Every index that begins with the code gets the entry.
void Spread(std::span<TableEntry> table, unsigned code, unsigned length, TableEntry entry)
{
    for (std::size_t index = code; index < table.size(); index += 1u << length)
        table[index] = entry;
}

} // namespace

PrefixCode BuildTable(std::vector<TableEntry>& entries, std::size_t rootAt, std::span<const BYTE> lengths,
                      std::span<const TableEntry> meanings, unsigned rootBits)
{
    // Counted in two halves, as neighbouring symbols often have the same length and each count would otherwise
    // wait for the one before.
    std::array<unsigned, kLongestCode + 1> counts{};
    std::array<unsigned, kLongestCode + 1> otherCounts{};
    std::size_t symbol = 0;
    for (; symbol + 1 < lengths.size(); symbol += 2) {
        ++counts[lengths[symbol]];
        ++otherCounts[lengths[symbol + 1]];
    }
    if (symbol < lengths.size())
        ++counts[lengths[symbol]];

    std::array<unsigned, kLongestCode + 1> nextCode{};
    std::array<unsigned, kLongestCode + 2> firstOfLength{}; // where each length's symbols begin in `sorted`
    unsigned longest = 0;
    unsigned taken = 0; // codes of the present length that are in use or begin with a shorter code
    for (unsigned length = 1; length <= kLongestCode; ++length) {
        counts[length] += otherCounts[length];
        nextCode[length] = taken * 2;
        taken = nextCode[length] + counts[length];
        if (taken > 1u << length)
            return PrefixCode::Oversubscribed;
        if (counts[length] > 0)
            longest = length;
        firstOfLength[length + 1] = firstOfLength[length] + counts[length];
    }

    // The symbols in the order of their codes: by length, then by value.
    std::array<WORD, kMostSymbols> sorted;
    std::array<unsigned, kLongestCode + 2> place = firstOfLength;
    for (symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] != 0)
            sorted[place[lengths[symbol]]++] = static_cast<WORD>(symbol);
    }

    // The root is filled a length at a time: its part for the codes so far is doubled, which repeats each code at
    // every index that begins with it, and the codes of the next length then take the indexes that none of the
    // shorter ones begins.
    const std::size_t rootSize = 1u << rootBits;
    const auto root = std::span(entries).subspan(rootAt, rootSize);
    root[0] = {};
    const unsigned rootLongest = std::min(longest, rootBits);
    std::size_t filled = 1;
    for (unsigned length = 1; length <= rootLongest; ++length, filled *= 2) {
        std::copy_n(root.begin(), filled, root.begin() + static_cast<std::ptrdiff_t>(filled));
        unsigned code = nextCode[length];
        for (unsigned i = firstOfLength[length]; i < firstOfLength[length + 1]; ++i)
            root[Reversed(code++, length)] = {meanings[sorted[i]].packed + length * 0x101u};
    }
    for (; filled < rootSize; filled *= 2)
        std::copy_n(root.begin(), filled, root.begin() + static_cast<std::ptrdiff_t>(filled));

    // Longer codes: each sub-table is made where the first code of its root's index falls, at the end of `entries`.
    const unsigned subBits = longest > rootBits ? longest - rootBits : 0;
    for (unsigned length = rootBits + 1; length <= longest; ++length) {
        unsigned code = nextCode[length];
        for (unsigned i = firstOfLength[length]; i < firstOfLength[length + 1]; ++i) {
            const unsigned reversed = Reversed(code++, length);
            const std::size_t at = rootAt + reversed % rootSize;
            if (!entries[at].Is(TableEntry::kSubTable)) {
                entries[at] = {TableEntry::Meaning(static_cast<unsigned>(entries.size()), TableEntry::kSubTable).packed
                               | subBits << 8};
                entries.resize(entries.size() + (1u << subBits));
            }
            Spread(std::span(entries).subspan(entries[at].Value(), 1u << subBits), reversed >> rootBits,
                   length - rootBits, {meanings[sorted[i]].packed + length * 0x101u});
        }
    }

    if (longest == 0)
        return PrefixCode::Empty;
    return taken == 1u << kLongestCode ? PrefixCode::Complete : PrefixCode::Incomplete;
}

} // namespace qv::zip
