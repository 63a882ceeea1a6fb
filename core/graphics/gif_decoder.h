// Decodes GIF files (87a and 89a), frame by frame, onto a canvas of the file's logical screen.
#pragma once

#include "core/graphics/bitmap_data.h"
#include "core/graphics/pixel_rows.h"

#include <span>
#include <vector>

namespace qv {

class ByteReader;

class GifDecoder {
public:
    static bool IsGif(std::span<const BYTE> file);

    // Finds the frames. A damaged file yields those before the damage; false when there is none.
    bool Open(std::vector<BYTE> file);

    SIZE Size() const { return m_size; }
    int FrameCount() const { return static_cast<int>(m_frames.size()); }
    // How long a frame stays, in milliseconds.
    int FrameDelay(int index) const;

    // The canvas as it looks with that frame on it (ARGB; valid until the next call). Going forward
    // costs only the frames between. The record is empty for a frame that cannot be decoded.
    BitmapData Render(int index);

private:
    enum class Disposal { Keep, Clear, Restore };

    struct Palette {
        std::size_t offset = 0;
        int colors = 0;
    };

    struct Frame {
        RECT rect{};
        Palette palette;
        bool interlaced = false;
        int transparentIndex = -1;
        int delayMs = 0;
        Disposal disposal = Disposal::Keep;
        int minCodeSize = 0;
        std::size_t dataOffset = 0;
    };

    static Palette ReadPalette(ByteReader& reader, BYTE flags);
    static void ReadExtension(ByteReader& reader, Frame& next);
    static bool ReadImage(ByteReader& reader, const Palette& global, Frame& frame);

    void Dispose(const Frame& frame);
    bool Draw(const Frame& frame);

    std::vector<BYTE> m_file;
    std::vector<Frame> m_frames;
    SIZE m_size{};
    std::vector<Argb> m_canvas;
    std::vector<Argb> m_savedCanvas;
    int m_rendered = -1; // the frame on the canvas
};

} // namespace qv
