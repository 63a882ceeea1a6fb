#include "platform/graphics/surface.h"

#include "platform/graphics/pixel_rows.h"

namespace qv {
namespace {

/// Like the screen's pixels. Copying between pictures that are aligned alike is much faster.
constexpr std::size_t kAlignment = 64;

} // namespace

Surface::Surface(SIZE size, PixelFormat format) : m_size(size), m_format(format)
{
    if (platform::IsSanePictureSize(size.cx, size.cy))
        m_bytes.resize(PictureBytes(size, format) + kAlignment - 1);
}

PixelView Surface::Pixels() const
{
    if (!IsValid())
        return {};
    BYTE* const bytes = const_cast<BYTE*>(m_bytes.data());
    return PixelView::Unpadded(bytes + -reinterpret_cast<std::uintptr_t>(bytes) % kAlignment, m_size, m_format);
}

HDC Surface::Dc()
{
    if (!m_dc)
        m_dc.Reset(CreateSurfaceDC(Pixels()));
    return m_dc;
}

} // namespace qv
