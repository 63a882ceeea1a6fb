// The one reader and the one writer of binary records. Little-endian unless the name says Big.
#pragma once

#include "platform/types.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

using Bytes = std::vector<BYTE>;
using ByteSpan = std::span<const BYTE>;

inline ByteSpan AsBytes(std::string_view text)
{
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}
inline std::string_view AsChars(ByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Reading past the end gives zeros and empty runs, and Ok() stays false from then on: read a
/// whole record, then ask once.
class ByteReader {
public:
    explicit ByteReader(ByteSpan data) : m_data(data) {}

    bool Ok() const { return m_ok; }
    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_data.size() - m_position; }

    void Seek(std::size_t position);
    void Skip(std::size_t count) { Take(count); }

    ByteSpan Take(std::size_t count);
    ByteSpan Rest() { return Take(Remaining()); }
    std::string_view Chars(std::size_t count) { return AsChars(Take(count)); }
    /// A field of that many bytes, up to its first NUL.
    std::string_view PaddedChars(std::size_t count);
    /// That many 16-bit units.
    std::u16string Wide(std::size_t count);
    /// A field of that many 16-bit units, up to its first NUL.
    std::u16string PaddedWide(std::size_t count);
    /// Steps over the mark when it comes next.
    bool Accept(std::string_view mark);

    BYTE U8() { return static_cast<BYTE>(Little(1)); }
    WORD U16() { return static_cast<WORD>(Little(2)); }
    DWORD U32() { return static_cast<DWORD>(Little(4)); }
    std::uint64_t U64() { return Little(8); }
    SHORT I16() { return static_cast<SHORT>(U16()); }
    LONG I32() { return static_cast<LONG>(U32()); }

    WORD BigU16() { return static_cast<WORD>(Big(2)); }
    DWORD BigU24() { return static_cast<DWORD>(Big(3)); }
    DWORD BigU32() { return static_cast<DWORD>(Big(4)); }
    std::uint64_t BigU64() { return Big(8); }

private:
    std::uint64_t Little(std::size_t size);
    std::uint64_t Big(std::size_t size);
    void Fail();

    ByteSpan m_data;
    std::size_t m_position = 0;
    bool m_ok = true;
};

class ByteWriter {
public:
    const Bytes& Data() const { return m_data; }
    std::size_t Size() const { return m_data.size(); }

    ByteWriter& Put(ByteSpan bytes);
    ByteWriter& Chars(std::string_view text) { return Put(AsBytes(text)); }
    ByteWriter& Wide(std::u16string_view text);
    ByteWriter& Zeros(std::size_t count);
    /// A field of that many bytes or units: the text, cut to leave room for a NUL, then zeros.
    ByteWriter& PaddedChars(std::string_view text, std::size_t count);
    ByteWriter& PaddedWide(std::u16string_view text, std::size_t count);

    ByteWriter& U8(BYTE value) { return Little(value, 1); }
    ByteWriter& U16(WORD value) { return Little(value, 2); }
    ByteWriter& U32(DWORD value) { return Little(value, 4); }
    ByteWriter& U64(std::uint64_t value) { return Little(value, 8); }

    ByteWriter& BigU16(WORD value) { return Big(value, 2); }
    ByteWriter& BigU24(DWORD value) { return Big(value, 3); }
    ByteWriter& BigU32(DWORD value) { return Big(value, 4); }

private:
    ByteWriter& Little(std::uint64_t value, std::size_t size);
    ByteWriter& Big(std::uint64_t value, std::size_t size);

    Bytes m_data;
};

} // namespace qv
