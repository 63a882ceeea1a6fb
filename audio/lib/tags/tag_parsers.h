// The parsers of the tag formats. Each adds what it finds to the list, and gives true when it has
// recognised its format. What it found before meeting damage stays in the list.
#pragma once

#include "audio/lib/tags/tag_items.h"
#include "audio/lib/tags/tag_stream.h"

using TagParser = bool(const TagStream& stream, TagItemList& items);

TagParser TagParserId3v1;
TagParser TagParserId3v2;
TagParser TagParserApe;
TagParser TagParserFlac;
TagParser TagParserOgg;
TagParser TagParserAsf;
TagParser TagParserMp4;
TagParser TagParserRealMedia;

/// The comment block that FLAC and Ogg share. Gives the number of items added.
int TagParseVorbisComment(TagItemList& items, qv::ByteSpan block);
