/*
 * Decodes TIFF files, which may hold several frames, with a libtiff that is loaded at run time.
 * Probe checks the file's mark before it touches the library, then walks through the frames to
 * describe them. Decode goes straight to one frame, lets the library convert it to 32-bit colour,
 * and undoes the multiplication by alpha in place. Both open the bytes through a TiffFile, whose
 * callbacks stand in for a real file.
 */
#include "platform/graphics/codecs/codecs.h"
#include "platform/graphics/pixel_rows.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <memory>

namespace qv::platform {
namespace {

constexpr std::size_t kMostFrames = 1000;
// 512 MiB, for a single allocation by the library; a damaged header could ask for far more.
constexpr tmsize_t kLargestAllocation = tmsize_t{512} << 20;

/// The library is loaded for the first TIFF file: with all that it needs, it would slow every program's start.
class TiffLibrary {
    // Must stay the first member: the function pointers below are initialised from it, in order of
    // declaration. It is not closed, so they stay valid.
    void* const m_handle = dlopen("libtiff.so.6", RTLD_LAZY);

public:
    bool IsLoaded() const { return m_handle != nullptr; }

// Takes the type from the library's header, without linking to the function. Close, for example,
// holds the address of TIFFClose.
#define QV_TIFF_FUNCTION(name)                                                                                         \
    decltype(&TIFF##name) const name = reinterpret_cast<decltype(&TIFF##name)>(dlsym(m_handle, "TIFF" #name))
    QV_TIFF_FUNCTION(OpenOptionsAlloc);
    QV_TIFF_FUNCTION(OpenOptionsFree);
    QV_TIFF_FUNCTION(OpenOptionsSetErrorHandlerExtR);
    QV_TIFF_FUNCTION(OpenOptionsSetWarningHandlerExtR);
    QV_TIFF_FUNCTION(OpenOptionsSetMaxSingleMemAlloc);
    QV_TIFF_FUNCTION(ClientOpenExt);
    QV_TIFF_FUNCTION(Close);
    QV_TIFF_FUNCTION(GetField);
    QV_TIFF_FUNCTION(ReadDirectory);
    QV_TIFF_FUNCTION(SetDirectory);
    QV_TIFF_FUNCTION(ReadRGBAImageOriented);
#undef QV_TIFF_FUNCTION
};

const TiffLibrary& Library()
{
    // Loaded at the first call; the language makes other threads wait until that is done.
    static const TiffLibrary library;
    return library;
}

/// A TIFF file that the library reads from memory.
class TiffFile {
public:
    // Needs a loaded library, which Probe checks. The bytes are not copied and must outlive this
    // object.
    explicit TiffFile(ByteSpan bytes) : m_bytes(bytes)
    {
        const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(Library().OpenOptionsAlloc(),
                                                                                       Library().OpenOptionsFree);
        // A result other than 0 keeps the library from passing the message on to its global
        // handler.
        const auto quietly = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
        Library().OpenOptionsSetErrorHandlerExtR(options.get(), quietly, nullptr);
        Library().OpenOptionsSetWarningHandlerExtR(options.get(), quietly, nullptr);
        Library().OpenOptionsSetMaxSingleMemAlloc(options.get(), kLargestAllocation);
        // The "m" turns off memory mapping, hence the two null callbacks. Writing fails, and
        // closing has nothing to do. The library keeps `this` as its handle, so a TiffFile must
        // not be copied or moved.
        m_tiff.reset(Library().ClientOpenExt(
            "picture", "rm", this, Read, [](thandle_t, void*, tmsize_t) { return tmsize_t{-1}; }, Seek,
            [](thandle_t) { return 0; }, [](thandle_t self) -> toff_t { return Self(self).m_bytes.size(); }, nullptr,
            nullptr, options.get()));
    }
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    operator TIFF*() const { return m_tiff.get(); }

