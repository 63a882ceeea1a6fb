/*
 * Replaces the surface with a new one and judges success by whether that yields a device context.
 */
#include "core/graphics/mem_hdc.h"

#include "core/util/log.h"

bool CQV_MemHDC::Create(int width, int height, std::string_view caller)
{
    m_surface = qv::Surface({width, height});
    if (GetHdc())
        return true;
    qv::Log("%s: CQV_MemHDC::Create %d x %d bitmap failed!\r\n", caller, width, height);
    return false;
}
