// Blits, fills and single pixels.
#include "platform/graphics/drawing.h"

#include "platform/graphics/canvas.h"

using namespace qv;
using namespace qv::platform;

namespace {

/// The pixels that a blit reads: copied aside when it writes to the same picture.
class BlitSource {
public:
    // Without the copy, moving a picture down by one line within itself would read lines that the
    // blit has already overwritten.
    BlitSource(const Canvas& from, const RECT& read, const Canvas& to) : m_pixels(from.Pixels(read))
    {
        if (from.SharesPixelsWith(to)) {
            m_copy = Surface(m_pixels.Size(), m_pixels.format);
            CopyPixels(m_copy.Pixels(), m_pixels);
            // From here the view points into m_copy, so it must not outlive this object.
            m_pixels = m_copy.Pixels();
        }
    }

    const PixelView& Pixels() const { return m_pixels; }

private:
    PixelView m_pixels;
    Surface m_copy;
};

/// Calls copy(toPixels, fromPixels) for each piece of a blit that does not scale.
template <typename Copy>
bool Blit(HDC to, const RECT& area, HDC from, POINT fromOrigin, const Copy& copy)
{
    const Canvas source(from);
    Canvas target(to);
    if (!source || !target)
        return false;
    // Added to a place in the target, this gives the matching place in the source.
    const POINT shift = fromOrigin - area.TopLeft();
    // Only what can be both written and read is copied. Moving 10 columns from source x 5 to
    // target x 20 makes the shift -15; a source 8 wide then reaches target x 23, so columns 20 to
    // 22 are written and the rest stay as they are.
    const RECT written = target.Writable(area).Intersection(source.Readable().Offset(-shift));
    const BlitSource read(source, written.Offset(shift), target);
    // The pixels read start at the corner of `written`, so each piece is moved by that corner
    // before it is cropped.
    target.ForEachPiece(written, [&](const PixelView& pixels, const RECT& piece) {
        copy(pixels, read.Pixels().Crop(piece.Offset(-written.TopLeft())));
    });
    // True even if clipping left nothing to copy; false is for a context that cannot be used.
    return true;
}

/// Calls put(pixels, at, row) with each scaled row of each piece.
template <typename Put>
void Stretch(Canvas& canvas, const RECT& to, const PixelView& picture, const Put& put)
{
    canvas.ForEachPiece(to, [&](const PixelView& pixels, const RECT& piece) {
        // Each piece is scaled as part of the whole destination, not on its own, so that
        // neighbouring pieces share one scale and join without a seam. Rows arrive in the
        // destination's coordinates and are put in the piece's.
        Scale({.picture = picture, .source = picture.Bounds(), .destination = to, .wanted = piece},
              [&](POINT at, std::span<DWORD> row) { put(pixels, at - piece.TopLeft(), row); });
    });
}

} // namespace

bool BitBlt(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY)
{
    return Blit(to, RECT::At(x, y, width, height), from, {fromX, fromY},
                [](const PixelView& target, const PixelView& source) { CopyPixels(target, source, Dither::Yes); });
}

bool TransparentBlt(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY, COLORREF key)
{
    return Blit(to, RECT::At(x, y, width, height), from, {fromX, fromY},
                [key](const PixelView& target, const PixelView& source) {
                    // Pixels read back from Rgb565 have lost their low bits, so the key must lose
                    // them too. A key with a red of 1, for one, would otherwise match no pixel, as
                    // five bits cannot hold it.
                    const COLORREF storedKey = source.format == PixelFormat::Rgb565 ? ScreenColor(key) : key;
                    std::vector<DWORD> row(source.width);
                    for (int line = 0; line < source.height; ++line) {
                        ReadRow(source, {0, line}, row);
                        // Pixels of the key become wholly transparent and all others wholly
                        // opaque, so any alpha in the source has no say in the blend.
                        for (DWORD& pixel : row)
                            pixel = FromArgb(pixel) == storedKey ? 0 : pixel | kOpaque;
                        BlendRow(target, {0, line}, row);
                    }
                });
}

bool StretchBlt(HDC to, const RECT& toRect, HDC from, const RECT& fromRect)
{
    // Equal sizes need no smoothing, and a plain copy keeps each pixel exact.
    if (toRect.Size() == fromRect.Size())
        return BitBlt(to, toRect.left, toRect.top, toRect.Width(), toRect.Height(), from, fromRect.left, fromRect.top);
    const Canvas source(from);
    Canvas target(to);
    if (!source || !target)
        return false;
    // The source is taken aside before the first row is written if both contexts share pixels.
    const BlitSource read(source, fromRect, target);
    const Dither dither = read.Pixels().format == PixelFormat::Rgb565 ? Dither::No : Dither::Yes;
    Stretch(target, toRect, read.Pixels(),
            [dither](const PixelView& pixels, POINT at, std::span<DWORD> row) { WriteRow(pixels, at, row, dither); });
    return true;
}

bool FillRect(HDC dc, const RECT& rect, COLORREF color)
{
    Canvas canvas(dc);
    canvas.Fill(rect, color);
    // Tells whether the context can be drawn on, not whether any pixel was inside it; SetPixel
    // passes this on.
    return bool(canvas);
}

bool SetPixel(HDC dc, int x, int y, COLORREF color)
{
    return FillRect(dc, RECT::At(x, y, 1, 1), color);
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    const Canvas canvas(dc);
    // The bounds are tested before any pixel is looked up.
    return canvas.Readable().Contains({x, y}) ? ColorAt(canvas.Pixels(RECT::At(x, y, 1, 1)), 0, 0) : CLR_INVALID;
}

bool qv::DrawPixels(HDC dc, const RECT& to, const PixelView& picture, Dither dither)
{
    Canvas canvas(dc);
    if (!canvas || picture.IsEmpty())
        return false;
    // Kept outside the callback so that its memory serves one row after another.
    std::vector<DWORD> under;
    Stretch(canvas, to, picture, [&](const PixelView& pixels, POINT at, std::span<DWORD> row) {
        if (dither == Dither::No)
            return BlendRow(pixels, at, row);
        // Blending straight into 16-bit pixels would round the colours before they could be
        // dithered. The row below is therefore read out at full depth, blended there and written
        // back dithered.
        under.resize(row.size());
        ReadRow(pixels, at, under);
        BlendRow(PixelView::Unpadded(under.data(), {pixels.width, 1}, PixelFormat::Argb32), {}, row);
        WriteRow(pixels, at, under, dither);
    });
    return true;
}

bool qv::EditPixels(HDC dc, const RECT& area, const std::function<void(const PixelView&, POINT)>& edit)
{
    Canvas canvas(dc);
    canvas.ForEachPiece(area, [&](const PixelView& pixels, const RECT& piece) { edit(pixels, piece.TopLeft()); });
    return bool(canvas);
}
