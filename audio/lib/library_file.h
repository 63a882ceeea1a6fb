// MusicLib.dat: a count and the paths, then for each of the five lists a count and its names, each name
// with a count and its indexes. Numbers are 32 bits; the file has no header.
#pragma once

#include "audio/lib/music_types.h"
#include "platform/binary.h"

#include <optional>

qv::Bytes SerializeTags(const MusicCatalogue& catalogue);
/// Nothing for a file that is cut, or whose counts or indexes cannot be right.
std::optional<MusicCatalogue> DeserializeTags(qv::ByteSpan file);
