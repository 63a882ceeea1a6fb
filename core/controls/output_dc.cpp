/*
 * Obtains a device context on construction and returns it by the same route on destruction,
 * leaving alone one that was given and skipping a null one.
 */
#include "core/controls/output_dc.h"

#include "platform/graphics/device_context.h"

namespace qv {

OutputDc::OutputDc(HWND window, const DcLender& lender, HDC given)
    : m_window(window), m_lender(lender), m_dc(given), m_taken(!given)
{
    if (m_taken && m_lender)
        m_dc = m_lender.lend();
    else if (m_taken && m_window)
        m_dc = GetDC(m_window);
}

OutputDc::~OutputDc()
{
    if (!m_taken || !m_dc)
        return;
    if (m_lender)
        m_lender.takeBack(m_dc);
    else
        ReleaseDC(m_window, m_dc);
}

} // namespace qv
