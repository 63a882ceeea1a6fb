// Small hand-made songs.
#pragma once

#include "platform/binary.h"

namespace songs {

inline std::string Text(const qv::ByteWriter& out)
{
    return std::string(qv::AsChars(out.Data()));
}

// Big-endian, seven bits to a byte with the top bit clear. For example, 300 is 2 * 128 + 44 and
// gives the bytes 0, 0, 2, 44.
inline std::string Syncsafe(std::size_t size)
{
    return {static_cast<char>(size >> 21 & 0x7F), static_cast<char>(size >> 14 & 0x7F),
            static_cast<char>(size >> 7 & 0x7F), static_cast<char>(size & 0x7F)};
}

// Version 2 has a three-byte size and no flags. Later versions have four bytes and two flag bytes,
// and version 4 alone writes the size syncsafe. The caller gives an id of the right length.
inline std::string Frame(int version, const std::string& id, const std::string& body)
{
    const auto size = static_cast<DWORD>(body.size());
    if (version == 2)
        return id + Text(qv::ByteWriter().BigU24(size)) + body;
    return id + (version == 4 ? Syncsafe(size) : Text(qv::ByteWriter().BigU32(size))) + std::string(2, '\0') + body;
}

inline std::string Id3v2(int version, const std::string& frames)
{
    return "ID3" + std::string{static_cast<char>(version), '\0', '\0'} + Syncsafe(frames.size()) + frames;
}

inline std::string Id3v1(std::string artist, std::string album, BYTE genre, BYTE track = 0)
{
    // Cuts or zero-fills to the field's width, so that the tag comes to 128 bytes.
    artist.resize(30);
    album.resize(30);
    return Text(qv::ByteWriter()
                    .Chars("TAG")
                    .PaddedChars("Title", 30)
                    .Chars(artist)
                    .Chars(album)
                    .Chars("1999")
                    .Zeros(29)
                    .U8(track)
                    .U8(genre));
}

inline const std::string kSound(200, '\x55');

} // namespace songs