    /// Of the current frame.
    ImageInfo Info() const
    {
        ImageInfo info{ImageFormat::Tiff};
        WORD extraSamples = 0;
        const WORD* kinds = nullptr;
        Library().GetField(*this, TIFFTAG_IMAGEWIDTH, &info.Width);
        Library().GetField(*this, TIFFTAG_IMAGELENGTH, &info.Height);
        // The library gives count and list together; the list is not used here.
        Library().GetField(*this, TIFFTAG_EXTRASAMPLES, &extraSamples, &kinds);
        info.HasAlpha = extraSamples > 0;
        return info;
    }

private:
    static TiffFile& Self(thandle_t handle) { return *static_cast<TiffFile*>(handle); }

    static tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size)
    {
        TiffFile& file = Self(handle);
        // Seek may have gone past the end. At position 120 of 100 bytes, the rest is empty and the
        // read gives 0.
        const ByteSpan rest = file.m_bytes.subspan(std::min<toff_t>(file.m_position, file.m_bytes.size()));
        const std::size_t count = std::min<std::size_t>(size, rest.size());
        std::memcpy(buffer, rest.data(), count);
        file.m_position += count;
        return static_cast<tmsize_t>(count);
    }

    static toff_t Seek(thandle_t handle, toff_t offset, int whence)
    {
        TiffFile& file = Self(handle);
        // The offset is unsigned: a step backwards arrives as a huge number, and the sum wraps
        // around to the right place.
        const toff_t origin = whence == SEEK_CUR ? file.m_position : whence == SEEK_END ? file.m_bytes.size() : 0;
        return file.m_position = origin + offset;
    }

    ByteSpan m_bytes;
    toff_t m_position = 0;
    // Declared last because opening already calls Read and Seek, which need the members above;
    // closing also comes before those are destroyed.
    std::unique_ptr<TIFF, decltype(&TIFFClose)> m_tiff{nullptr, Library().Close};
};

/// The library's colours come multiplied by their alpha.
DWORD ToStraightArgb(DWORD pixel)
{
    const DWORD alpha = TIFFGetA(pixel);
    // Keeps 0 out of the division below; at 0xFF there is nothing to undo.
    if (alpha == 0 || alpha == 0xFF)
        return ToArgb(pixel, static_cast<BYTE>(alpha));
    // With alpha 128, a value of 64 becomes 64 * 255 / 128 = 127. The limit catches values above
    // their alpha, such as 200 at alpha 100, which would give 510.
    const auto straight = [alpha](DWORD value) { return static_cast<BYTE>(std::min(value * 255 / alpha, 255U)); };
    return ToArgb(RGB(straight(TIFFGetR(pixel)), straight(TIFFGetG(pixel)), straight(TIFFGetB(pixel))),
                  static_cast<BYTE>(alpha));
}

std::vector<ImageInfo> Probe(ByteSpan file)
{
    const bool marked = AsChars(file).starts_with("II") || AsChars(file).starts_with("MM");
    if (!marked || !Library().IsLoaded())
        return {};
    const TiffFile tiff(file);
    std::vector<ImageInfo> frames;
    // Opening has already read the first frame, so ReadDirectory is called after each description,
    // not before.
    for (bool more = tiff != nullptr; more && frames.size() < kMostFrames; more = Library().ReadDirectory(tiff) != 0)
        frames.push_back(tiff.Info());
    return frames;
}

Surface Decode(const DecodeRequest& request)
{
    const TiffFile tiff(request.file);
    if (!tiff || !Library().SetDirectory(tiff, request.frame))
        return {};
    const ImageInfo info = tiff.Info();
    Surface picture({static_cast<LONG>(info.Width), static_cast<LONG>(info.Height)}, PixelFormat::Argb32);
    if (!picture.IsValid())
        return {};
    // Treats the picture as one run of pixels, as the library fills it, so the rows must follow
    // each other without gaps.
    const std::span pixels(picture.Pixels().Row<DWORD>(0), std::size_t{info.Width} * info.Height);
    constexpr int kStopOnError = 1;
    if (!Library().ReadRGBAImageOriented(tiff, info.Width, info.Height, pixels.data(), ORIENTATION_TOPLEFT,
                                         kStopOnError))
        return {};
    std::ranges::transform(pixels, pixels.begin(), ToStraightArgb);
    return picture;
}

} // namespace

const Codec kTiffCodec{Probe, Decode};

} // namespace qv::platform
