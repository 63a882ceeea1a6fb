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
/// 16-31 its value (a literal, a base length or distance, or where a sub-table begins in the allocation).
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

/// Makes the table of a code: `lengths` has a code length for each symbol, 0 for an unused one, and `meanings` what
/// the symbol stands for, for at most kMostSymbols. Codes of up to `rootBits` are found in one step from the root,
/// which is written at `rootAt` in `entries` and must fit there; longer ones in two, from sub-tables that are added
/// at the end of `entries`. Nothing else in `entries` is changed, so several tables can share it.
PrefixCode BuildTable(std::vector<TableEntry>& entries, std::size_t rootAt, std::span<const BYTE> lengths,
                      std::span<const TableEntry> meanings, unsigned rootBits);

/// Finds the codes of a table whose root begins `RootAt` entries into its allocation. Both are fixed, so that a lookup
/// masks with a constant and reaches the root at a constant offset from the allocation's start. Small enough to be
/// kept in registers by the loop that decodes.
template <unsigned RootBits, std::size_t RootAt = 0>
struct TableView {
    static constexpr std::size_t kRootEnd = RootAt + (std::size_t{1} << RootBits);

    /// The allocation's start.
    const TableEntry* entries;

    /// The entry of the code with which the bits begin, lowest first.
    TableEntry Find(std::uint64_t bits) const
    {
        const TableEntry entry = Root(bits);
        if (!entry.Is(TableEntry::kSubTable)) [[likely]]
            return entry;
        return Sub(entry, bits);
    }
    /// The same where the code is no longer than the root's bits; otherwise the entry of its sub-table.
    TableEntry Root(std::uint64_t bits) const { return entries[RootAt + (bits & ((1u << RootBits) - 1))]; }
    /// The entry of the code within the sub-table that its root entry gives.
    TableEntry Sub(TableEntry root, std::uint64_t bits) const
    {
        return entries[root.Value() + (bits >> RootBits & ((1u << root.CodeBits()) - 1))];
    }
};

/// One code in an allocation of its own.
template <unsigned RootBits>
class HuffmanTable {
public:
    using View = TableView<RootBits>;

    PrefixCode Build(std::span<const BYTE> lengths, std::span<const TableEntry> meanings)
    {
        m_entries.resize(View::kRootEnd); // and not the sub-tables of the code before
        return BuildTable(m_entries, 0, lengths, meanings, RootBits);
    }
    View GetView() const { return {m_entries.data()}; }

private:
    std::vector<TableEntry> m_entries;
};

/// The two codes of a block, of literals and lengths and of distances, in one allocation: the distances' root
/// follows the literals', and the sub-tables of both follow it. So the loop that decodes finds either code from one
/// pointer, which leaves it a register.
template <unsigned LiteralRootBits, unsigned DistanceRootBits>
class BlockTables {
public:
    using Literals = TableView<LiteralRootBits>;
    using Distances = TableView<DistanceRootBits, Literals::kRootEnd>;

    struct Codes {
        PrefixCode literals;
        PrefixCode distances;
    };
    Codes Build(std::span<const BYTE> literalLengths, std::span<const TableEntry> literalMeanings,
                std::span<const BYTE> distanceLengths, std::span<const TableEntry> distanceMeanings)
    {
        // Room for sub-tables as large as both roots, which the codes of most streams stay within, so that adding
        // them seldom moves the tables.
        m_entries.reserve(2 * Distances::kRootEnd);
        m_entries.resize(Distances::kRootEnd); // and not the sub-tables of the codes before
        const PrefixCode literals = BuildTable(m_entries, 0, literalLengths, literalMeanings, LiteralRootBits);
        return {literals,
                BuildTable(m_entries, Literals::kRootEnd, distanceLengths, distanceMeanings, DistanceRootBits)};
    }
    /// For both views.
    const TableEntry* Entries() const { return m_entries.data(); }

private:
    std::vector<TableEntry> m_entries;
};

} // namespace qv::zip
