/*
 * Converts a decoded picture to 32-bit pixels of the wanted size. The scaler and its target are
 * kept between calls and prepared again when the picture's shape, format or colors or the wanted
 * size change.
 */
#include "platform/engines/ffmpeg/picture_scaler.h"

namespace qv::ffmpeg {
namespace {

int MatrixOf(const AVFrame& picture)
{
    // Pictures that do not name their matrix are judged by height: 576 lines get BT.601, 720 get
    // BT.709.
    constexpr int kTallestStandardPicture = 576;
    if (picture.colorspace != AVCOL_SPC_UNSPECIFIED)
        return picture.colorspace;
    return picture.height > kTallestStandardPicture ? SWS_CS_ITU709 : SWS_CS_ITU601;
}

} // namespace

PixelView PictureScaler::Scale(const AVFrame& picture, SIZE size)
{
    const std::tuple shape(picture.width, picture.height, picture.format, picture.colorspace, picture.color_range,
                           size);
    // The shape is stored even if preparing fails, so a picture that cannot be scaled is not tried
    // again for every frame.
    if (std::exchange(m_preparedFor, shape) != shape)
        Prepare(picture, size);
    if (!m_context || !m_surface.IsValid())
        return {};
    const PixelView pixels = m_surface.Pixels().Crop({0, 0, size.cx, size.cy});
    BYTE* const planes[AV_NUM_DATA_POINTERS] = {pixels.bits};
    const int pitches[AV_NUM_DATA_POINTERS] = {pixels.pitch};
    sws_scale(m_context.get(), picture.data, picture.linesize, 0, picture.height, planes, pitches);
    return pixels;
}

void PictureScaler::Prepare(const AVFrame& picture, SIZE size)
{
    // The scaler writes whole vectors, also at the end of a row.
    constexpr int kPixelsInVector = 16;
    // Contrast and saturation are in 16.16 fixed point, where this is 1.0.
    constexpr int kUnchanged = 1 << 16;
    // A width of 100 becomes 112, and the spare row takes what is written past the end of the last
    // one.
    m_surface = Surface({FFALIGN(size.cx, kPixelsInVector), size.cy + 1}, PixelFormat::Argb32);
    m_context.reset(sws_getContext(picture.width, picture.height, static_cast<AVPixelFormat>(picture.format), size.cx,
                                   size.cy, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (m_context) {
        const int* const matrix = sws_getCoefficients(MatrixOf(picture));
        // The target always has the full range; the source has it only if the picture says so.
        sws_setColorspaceDetails(m_context.get(), matrix, picture.color_range == AVCOL_RANGE_JPEG, matrix, true, 0,
                                 kUnchanged, kUnchanged);
    }
}

} // namespace qv::ffmpeg
