#include "platform/graphics/surface.h"

#include "platform/graphics/pixel_rows.h"

namespace qv {

Surface::Surface(SIZE size, PixelFormat format) : m_size(size), m_format(format)
{
    if (platform::IsSanePictureSize(size.cx, size.cy))
        m_bytes.resize(PictureBytes(size, format));
}

PixelView Surface::Pixels() const
{
    return IsValid() ? PixelView::Unpadded(const_cast<BYTE*>(m_bytes.data()), m_size, m_format) : PixelView{};
}

HDC Surface::Dc()
{
    if (!m_dc)
        m_dc.Reset(CreateSurfaceDC(Pixels()));
    return m_dc;
}

} // namespace qv
