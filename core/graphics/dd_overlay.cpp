/*
 * Keeps one platform overlay, the window it was made for and a placement that says where and how
 * it is displayed. SetTrans and SetFade only store settings for a later Show, and SetPosition
 * reuses the stored size. Fading runs on the calling thread and blocks it between steps.
 */
#include "core/graphics/dd_overlay.h"

#include "core/state/core_ui.h"
#include "core/util/log.h"
#include "platform/graphics/drawing.h"
#include "platform/kernel/clock.h"

#include <algorithm>

namespace {

constexpr int kSmallestSide = 8;

int AlignmentStep()
{
    return g_pCoreUI->COM.OSD_ALIGN_MULTI_16 ? 16 : 8;
}

int AlignDown(int value)
{
    return value / AlignmentStep() * AlignmentStep();
}

int AlignUp(int value)
{
    // With a step of 8, 13 becomes 20 / 8 * 8 = 16, while 16 stays 16.
    return AlignDown(value + AlignmentStep() - 1);
}

} // namespace

bool CQV_DDOVERLAY::Init(HWND window, int width, int height, UINT mode)
{
    const auto format = qv::FormatOfSurfaceMode(mode);
    if (!window || width <= 0 || height <= 0 || !format)
        return false;

    // The size is adjusted before the comparison below, so asking again for 5 x 5 matches the
    // existing 8 x 8 overlay.
    const SIZE size{std::max(mode & SURFACE_ALIGN_WIDTH ? AlignUp(width) : width, kSmallestSide),
                    std::max(height, kSmallestSide)};
    if (window != m_window || size != m_overlay.Size() || format != m_overlay.Pixels().format) {
        UnInit(); // first, to make room
        m_overlay = qv::Overlay(size, *format);
        m_window = window;
    }
    return IsValid();
}

void CQV_DDOVERLAY::UnInit()
{
    m_overlay = {};
    m_window = 0;
}

bool CQV_DDOVERLAY::Clean(COLORREF color)
{
    if (!IsValid())
        return false;
    m_overlay.Wipe(color);
    return true;
}

bool CQV_DDOVERLAY::FillRect(const RECT& rect, COLORREF color)
{
    return ::FillRect(GetHDC(), rect, color);
}

void CQV_DDOVERLAY::SetTrans(bool useColorKey, COLORREF keyLow, COLORREF keyHigh, BYTE alpha)
{
    if (alpha == 0)
        qv::Log("CQV_DDOVERLAY::SetTrans: WARNING: alpha is 0, the overlay will be invisible!\r\n");
    m_placement.key = useColorKey ? std::optional(qv::ColorKey{keyLow, keyHigh}) : std::nullopt;
    m_placement.alpha = alpha;
}

void CQV_DDOVERLAY::SetFade(int steps, DWORD delayMs)
{
    m_fadeSteps = steps;
    m_fadeDelayMs = delayMs;
}

bool CQV_DDOVERLAY::Show(bool show, int x, int y, int width, int height)
{
    if (!IsValid())
        return false;
    if (!show) {
        if (IsShown())
            Fade(m_placement.alpha, 0);
        Hide();
        return true;
    }

    m_placement.destination = RECT::At(x, y, std::max(width > 0 ? width : GetWidth(), kSmallestSide),
                                       std::max(height > 0 ? height : GetHeight(), kSmallestSide));
    // An empty source stands for the whole picture and undoes a part chosen through the other
    // Show.
    m_placement.source = {};
    if (!IsShown())
        Fade(0, m_placement.alpha);
    return m_overlay.Show(m_placement);
}

bool CQV_DDOVERLAY::Show(const RECT& destination, const RECT* source)
{
    if (destination.IsEmpty() || (source && source->IsEmpty()))
        return false;
    m_placement.destination = destination;
    m_placement.source = source ? *source : RECT{};
    return m_overlay.Show(m_placement);
}

bool CQV_DDOVERLAY::SetPosition(int x, int y)
{
    // The place is stored even while hidden, but a move does not make a hidden overlay appear.
    m_placement.destination = RECT::At({x, y}, m_placement.destination.Size());
    return IsShown() && m_overlay.Show(m_placement);
}

// Shows the steps between the two ends.
void CQV_DDOVERLAY::Fade(int fromAlpha, int toAlpha)
{
    // A copy, so that m_placement keeps the alpha from SetTrans. Four steps from 0 to 200 show 50,
    // 100 and 150; the caller finishes with Show or Hide.
    qv::OverlayPlacement placement = m_placement;
    for (int step = 1; step < m_fadeSteps; ++step) {
        placement.alpha = static_cast<BYTE>(fromAlpha + (toAlpha - fromAlpha) * step / m_fadeSteps);
        m_overlay.Show(placement);
        Sleep(m_fadeDelayMs);
    }
}

RECT CQV_DDOVERLAY::GetAlignedDestRect(const RECT& destination, SIZE screen)
{
    const int width = std::min(AlignUp(destination.Width()), screen.cx);
    // Rounding down after the clamp cannot push the right edge off the screen. With a step of 8
    // and a screen 800 wide, left 795 and width 13 give 784 to 800.
    const int left = AlignDown(std::clamp(destination.left, 0, screen.cx - width));
    return {left, destination.top, left + width, destination.bottom};
}
