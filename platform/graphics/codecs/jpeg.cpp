#include "platform/graphics/codecs/codecs.h"
#include "platform/graphics/pixel_rows.h"

#include <csetjmp>
#include <cstdio>

// The library's header needs <cstdio> before it.
#include <jpeglib.h>

// And this one needs that one.
#include <jerror.h>

namespace qv::platform {
namespace {

/// The library's decompressor, made to fail with `false` where it would end the process.
class JpegReader {
public:
    JpegReader()
    {
        m_jpeg.err = jpeg_std_error(&m_errors);
        m_jpeg.client_data = this;
        m_errors.error_exit = Fail;
        m_errors.emit_message = Warn;
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader() { jpeg_destroy_decompress(&m_jpeg); }

    bool ReadHeader(ByteSpan file)
    {
        return Try([&] {
            jpeg_create_decompress(&m_jpeg);
            jpeg_mem_src(&m_jpeg, file.data(), file.size());
            jpeg_read_header(&m_jpeg, TRUE);
        });
    }

    ImageInfo Info() const
    {
        return {ImageFormat::Jpeg, m_jpeg.image_width, m_jpeg.image_height, false, m_jpeg.progressive_mode != 0,
                Sampling()};
    }

    Surface Decode(SIZE wanted)
    {
        const bool inks = m_jpeg.num_components == 4;
        m_jpeg.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA;
        m_jpeg.scale_denom = Reduction(wanted);
        if (!Try([&] { jpeg_start_decompress(&m_jpeg); }))
            return {};

        Surface picture({static_cast<LONG>(m_jpeg.output_width), static_cast<LONG>(m_jpeg.output_height)},
                        PixelFormat::Argb32);
        const PixelView pixels = picture.Pixels();
        for (int y = 0; y < pixels.height; ++y) {
            JSAMPROW row = pixels.At(0, y);
            if (!Try([&] { jpeg_read_scanlines(&m_jpeg, &row, 1); }))
                return {};
            if (inks)
                InksToColors({pixels.Row<DWORD>(y), std::size_t(pixels.width)});
        }
        return picture;
    }

private:
    /// A failure jumps out of `calls`, so they must hold nothing that has a destructor.
    template <typename Calls>
    bool Try(Calls calls)
    {
        if (setjmp(m_onError) != 0)
            return false;
        calls();
        return true;
    }

    [[noreturn]] static void Fail(j_common_ptr jpeg)
    {
        std::longjmp(static_cast<JpegReader*>(jpeg->client_data)->m_onError, 1);
    }

    /// Cameras write files with many harmless oddities, but a picture whose data ends early is broken.
    static void Warn(j_common_ptr jpeg, int level)
    {
        if (level < 0 && jpeg->err->msg_code == JWRN_HIT_MARKER)
            Fail(jpeg);
    }

    JpegSampling Sampling() const
    {
        using enum JpegSampling;
        constexpr std::pair<SIZE, JpegSampling> kByLumaBlocks[] = {
            {{1, 1}, Yuv444}, {{2, 1}, Yuv422}, {{1, 2}, Yuv440}, {{2, 2}, Yuv420}, {{4, 1}, Yuv411}};
        if (m_jpeg.num_components != 3)
            return m_jpeg.num_components == 1 ? Gray : m_jpeg.num_components == 4 ? Inks : None;
        for (const auto& [blocks, sampling] : kByLumaBlocks) {
            if (blocks == SIZE{m_jpeg.comp_info->h_samp_factor, m_jpeg.comp_info->v_samp_factor})
                return sampling;
        }
        return Other;
    }

    /// Decoding at a half, a quarter or an eighth of the size skips most of the work.
    unsigned Reduction(SIZE wanted) const
    {
        unsigned by = 8;
        while (by > 1
               && (m_jpeg.image_width / by < unsigned(wanted.cx) || m_jpeg.image_height / by < unsigned(wanted.cy)))
            by /= 2;
        return by;
    }

    /// Files with an application marker store their inks inverted.
    void InksToColors(std::span<DWORD> row) const
    {
        for (DWORD& pixel : row) {
            const DWORD light = m_jpeg.saw_Adobe_marker ? pixel : ~pixel;
            pixel = Mix(kOpaque, ToArgb(light), light >> 24);
        }
    }

    jpeg_decompress_struct m_jpeg{};
    jpeg_error_mgr m_errors{};
    std::jmp_buf m_onError{};
};

std::vector<ImageInfo> Probe(ByteSpan file)
{
    JpegReader reader;
    if (!AsChars(file).starts_with("\xFF\xD8") || !reader.ReadHeader(file))
        return {};
    return {reader.Info()};
}

Surface Decode(const DecodeRequest& request)
{
    JpegReader reader;
    return reader.ReadHeader(request.file) ? reader.Decode(request.wanted) : Surface{};
}

} // namespace

const Codec kJpegCodec{Probe, Decode};

} // namespace qv::platform
