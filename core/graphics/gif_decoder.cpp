/*
 * Turns a GIF file into complete pictures in two stages. Open walks through the blocks once and
 * notes where the palette and the compressed pixels of each frame lie in m_file; Render expands
 * them on demand. A frame may change just a part of the picture, so Render draws the frames in
 * order on one canvas, and m_rendered tells which one it shows. Before the next frame is drawn,
 * Dispose treats the area of the last one as that frame asked.
 */
#include "core/graphics/gif_decoder.h"

#include "core/graphics/gif_lzw.h"
#include "platform/binary.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qv {
namespace {

constexpr std::size_t kSignatureSize = 6;
constexpr BYTE kExtensionBlock = 0x21;
constexpr BYTE kImageBlock = 0x2C;
constexpr BYTE kGraphicControlLabel = 0xF9;

constexpr BYTE kHasPalette = 0x80;
constexpr BYTE kInterlaced = 0x40;
constexpr BYTE kPaletteSizeMask = 0x07;
constexpr BYTE kHasTransparency = 0x01;
constexpr int kDisposalShift = 2;
constexpr int kDisposalMask = 0x07;
constexpr int kDisposeToBackground = 2;
constexpr int kDisposeToPrevious = 3;

constexpr int kMsPerDelayUnit = 10;
// Files that ask for less than this were made for viewers that play them at the default pace.
constexpr int kShortestDelayMs = 20;
constexpr int kDefaultDelayMs = 100;

// A few bytes can declare a picture of any size.
constexpr std::size_t kMaxPixels = std::size_t{4096} * 4096;

std::size_t Area(SIZE size)
{
    return static_cast<std::size_t>(size.cx) * size.cy;
}

// Data comes in pieces of up to 255 bytes, and an empty one ends it. Gives what there is of a cut file.
Bytes ReadSubBlocks(ByteReader& reader)
{
    Bytes data;
    while (const std::size_t size = reader.U8()) {
        // A cut file may announce more bytes than are left.
        const ByteSpan piece = reader.Take(std::min(size, reader.Remaining()));
        data.insert(data.end(), piece.begin(), piece.end());
    }
    return data;
}

// The rows of a frame in the order in which they are stored.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    const auto pass = [&](int first, int step) {
        for (int y = first; y < height; y += step)
            rows.push_back(y);
    };
    // For a height of 10 the passes give rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and
    // 9.
    if (interlaced) {
        pass(0, 8);
        pass(4, 8);
        pass(2, 4);
        pass(1, 2);
    } else {
        pass(0, 1);
    }
    return rows;
}

} // namespace

bool GifDecoder::IsGif(std::span<const BYTE> file)
{
    const std::string_view signature = AsChars(file).substr(0, kSignatureSize);
    return signature == "GIF87a" || signature == "GIF89a";
}

bool GifDecoder::Open(std::vector<BYTE> file)
{
    *this = {};
    if (!IsGif(file))
        return false;
    // Frames refer to the file by offset, so m_file must not change while they exist.
    m_file = std::move(file);

    ByteReader reader(m_file);
    reader.Skip(kSignatureSize);
    // Values in braces are evaluated from left to right, so the width is read before the height.
    m_size = {reader.U16(), reader.U16()};
    const BYTE flags = reader.U8();
    reader.Skip(2); // the background colour and the pixels' aspect ratio
    const Palette global = ReadPalette(reader, flags);

    // The control extension comes ahead of its image, so `next` collects values over several turns
    // until an image completes it; the exchange then puts it back to its defaults. Any other
    // block, or an image that cannot be used, ends the list.
    for (Frame next; reader.Ok();) {
        const BYTE block = reader.U8();
        if (block == kExtensionBlock)
            ReadExtension(reader, next);
        else if (block == kImageBlock && ReadImage(reader, global, next))
            m_frames.push_back(std::exchange(next, {}));
        else
            break;
    }

    // Some writers leave the logical screen too small for the first frame.
    if (!m_frames.empty())
        m_size = {std::max(m_size.cx, m_frames[0].rect.right), std::max(m_size.cy, m_frames[0].rect.bottom)};
    // Limits what Render has to allocate: 4096 x 4096 pixels of four bytes are 64 MiB.
    if (m_frames.empty() || Area(m_size) > kMaxPixels)
        *this = {};
    return !m_frames.empty();
}

GifDecoder::Palette GifDecoder::ReadPalette(ByteReader& reader, BYTE flags)
{
    if (!(flags & kHasPalette))
        return {};
    // The low three bits give the size: 0 means 2 colours, 7 means 2 << 7 = 256 colours in 768
    // bytes. Just the place is kept, and Draw reads the colours from there.
    const Palette palette{reader.Position(), 2 << (flags & kPaletteSizeMask)};
    reader.Skip(3 * palette.colors);
    return palette;
}

