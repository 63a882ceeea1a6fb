/*
 * Gives clipped reads over a file or a block of memory. Requests are first cut to the stream's
 * size, then served by the derived class. The file stream loads its first bytes once, on demand,
 * and answers from them whatever lies wholly inside, since parsers keep returning to the start.
 */
#include "audio/lib/tags/tag_stream.h"

#include <algorithm>

qv::Bytes TagStream::Read(std::uint64_t position, std::uint64_t count) const
{
    if (position >= GetSize())
        return {};
    qv::Bytes bytes(std::min(count, GetSize() - position));
    bytes.resize(ReadInto(position, bytes));
    return bytes;
}

// The result points into the stream's own memory or into room, so both must outlive it, and room
// must not be changed meanwhile.
qv::ByteSpan TagStream::View(std::uint64_t position, std::uint64_t count, qv::Bytes& room) const
{
    if (position >= GetSize())
        return {};
    const std::size_t size = std::min(count, GetSize() - position);
    if (const auto held = InMemory(position, size))
        return *held;
    room.resize(size);
    room.resize(ReadInto(position, room));
    return room;
}

std::optional<qv::ByteSpan> TagFileStream::InMemory(std::uint64_t position, std::size_t count) const
{
    // Past what the start holds only where the storage failed to give it: the read then says so.
    if (position + count > kStartSize || position + count > StartSize())
        return std::nullopt;
    return std::span<const BYTE>(m_start).subspan(position, count);
}

std::size_t TagFileStream::ReadAt(std::uint64_t position, std::span<BYTE> buffer) const
{
    const std::size_t count = m_file.ReadAt(position, buffer);
    // With a size of 100, a read of 20 at 90 expects 10 bytes; getting 9 sets the flag, and it
    // stays set.
    m_readFailed |= position < m_size && count < std::min<std::uint64_t>(buffer.size(), m_size - position);
    return count;
}

std::size_t TagFileStream::StartSize() const
{
    // A short result is remembered as well, so the start is not read again.
    if (!m_startSize)
        m_startSize = ReadAt(0, std::span(m_start).first(std::min<std::uint64_t>(kStartSize, m_size)));
    return *m_startSize;
}

std::size_t TagFileStream::ReadInto(std::uint64_t position, std::span<BYTE> buffer) const
{
    if (position + buffer.size() > kStartSize)
        return ReadAt(position, buffer);
    // This call also fills m_startSize, which is used directly below.
    if (position >= StartSize())
        return 0;
    const std::size_t count = std::min<std::size_t>(buffer.size(), *m_startSize - position);
    std::copy_n(m_start.begin() + static_cast<std::ptrdiff_t>(position), count, buffer.begin());
    return count;
}

// The range must lie within m_bytes, as subspan does not check it; Read and View clip it first.
std::size_t TagMemoryStream::ReadInto(std::uint64_t position, std::span<BYTE> buffer) const
{
    std::ranges::copy(m_bytes.subspan(position, buffer.size()), buffer.begin());
    return buffer.size();
}
