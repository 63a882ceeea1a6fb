#include "platform/binary.h"

namespace qv {

void ByteReader::Fail()
{
    m_ok = false;
    m_position = m_data.size();
}

void ByteReader::Seek(std::size_t position)
{
    if (m_ok && position <= m_data.size())
        m_position = position;
    else
        Fail();
}

ByteSpan ByteReader::Take(std::size_t count)
{
    if (count > Remaining()) {
        Fail();
        return {};
    }
    m_position += count;
    return m_data.subspan(m_position - count, count);
}

std::string_view ByteReader::PaddedChars(std::size_t count)
{
    const std::string_view field = Chars(count);
    return field.substr(0, field.find('\0'));
}

std::u16string ByteReader::Wide(std::size_t count)
{
    if (count > Remaining() / sizeof(WCHAR)) {
        Fail();
        return {};
    }
    std::u16string text(count, u'\0');
    for (WCHAR& unit : text)
        unit = U16();
    return text;
}

std::u16string ByteReader::PaddedWide(std::size_t count)
{
    const std::u16string field = Wide(count);
    return field.substr(0, field.find(u'\0'));
}

bool ByteReader::Accept(std::string_view mark)
{
    if (!AsChars(m_data.subspan(m_position)).starts_with(mark))
        return false;
    m_position += mark.size();
    return true;
}

std::uint64_t ByteReader::Little(std::size_t size)
{
    std::uint64_t value = 0;
    int shift = 0;
    for (const std::uint64_t byte : Take(size)) {
        value |= byte << shift;
        shift += 8;
    }
    return value;
}

std::uint64_t ByteReader::Big(std::size_t size)
{
    std::uint64_t value = 0;
    for (const BYTE byte : Take(size))
        value = value << 8 | byte;
    return value;
}

ByteWriter& ByteWriter::Put(ByteSpan bytes)
{
    m_data.insert(m_data.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::Wide(std::u16string_view text)
{
    for (const WCHAR unit : text)
        U16(unit);
    return *this;
}

ByteWriter& ByteWriter::Zeros(std::size_t count)
{
    m_data.resize(m_data.size() + count);
    return *this;
}

ByteWriter& ByteWriter::PaddedChars(std::string_view text, std::size_t count)
{
    text = text.substr(0, count > 0 ? count - 1 : 0);
    return Chars(text).Zeros(count - text.size());
}

ByteWriter& ByteWriter::PaddedWide(std::u16string_view text, std::size_t count)
{
    text = text.substr(0, count > 0 ? count - 1 : 0);
    return Wide(text).Zeros((count - text.size()) * sizeof(WCHAR));
}

ByteWriter& ByteWriter::Little(std::uint64_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        m_data.push_back(static_cast<BYTE>(value >> 8 * i));
    return *this;
}

ByteWriter& ByteWriter::Big(std::uint64_t value, std::size_t size)
{
    while (size-- > 0)
        m_data.push_back(static_cast<BYTE>(value >> 8 * size));
    return *this;
}

} // namespace qv
