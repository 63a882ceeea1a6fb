// The compressed bytes of one entry, read from its file in chunks and handed out bit by bit, lowest first.
#pragma once

#include "platform/binary.h"
#include "platform/storage/file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace qv::zip {

class ChunkSource {
public:
    ChunkSource(File& file, std::size_t size) : m_file(&file), m_remaining(size) {}
    /// The whole entry, already read: one chunk.
    explicit ChunkSource(ByteSpan entry) : m_whole(entry), m_remaining(entry.size()) {}

    /// Empty at the end of the entry, and when reading fails.
    ByteSpan Next()
    {
        if (!m_file) {
            m_remaining = 0;
            return std::exchange(m_whole, {});
        }
        const std::size_t size = m_file->Read(std::span(m_buffer).first(std::min(m_remaining, m_buffer.size())));
        m_remaining -= size;
        return {m_buffer.data(), size};
    }
    bool AtEnd() const { return m_remaining == 0; }

private:
    File* m_file = nullptr;
    ByteSpan m_whole;
    std::size_t m_remaining;
    std::array<BYTE, 16384> m_buffer;
};

/// Beyond the end of the entry it gives zeros, and Overrun() tells once one of them has been taken.
class BitReader {
public:
    /// Ready after a Refill: enough for a length and a distance with their extra bits.
    static constexpr unsigned kRefilledBits = 56;

    explicit BitReader(ChunkSource& source) : m_source(&source) {}

    /// Whether that many bytes of the entry are at hand, so that refills need not look until they are taken.
    bool HasAhead(std::size_t bytes) const { return static_cast<std::size_t>(m_end - m_next) >= bytes; }
    /// A mark that is passed once fewer than that many bytes of the chunk at hand are ahead: HasAhead(bytes) while
    /// Before(mark), until the next chunk is fetched.
    std::uintptr_t MarkAhead(std::size_t bytes) const
    {
        return HasAhead(bytes) ? reinterpret_cast<std::uintptr_t>(m_end) - bytes + 1 : 0;
    }
    bool Before(std::uintptr_t mark) const { return reinterpret_cast<std::uintptr_t>(m_next) < mark; }

    /// After HasAhead(8).
    void RefillFromWord()
    {
        static_assert(std::endian::native == std::endian::little);
        // Bits above m_count are left over from the last time, and are the same ones again.
        std::uint64_t word;
        std::memcpy(&word, m_next, sizeof word);
        m_bits |= word << m_count;
        m_next += (63 - m_count) / 8;
        m_count |= kRefilledBits;
    }

    void Refill()
    {
        if (HasAhead(sizeof m_bits)) [[likely]] {
            RefillFromWord();
            return;
        }
        for (; m_count < kRefilledBits; m_count += 8) {
            if (m_next == m_end)
                NextChunk();
            if (m_next == m_end)
                m_padding += 8;
            else
                m_bits |= std::uint64_t{*m_next++} << m_count;
        }
    }

    std::uint64_t Peek() const { return m_bits; }
    /// Of the bits that are ready.
    unsigned Take(unsigned count)
    {
        const auto value = static_cast<unsigned>(m_bits & ((1u << count) - 1));
        m_bits >>= count;
        m_count -= count;
        return value;
    }
    /// Of the bits that are ready; what they were before.
    std::uint64_t Skip(unsigned count)
    {
        const std::uint64_t bits = m_bits;
        m_bits >>= count;
        m_count -= count;
        return bits;
    }
    unsigned Read(unsigned count)
    {
        Refill();
        return Take(count);
    }
    void AlignToByte() { Take(m_count % 8); }

    /// Whole bytes, after AlignToByte.
    bool ReadBytes(std::span<BYTE> out)
    {
        for (; !out.empty() && m_count > 0; out = out.subspan(1))
            out.front() = static_cast<BYTE>(Take(8));
        while (!out.empty()) {
            m_bits = 0;
            if (m_next == m_end)
                NextChunk();
            if (m_next == m_end)
                return false;
            const auto size = std::min(out.size(), static_cast<std::size_t>(m_end - m_next));
            std::memcpy(out.data(), m_next, size);
            out = out.subspan(size);
            m_next += size;
        }
        return !Overrun();
    }

    bool Overrun() const { return m_padding > m_count; }
    /// Whether the entry's last byte has been begun, and nothing beyond it.
    bool AtEnd() const { return !Overrun() && m_count - m_padding < 8 && m_next == m_end && m_source->AtEnd(); }

private:
    void NextChunk()
    {
        const ByteSpan chunk = m_source->Next();
        m_next = chunk.data();
        m_end = m_next + chunk.size();
    }

    ChunkSource* m_source;
    const BYTE* m_next = nullptr;
    const BYTE* m_end = nullptr;
    std::uint64_t m_bits = 0;
    unsigned m_count = 0;
    std::size_t m_padding = 0;
};

} // namespace qv::zip
