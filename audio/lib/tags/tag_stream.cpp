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

std::size_t TagMemoryStream::ReadInto(std::uint64_t position, std::span<BYTE> buffer) const
{
    std::ranges::copy(m_bytes.subspan(position, buffer.size()), buffer.begin());
    return buffer.size();
}
