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

std::size_t TagFileStream::ReadInto(std::uint64_t position, std::span<BYTE> buffer) const
{
    const auto read = [this](std::uint64_t at, std::span<BYTE> into) {
        const std::size_t count = m_file.ReadAt(at, into);
        m_readFailed |= at < m_size && count < std::min<std::uint64_t>(into.size(), m_size - at);
        return count;
    };
    if (position + buffer.size() > kStartSize)
        return read(position, buffer);
    if (!m_startSize)
        m_startSize = read(0, std::span(m_start).first(std::min<std::uint64_t>(kStartSize, m_size)));
    if (position >= *m_startSize)
        return 0;
    const std::size_t count = std::min<std::size_t>(buffer.size(), *m_startSize - position);
    std::copy_n(m_start.begin() + static_cast<std::ptrdiff_t>(position), count, buffer.begin());
    return count;
}

std::size_t TagMemoryStream::ReadInto(std::uint64_t position, std::span<BYTE> buffer) const
{
    std::ranges::copy(m_bytes.subspan(position, buffer.size()), buffer.begin());
    return buffer.size();
}
