// The decoder of the DEFLATE format (RFC 1951).
#pragma once

#include "platform/binary.h"
#include "platform/storage/file.h"

/// Decodes `compressedSize` bytes from the file's position. 0 when they are exactly one stream and it exactly fills
/// `out`; otherwise -1, and `out` may hold a part. Nothing beyond either size is read or written.
int inflatezip(qv::File& file, std::size_t compressedSize, std::span<BYTE> out);
/// The same, of an entry that has been read whole.
int inflatezip(qv::ByteSpan compressed, std::span<BYTE> out);
