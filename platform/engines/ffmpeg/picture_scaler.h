// Turns decoded pictures into the device's pixels.
#pragma once

#include "platform/engines/ffmpeg/ffmpeg.h"
#include "platform/graphics/surface.h"

#include <tuple>

namespace qv::ffmpeg {

class PictureScaler {
public:
    /// Opaque Argb32 pixels, valid until the next call; empty on failure.
    PixelView Scale(const AVFrame& picture, SIZE size);
    /// Draws on those pixels.
    HDC Dc() { return m_surface.Dc(); }

private:
    void Prepare(const AVFrame& picture, SIZE size);

    std::tuple<int, int, int, AVColorSpace, AVColorRange, SIZE> m_preparedFor;
    ScaleContext m_context;
    Surface m_surface;
};

} // namespace qv::ffmpeg
