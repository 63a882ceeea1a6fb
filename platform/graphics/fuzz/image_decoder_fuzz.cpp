/*
 * Feeds arbitrary bytes to the picture decoder and, where they open as a picture of modest size,
 * decodes the last frame scaled to Rgb565.
 */
#include "platform/graphics/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const BYTE* data, std::size_t size)
{
    constexpr std::uint64_t kMostPixelsWorthTheTime = 1 << 20;
    if (const auto decoder = qv::ImageDecoder::FromMemory({data, size})) {
        const int frame = decoder->FrameCount() - 1;
        const ImageInfo info = decoder->Info(frame);
        // Multiplied in 64 bits, as 65536 by 65536 would wrap to 0 in 32.
        if (std::uint64_t{info.Width} * info.Height <= kMostPixelsWorthTheTime)
            decoder->Decode({33, 17}, qv::PixelFormat::Rgb565, frame);
    }
    return 0;
}