void GifDecoder::ReadExtension(ByteReader& reader, Frame& next)
{
    const BYTE label = reader.U8();
    // Read before the label is checked, as this also moves the reader past extensions that are of
    // no interest.
    const Bytes data = ReadSubBlocks(reader);
    if (label != kGraphicControlLabel)
        return;

    ByteReader control(data);
    const BYTE flags = control.U8();
    next.delayMs = control.U16() * kMsPerDelayUnit;
    next.transparentIndex = flags & kHasTransparency ? control.U8() : -1;
    // Flags of 0x09 mean a transparent index (lowest bit) and a disposal of 0x09 >> 2 = 2, which
    // is Clear. Values other than 2 and 3 leave the field as it is, Keep by default.
    const int disposal = flags >> kDisposalShift & kDisposalMask;
    if (disposal == kDisposeToBackground)
        next.disposal = Disposal::Clear;
    else if (disposal == kDisposeToPrevious)
        next.disposal = Disposal::Restore;
}

bool GifDecoder::ReadImage(ByteReader& reader, const Palette& global, Frame& frame)
{
    const POINT origin{reader.U16(), reader.U16()};
    const SIZE size{reader.U16(), reader.U16()};
    const BYTE flags = reader.U8();
    frame.rect = RECT::At(origin, size);
    frame.interlaced = flags & kInterlaced;
    frame.palette = flags & kHasPalette ? ReadPalette(reader, flags) : global;
    frame.minCodeSize = reader.U8();
    frame.dataOffset = reader.Position();
    // ReadSubBlocks is called here to step over the pixels and to see that there are some; Draw
    // reads them again from dataOffset.
    return reader.Ok() && !ReadSubBlocks(reader).empty() && frame.palette.colors > 0 && !frame.rect.IsEmpty()
           && Area(size) <= kMaxPixels;
}

int GifDecoder::FrameDelay(int index) const
{
    const int delay = index >= 0 && index < FrameCount() ? m_frames[index].delayMs : 0;
    // A delay of 10 ms becomes 100, one of 20 ms stays. An index out of range counts as 0 and gets
    // 100 too.
    return delay < kShortestDelayMs ? kDefaultDelayMs : delay;
}

BitmapData GifDecoder::Render(int index)
{
    if (index < 0 || index >= FrameCount())
        return {};
    // Frames cannot be taken off the canvas again, so an earlier one means starting over.
    if (m_rendered < 0 || index < m_rendered) {
        m_canvas.assign(Area(m_size), 0);
        m_rendered = -1;
    }
    // From frame 2 to 4, this disposes of 2, draws 3, disposes of 3 and draws 4.
    while (m_rendered < index) {
        if (m_rendered >= 0)
            Dispose(m_frames[m_rendered]);
        // A frame on the way may fail; only the one asked for decides the result. The -1 makes the
        // next call start from an empty canvas.
        if (!Draw(m_frames[++m_rendered]) && m_rendered == index) {
            m_rendered = -1;
            return {};
        }
    }
    return BitmapOf(PixelView::Unpadded(m_canvas.data(), m_size, PixelFormat::Argb32));
}

void GifDecoder::Dispose(const Frame& frame)
{
    if (frame.disposal == Disposal::Restore) {
        // Draw saved the canvas before it drew this frame. What the swap leaves behind is
        // overwritten before the next use.
        m_canvas.swap(m_savedCanvas);
    } else if (frame.disposal == Disposal::Clear) {
        // Clipped, as a frame may reach beyond the canvas. The cleared pixels become transparent;
        // the file's background colour is not used.
        const RECT area = frame.rect.Intersection(RECT::Of(m_size));
        for (int y = area.top; y < area.bottom; ++y)
            std::fill_n(&m_canvas[y * m_size.cx + area.left], area.Width(), 0);
    }
}

bool GifDecoder::Draw(const Frame& frame)
{
    if (frame.disposal == Disposal::Restore)
        m_savedCanvas = m_canvas;

    // Zero leaves the canvas as it is: the transparent index, and those beyond the palette.
    std::array<Argb, 256> colors{};
    for (int i = 0; i < frame.palette.colors; ++i) {
        const BYTE* rgb = &m_file[frame.palette.offset + 3 * i];
        // Colours get full alpha, so even black is not zero and cannot be mistaken for a pixel to
        // leave alone.
        colors[i] = i == frame.transparentIndex ? 0 : MakeArgb(0xFF, rgb[0], rgb[1], rgb[2]);
    }

    ByteReader reader(m_file);
    reader.Seek(frame.dataOffset);
    const Bytes indexes = DecodeGifLzw(ReadSubBlocks(reader), frame.minCodeSize, Area(frame.rect.Size()));

    const std::size_t width = frame.rect.Width();
    const std::size_t visibleWidth = frame.rect.Intersection(RECT::Of(m_size)).Width();
    ByteSpan rest = indexes;
    for (const int row : RowOrder(frame.rect.Height(), frame.interlaced)) {
        const int y = frame.rect.top + row;
        // Counts the pixels of the row that lie on the canvas and have data: a frame 10 wide at x
        // = 6 on a canvas of 12 draws 6. Rows below the canvas draw none.
        const std::size_t count = y < m_size.cy ? std::min(visibleWidth, rest.size()) : 0;
        for (std::size_t x = 0; x < count; ++x) {
            if (const Argb color = colors[rest[x]])
                m_canvas[y * m_size.cx + frame.rect.left + x] = color;
        }
        // Moves on by the full width, not by `count`, as the hidden pixels are stored too.
        rest = rest.subspan(std::min(width, rest.size()));
    }
    // A frame that breaks off early still counts as drawn.
    return !indexes.empty();
}

} // namespace qv
