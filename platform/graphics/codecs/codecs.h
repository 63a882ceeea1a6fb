// The picture formats behind ImageDecoder, each with the same two calls.
#pragma once

#include "platform/binary.h"
#include "platform/graphics/image_decoder.h"

namespace qv::platform {

struct DecodeRequest {
    ByteSpan file;
    int frame = 0;
    SIZE wanted; ///< A codec that can reduce while it decodes need not give more than this.
};

struct Codec {
    /// The frames that the headers describe; none when the file is not of this format.
    std::vector<ImageInfo> (*probe)(ByteSpan file);
    /// An Argb32 picture, or an invalid surface.
    Surface (*decode)(const DecodeRequest& request);
};

extern const Codec kPngCodec;
extern const Codec kJpegCodec;
extern const Codec kBmpCodec;
extern const Codec kTiffCodec;

} // namespace qv::platform
