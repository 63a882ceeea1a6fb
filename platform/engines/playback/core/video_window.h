// Shows a video's pictures, with their subtitles, in the display's video layer.
#pragma once

#include "platform/engines/ffmpeg/picture_scaler.h"
#include "platform/engines/playback/core/subtitles.h"
#include "platform/engines/playback/playback.h"
#include "platform/graphics/overlay.h"

namespace qv::playback {

class VideoWindow {
public:
    /// The picture stays until the next one, or until the window is destroyed.
    void Show(const AVFrame& picture, const Cue& cue, const Settings& settings);

private:
    void DrawCaption(const std::u16string& text, const SubtitleStyle& style, const RECT& area);
    void Present(const PixelView& pixels, const Settings& settings);

    ffmpeg::PictureScaler m_scaler;
    Overlay m_overlay;

    /// The last text, ready to be blended, and what it was made from.
    Surface m_caption;
    std::tuple<std::u16string, SubtitleStyle, int> m_captionKey;
};

} // namespace qv::playback
