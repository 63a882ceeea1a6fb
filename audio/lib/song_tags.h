// The library's own quick readers. They look at little of a file, and their results decide under which
// names a song is filed, so they are not the tag reader's parsers.
#pragma once

#include "audio/lib/music_types.h"
#include "audio/lib/tags/tag_items.h"

class TagStream;

/// ID3v1 where there is one, else the start of an ID3v2 tag. The path is for the log.
MUSIC_ID3_INFO GetMp3FileID3Info(const TagStream& file, std::u16string_view path, UINT codePage);
MUSIC_ID3_INFO GetWmaFileID3Info(const TagStream& file, std::u16string_view path);
/// Through the tag reader. What is not known is "Unknown", even when nothing is.
MUSIC_ID3_INFO GetOtherFileID3Info(const TagStream& file, TAG_TYPE type);
