#include "apppub/savers/arch_track.h"

#include <algorithm>
#include <cmath>

namespace qv {

bool ArchTrack::Hits(POINT point, POINT target) const
{
    return std::abs(point.x - target.x) <= tolerance && std::abs(point.y - target.y) <= tolerance;
}

std::optional<POINT> ArchTrack::Project(POINT point) const
{
    const POINT ray = point - center;
    const auto distance = static_cast<std::int64_t>(std::hypot(ray.x, ray.y));
    if (distance == 0)
        return std::nullopt;
    const auto scaled = [&](std::int64_t length) { return static_cast<LONG>(radius * length / distance); };
    return center + POINT{scaled(ray.x), scaled(ray.y)};
}

POINT ArchTrack::StepBack(POINT handle, DWORD slowness) const
{
    if (Hits(handle, start))
        return start;

    // It moves along the axis on which it is further away; the circle gives the other coordinate.
    const POINT away = handle - start;
    const bool alongY = std::abs(away.x) < std::abs(away.y);
    const auto lead = alongY ? &POINT::y : &POINT::x;
    const auto other = alongY ? &POINT::x : &POINT::y;

    const LONG length = std::max<LONG>(1, std::abs(away.*lead) / std::max<DWORD>(1, slowness));
    handle.*lead -= away.*lead > 0 ? length : -length;
    const double square = std::pow(radius, 2) - std::pow(handle.*lead - center.*lead, 2);
    const auto reach = static_cast<LONG>(std::sqrt(std::max(square, 0.0)));

    const auto [least, most] = std::minmax(start.*other, goal.*other);
    for (const LONG candidate : {center.*other - reach, center.*other + reach}) {
        if (candidate >= least && candidate <= most) {
            handle.*other = candidate;
            return handle;
        }
    }
    return start;
}

} // namespace qv
