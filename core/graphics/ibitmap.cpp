/*
 * Owns the pixels behind a BitmapData record, along with the functions that allocate and free
 * them. Resources and files are decoded into a temporary surface and then take the same way as a
 * bitmap source: CreateBitmapDataFromBitmap builds a second object and moves it into this one.
 * Pixels must be freed by the partner of the function that allocated them, so a move carries both
 * functions along.
 */
#include "core/graphics/ibitmap.h"

#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/picture.h"
#include "core/graphics/resample.h"
#include "platform/kernel/module.h"

#include <cstring>
#include <utility>

namespace {

qv::Surface Decode(std::optional<qv::Picture> picture)
{
    return picture ? picture->Decode() : qv::Surface();
}

} // namespace

CQV_IBitmap::CQV_IBitmap(CQV_IBitmap&& other) noexcept
    : m_data(other.Detach()), m_allocate(other.m_allocate), m_release(other.m_release)
{
}

CQV_IBitmap& CQV_IBitmap::operator=(CQV_IBitmap&& other) noexcept
{
    // Detached first, so that an object assigned to itself keeps its pixels: SetMemoryFunc then
    // finds an empty record to release.
    const BitmapData data = other.Detach();
    SetMemoryFunc(other.m_allocate, other.m_release);
    m_data = data;
    return *this;
}

void CQV_IBitmap::SetMemoryFunc(PixelAllocator allocate, PixelDeallocator release)
{
    // Must come before the change, as the old pixels need the old function.
    Release();
    m_allocate = allocate;
    m_release = release;
}

bool CQV_IBitmap::CreateBitmapDataFromRes(UINT id, HMODULE module, PIXEL_LAYOUT layout, int width, int height,
                                          IMAGE_FIT_MODE fit)
{
    const qv::Surface decoded = Decode(qv::Picture::FromMemory(FindResource(module, id)));
    return CreateBitmapDataFromBitmap(qv::BitmapOf(decoded.Pixels()), layout, width, height, fit);
}

bool CQV_IBitmap::CreateBitmapDataFromFile(std::u16string_view path, PIXEL_LAYOUT layout, int width, int height,
                                           IMAGE_FIT_MODE fit)
{
    const qv::Surface decoded = Decode(qv::Picture::FromFile(path));
    return CreateBitmapDataFromBitmap(qv::BitmapOf(decoded.Pixels()), layout, width, height, fit);
}

bool CQV_IBitmap::CreateBitmapDataFromBitmap(const BitmapData& source, PIXEL_LAYOUT layout, int width, int height,
                                             IMAGE_FIT_MODE fit)
{
    // The source may be this object's own bitmap, so that goes last.
    CQV_IBitmap made;
    made.SetMemoryFunc(m_allocate, m_release);
    // Each side is replaced on its own: 100 x 0 from a source of 640 x 480 gives 100 x 480.
    if (source.IsValid() && made.Create(width ? width : source.Width, height ? height : source.Height, layout)) {
        const auto [from, to] = qv::FitPicture(made.Data().Bounds(), source.Bounds().Size(), fit);
        qv::ResampleBitmap(made.Data(), to, source, from);
    }
    *this = std::move(made);
    // After a failure the earlier bitmap is gone as well, since the empty `made` has replaced it.
    return IsValid();
}

bool CQV_IBitmap::Create(int width, int height, PIXEL_LAYOUT layout)
{
    Release();
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide || layout >= PIXEL_LAYOUT_COUNT)
        return false;

    const int rowSize = width * BytesPerPixel(layout);
    // BMP rows are padded to a multiple of four bytes, so 15 bytes of pixels take 16.
    BitmapData data{width, height, layout == PIXEL_LAYOUT_BMP_ROWS ? BmpStride(rowSize) : rowSize, layout};
    data.Pixels = static_cast<BYTE*>(m_allocate(data.ByteCount()));
    if (!data.Pixels)
        return false;
    // The allocator may be malloc, which does not clear its memory.
    std::memset(data.Pixels, 0, data.ByteCount());
    m_data = data;
    return true;
}

bool CQV_IBitmap::SaveToFile(std::u16string_view path) const
{
    return AlphaBitmap_SaveToFile(m_data, path);
}

void CQV_IBitmap::Release()
{
    AlphaBitmap_Release(m_data, m_release);
}

BitmapData& CQV_IBitmap::Receive()
{
    // The loader overwrites the record, and with it the pointer needed to free the old pixels.
    Release();
    return m_data;
}

BitmapData CQV_IBitmap::Detach()
{
    return std::exchange(m_data, {});
}
