// The lookup table of one prefix code of the DEFLATE format.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qv::zip {

inline constexpr unsigned kLongestCode = 15;
/// The most symbols a code of the format has: literals and lengths.
inline constexpr std::size_t kMostSymbols = 288;

/// What a code stands for, packed so that the loop that decodes takes a code and its extra bits with one shift:
/// bits 0-5 are how many bits the two take together, 8-11 the length of the code alone, 12-15 its kind and
/// 16-31 its value (a literal, a base length or distance, or where a sub-table begins).
struct TableEntry {
    enum Kind : std::uint32_t {
        kMatch = 0, ///< A length or a distance, with the extra bits that are added to its value.
        kLiteral = 1 << 12,
        kEndOfBlock = 1 << 13,
        kSubTable = 1 << 14, ///< The length field holds the bits of its index.
        kInvalid = 1 << 15,
    };
    static constexpr std::uint32_t kEnds = kEndOfBlock | kInvalid;

    std::uint32_t packed = kInvalid;

    /// Before a length is known: the value with its extra bits.
    static constexpr TableEntry Meaning(unsigned value, Kind kind, unsigned extraBits = 0)
    {
        return {value << 16 | kind | extraBits};
    }

    unsigned Bits() const { return packed & 63; }
    unsigned CodeBits() const { return packed >> 8 & 15; }
    unsigned Value() const { return packed >> 16; }
    bool Is(Kind kind) const { return (packed & kind) != 0; }
    /// Whether the block ends here, rightly or not.
    bool Ends() const { return (packed & kEnds) != 0; }
    /// The value with the extra bits that follow the code in `bits`, which began with the code.
    unsigned ValueWithExtra(std::uint64_t bits) const
    {
        return Value() + ((static_cast<unsigned>(bits) & ((1u << Bits()) - 1)) >> CodeBits());
    }
};

enum class PrefixCode { Empty, Incomplete, Complete, Oversubscribed };

/// Fills `entries` with the table of a code: `lengths` has a code length for each symbol, 0 for an unused one, and
/// `meanings` what the symbol stands for, for at most kMostSymbols. Codes of up to `rootBits` are found in one step,
/// longer ones in two.
PrefixCode BuildTable(std::vector<TableEntry>& entries, std::span<const BYTE> lengths,
                      std::span<const TableEntry> meanings, unsigned rootBits);

/// The root's size is fixed, so that a lookup masks with a constant.
template <unsigned RootBits>
class HuffmanTable {
public:
    using Entry = TableEntry;

    PrefixCode Build(std::span<const BYTE> lengths, std::span<const Entry> meanings)
    {
        return BuildTable(m_entries, lengths, meanings, RootBits);
    }

    /// Small enough to be kept in registers by the loop that decodes.
    struct View {
        const Entry* entries;

        /// The entry of the code with which the bits begin, lowest first.
        Entry Find(std::uint64_t bits) const
        {
            const Entry entry = Root(bits);
            if (!entry.Is(Entry::kSubTable)) [[likely]]
                return entry;
            return Sub(entry, bits);
        }
        /// The same where the code is no longer than the root's bits; otherwise the entry of its sub-table.
        Entry Root(std::uint64_t bits) const { return entries[bits & ((1u << RootBits) - 1)]; }
        /// The entry of the code within the sub-table that its root entry gives.
        Entry Sub(Entry root, std::uint64_t bits) const
        {
            return entries[root.Value() + (bits >> RootBits & ((1u << root.CodeBits()) - 1))];
        }
    };
    View GetView() const { return {m_entries.data()}; }

private:
    std::vector<Entry> m_entries;
};

} // namespace qv::zip
