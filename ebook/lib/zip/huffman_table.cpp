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
void Spread(std::span<HuffmanTable::Entry> table, unsigned code, unsigned length, HuffmanTable::Entry entry)
{
    for (std::size_t index = code; index < table.size(); index += 1u << length)
        table[index] = entry;
}

} // namespace

HuffmanTable::Code HuffmanTable::Build(std::span<const BYTE> lengths, std::span<const Entry> meanings,
                                       unsigned rootBits)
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
            return Code::Oversubscribed;
        if (counts[length] > 0)
            longest = length;
    }

    m_rootBits = std::min(rootBits, longest);
    const std::size_t rootSize = 1u << m_rootBits;
    const unsigned subBits = longest - m_rootBits;
    m_entries.assign(rootSize, {});

    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const BYTE length = lengths[symbol];
        if (length == 0)
            continue;
        const unsigned code = Reversed(nextCode[length]++, length);
        const Entry entry{meanings[symbol].packed + length * 0x101u};
        if (length <= m_rootBits) {
            Spread(std::span(m_entries).first(rootSize), code, length, entry);
            continue;
        }
        const std::size_t root = code % rootSize;
        if (!m_entries[root].Is(Entry::kSubTable)) {
            m_entries[root] = {Entry::Meaning(static_cast<unsigned>(m_entries.size()), Entry::kSubTable).packed
                               | subBits << 8};
            m_entries.resize(m_entries.size() + (1u << subBits));
        }
        Spread(std::span(m_entries).subspan(m_entries[root].Value(), 1u << subBits), code >> m_rootBits,
               length - m_rootBits, entry);
    }

    if (longest == 0)
        return Code::Empty;
    return taken == 1u << kLongestCode ? Code::Complete : Code::Incomplete;
}

} // namespace qv::zip
