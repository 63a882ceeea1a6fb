#include "ebook/lib/zip/inflate.h"

#include "ebook/lib/zip/bit_reader.h"
#include "ebook/lib/zip/huffman_table.h"

namespace qv::zip {
namespace {

using Entry = TableEntry;

enum BlockType { kStoredBlock, kFixedBlock, kDynamicBlock };

constexpr unsigned kEndOfBlockSymbol = 256;
constexpr unsigned kFirstLengthSymbol = 257;
constexpr unsigned kLongestMatchSymbol = 285;
constexpr unsigned kLiteralSymbols = 288;
constexpr unsigned kValidDistanceSymbols = 30;
constexpr unsigned kDistanceSymbols = 32;
constexpr WORD kShortestMatch = 3;
constexpr WORD kLongestMatch = 258;

constexpr unsigned kLiteralRootBits = 10;
constexpr unsigned kDistanceRootBits = 8;
constexpr unsigned kCodeLengthRootBits = 7;

/// Neighbouring ranges from `base` on. The first 2 x `Group` hold one value each, and every further group doubles.
template <unsigned Group>
constexpr void FillRanges(std::span<Entry> meanings, unsigned base)
{
    static_assert(Group > 0);
    for (unsigned i = 0; i < meanings.size(); ++i) {
        const unsigned extraBits = i < Group ? 0 : i / Group - 1;
        meanings[i] = Entry::Meaning(base, Entry::kMatch, extraBits);
        base += 1u << extraBits;
    }
}

constexpr auto kLiteralMeanings = [] {
    std::array<Entry, kLiteralSymbols> meanings{};
    for (unsigned byte = 0; byte < kEndOfBlockSymbol; ++byte)
        meanings[byte] = Entry::Meaning(byte, Entry::kLiteral);
    meanings[kEndOfBlockSymbol] = Entry::Meaning(0, Entry::kEndOfBlock);
    FillRanges<4>(std::span(meanings).first(kLongestMatchSymbol).subspan(kFirstLengthSymbol), kShortestMatch);
    meanings[kLongestMatchSymbol] = Entry::Meaning(kLongestMatch, Entry::kMatch);
    return meanings;
}();

constexpr auto kDistanceMeanings = [] {
    std::array<Entry, kDistanceSymbols> meanings{};
    FillRanges<2>(std::span(meanings).first(kValidDistanceSymbols), 1);
    return meanings;
}();

using BlockCodes = BlockTables<kLiteralRootBits, kDistanceRootBits>;

const BlockCodes& FixedCodes()
{
    static const BlockCodes kCodes = [] {
        std::array<BYTE, kLiteralSymbols> literals;
        for (unsigned symbol = 0; symbol < kLiteralSymbols; ++symbol)
            literals[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
        std::array<BYTE, kDistanceSymbols> distances;
        distances.fill(5);

        BlockCodes codes;
        codes.Build(literals, kLiteralMeanings, distances, kDistanceMeanings);
        return codes;
    }();
    return kCodes;
}

/// Copies move whole steps, and the first two unasked, so a copy may write this far past the end of its match.
constexpr std::size_t kCopyStep = 16;
constexpr std::size_t kCopyReach = 2 * kCopyStep;

/// Input enough for the refills of one turn of the loop that decodes, and room for its longest output: a match,
/// with what its copy may write past its end.
constexpr std::size_t kFastInput = 32;
constexpr std::size_t kFastRoom = kLongestMatch + kCopyReach;

/// Repeats earlier output, which may reach into what is being written. There is room to reach beyond the match:
/// whole steps are copied, and what they write past it is written over later.
inline void CopyMatchWithRoom(BYTE* to, std::size_t distance, std::size_t length)
{
    const BYTE* from = to - distance;
    if (distance >= kCopyStep) {
        // Most matches are short: the first two steps are taken without asking, which spares a guess at the
        // length.
        std::memcpy(to, from, kCopyStep);
        std::memcpy(to + kCopyStep, from + kCopyStep, kCopyStep);
        for (std::size_t i = kCopyReach; i < length; i += kCopyStep)
            std::memcpy(to + i, from + i, kCopyStep);
    } else if (distance >= kCopyStep / 2) {
        for (std::size_t i = 0; i < length; i += kCopyStep / 2)
            std::memcpy(to + i, from + i, kCopyStep / 2);
    } else if (distance == 1) {
        std::memset(to, *from, length);
    } else {
        // A step moves a word, of which only the first `distance` bytes had been written when it was read, and
        // the next step starts where they end. The last bytes go one by one, so nothing past the match is written.
        std::size_t i = 0;
        for (std::uint64_t word = 0; i + sizeof word <= length; i += distance) {
            std::memcpy(&word, from + i, sizeof word);
            std::memcpy(to + i, &word, sizeof word);
        }
        for (; i < length; ++i)
            to[i] = from[i];
    }
}

/// The same wherever the match ends.
void CopyMatch(BYTE* to, std::size_t distance, std::size_t length, std::size_t room)
{
    if (room >= length + kCopyReach) {
        CopyMatchWithRoom(to, distance, length);
        return;
    }
    const BYTE* from = to - distance;
    for (std::size_t i = 0; i < length; ++i)
        to[i] = from[i];
}

/// The output is its own window.
class Inflater {
public:
    Inflater(ChunkSource& source, std::span<BYTE> out) : m_input(source), m_out(out) {}

    bool Run()
    {
        for (bool last = false; !last;) {
            last = m_input.Read(1);
            if (!ReadBlock() || m_input.Overrun())
                return false;
        }
        return m_written == m_out.size() && m_input.AtEnd();
    }

private:
    bool ReadBlock()
    {
        switch (m_input.Read(2)) {
        case kStoredBlock:
            return ReadStored();
        case kFixedBlock:
            return ReadSymbols(FixedCodes());
        case kDynamicBlock:
            return ReadDynamicCodes() && ReadSymbols(m_dynamic);
        default:
            return false;
        }
    }

    bool ReadStored()
    {
        m_input.AlignToByte();
        const unsigned length = m_input.Read(16);
        const unsigned complement = m_input.Read(16);
        if ((length ^ complement) != 0xFFFF || length > m_out.size() - m_written)
            return false;
        m_written += length;
        return m_input.ReadBytes(m_out.subspan(m_written - length, length));
    }

    bool ReadDynamicCodes()
    {
        static constexpr BYTE kOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

        const unsigned literalCount = kFirstLengthSymbol + m_input.Read(5);
        const unsigned distanceCount = 1 + m_input.Read(5);
        const unsigned codeLengthCount = 4 + m_input.Read(4);

        std::array<BYTE, std::size(kOrder)> codeLengths{};
        for (unsigned i = 0; i < codeLengthCount; ++i)
            codeLengths[kOrder[i]] = static_cast<BYTE>(m_input.Read(3));
        if (m_lengthCode.Build(codeLengths, kLiteralMeanings) != PrefixCode::Complete)
            return false;

        std::array<BYTE, kLiteralSymbols + kDistanceSymbols> storage;
        const auto lengths = std::span(storage).first(literalCount + distanceCount);
        if (!ReadCodeLengths(lengths))
            return false;
        const auto [literals, distances] = m_dynamic.Build(lengths.first(literalCount), kLiteralMeanings,
                                                           lengths.last(distanceCount), kDistanceMeanings);
        if (literals != PrefixCode::Complete)
            return false;
        return distances == PrefixCode::Empty ? literalCount == kFirstLengthSymbol
                                              : distances != PrefixCode::Oversubscribed;
    }

    bool ReadCodeLengths(std::span<BYTE> lengths)
    {
        struct Repeat {
            unsigned least;
            unsigned extraBits;
        };
        constexpr unsigned kRepeatPrevious = 16; // the two after it repeat a zero
        static constexpr Repeat kRepeats[] = {{3, 2}, {3, 3}, {11, 7}};

        for (std::size_t filled = 0; filled < lengths.size();) {
            m_input.Refill();
            const Entry entry = m_lengthCode.GetView().Find(m_input.Peek());
            m_input.Take(entry.Bits());
            const unsigned symbol = entry.Value();
            if (symbol < kRepeatPrevious) {
                lengths[filled++] = static_cast<BYTE>(symbol);
                continue;
            }
            const Repeat& repeat = kRepeats[symbol - kRepeatPrevious];
            const std::size_t count = repeat.least + m_input.Take(repeat.extraBits);
            if (count > lengths.size() - filled || (symbol == kRepeatPrevious && filled == 0))
                return false;
            std::fill_n(&lengths[filled], count, symbol == kRepeatPrevious ? lengths[filled - 1] : 0);
            filled += count;
        }
        return true;
    }

    bool ReadSymbols(const BlockCodes& codes)
    {
        // Copies, because members would be read again after every byte that is written.
        BitReader input = m_input;
        const BlockCodes::Literals literals{codes.Entries()};
        const BlockCodes::Distances distances{literals.entries};
        BYTE* const begin = m_out.data();
        BYTE* const end = begin + m_out.size();
        BYTE* at = begin + m_written;
        // Where the output has no more room for the longest match and its copy (its start, where it never has).
        BYTE* const fastStop = end - std::min(m_out.size(), kFastRoom - 1);
        // Where the input has too little left ahead, in the chunk at hand.
        std::uintptr_t inputStop = input.MarkAhead(kFastInput);
        const auto farFromTheEnds = [&] { return at < fastStop && input.Before(inputStop); };
        // The length of a match and the distance that follows it; false where the distance's code stands for none.
        const auto readMatch = [&](Entry symbol, std::size_t& length, std::size_t& distance) {
            length = symbol.ValueWithExtra(input.Skip(symbol.Bits()));
            Entry range = distances.Root(input.Peek());
            // A code longer than the root's and no code at all are rare, and asked for together.
            if ((range.packed & (Entry::kSubTable | Entry::kInvalid)) != 0) [[unlikely]] {
                if (range.Is(Entry::kSubTable))
                    range = distances.Sub(range, input.Peek());
                if (range.Is(Entry::kInvalid))
                    return false;
            }
            distance = range.ValueWithExtra(input.Skip(range.Bits()));
            return true;
        };
        const auto endBlock = [&](Entry symbol) {
            input.Skip(symbol.Bits());
            m_input = input;
            m_written = static_cast<std::size_t>(at - begin);
            return symbol.Is(Entry::kEndOfBlock);
        };

        for (;;) {
            if (farFromTheEnds()) [[likely]] {
                // Neither end needs to be watched. A refill from a word leaves all 64 bits the entry's, though it
                // counts only 56 or more, and a match with its extra bits takes at most 48: so each code is looked
                // up before the refill that follows the one before it, which leaves the chain of lookups.
                input.RefillFromWord();
                Entry symbol = literals.Find(input.Peek());
                do {
                    if (symbol.Is(Entry::kLiteral)) {
                        input.Skip(symbol.Bits());
                        *at++ = static_cast<BYTE>(symbol.Value());
                        symbol = literals.Find(input.Peek());
                        input.RefillFromWord();
                        continue;
                    }
                    if (symbol.Ends())
                        return endBlock(symbol);
                    std::size_t length = 0;
                    std::size_t distance = 0;
                    if (!readMatch(symbol, length, distance))
                        return false;
                    symbol = literals.Find(input.Peek());
                    input.RefillFromWord();
                    if (distance > static_cast<std::size_t>(at - begin))
                        return false;
                    CopyMatchWithRoom(at, distance, length);
                    at += length;
                } while (farFromTheEnds());
                continue;
            }

            // Near an end: every write is checked, and what lies beyond the input reads as zeros.
            input.Refill();
            inputStop = input.MarkAhead(kFastInput);
            const Entry symbol = literals.Find(input.Peek());
            if (symbol.Is(Entry::kLiteral)) {
                input.Skip(symbol.Bits());
                if (at == end)
                    return false;
                *at++ = static_cast<BYTE>(symbol.Value());
                continue;
            }
            if (symbol.Ends())
                return endBlock(symbol);
            std::size_t length = 0;
            std::size_t distance = 0;
            const auto room = static_cast<std::size_t>(end - at);
            if (!readMatch(symbol, length, distance) || distance > static_cast<std::size_t>(at - begin)
                || length > room)
                return false;
            CopyMatch(at, distance, length, room);
            at += length;
        }
    }

    BitReader m_input;
    std::span<BYTE> m_out;
    std::size_t m_written = 0;
    HuffmanTable<kCodeLengthRootBits> m_lengthCode;
    BlockCodes m_dynamic;
};

} // namespace
} // namespace qv::zip

int inflatezip(qv::File& file, std::size_t compressedSize, std::span<BYTE> out)
{
    qv::zip::ChunkSource source(file, compressedSize);
    return qv::zip::Inflater(source, out).Run() ? 0 : -1;
}

int inflatezip(qv::ByteSpan compressed, std::span<BYTE> out)
{
    qv::zip::ChunkSource source(compressed);
    return qv::zip::Inflater(source, out).Run() ? 0 : -1;
}
