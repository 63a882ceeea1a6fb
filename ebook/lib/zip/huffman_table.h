// The lookup table of one prefix code of the DEFLATE format.
#pragma once

#include "platform/types.h"

#include <span>
#include <vector>

namespace qv::zip {

inline constexpr unsigned kLongestCode = 15;

class HuffmanTable {
public:
    /// Kinds below kLiteral are the number of extra bits that are added to the value.
    enum Kind : BYTE { kLiteral = 16, kEndOfBlock, kSubTable, kInvalid };

    struct Entry {
        WORD value = 0; ///< A literal, a base length or distance, or where a sub-table begins.
        BYTE kind = kInvalid;
        BYTE bits = 0; ///< The length of the code; for a sub-table, that of its index.
    };

    enum class Code { Empty, Incomplete, Complete, Oversubscribed };

    /// `lengths` has a code length for each symbol, 0 for an unused one, and `meanings` what the symbol stands for.
    /// Codes of up to `rootBits` are found in one step, longer ones in two.
    Code Build(std::span<const BYTE> lengths, std::span<const Entry> meanings, unsigned rootBits);

    /// Small enough to be kept in registers by the loop that decodes.
    struct View {
        const Entry* entries;
        unsigned rootBits;

        /// The entry of the code with which the bits begin, lowest first.
        Entry Find(std::uint64_t bits) const
        {
            const Entry entry = entries[bits & ((1u << rootBits) - 1)];
            if (entry.kind != kSubTable) [[likely]]
                return entry;
            return entries[entry.value + (bits >> rootBits & ((1u << entry.bits) - 1))];
        }
    };
    View GetView() const { return {m_entries.data(), m_rootBits}; }

private:
    std::vector<Entry> m_entries;
    unsigned m_rootBits = 0;
};

} // namespace qv::zip
