// The picture around the device's screen: the bezel, a status line and the strip.
#pragma once

#include "host/simulator/window/casing_layout.h"
#include "host/simulator/window/strip.h"
#include "platform/graphics/surface.h"

#include <string>
#include <vector>

namespace qv::simulator {

/// All that the picture depends on, so that it is painted again only when this changes.
struct CasingState {
    CasingLayout layout;
    std::u16string displayStatus;
    std::u16string powerStatus;
    const StripButton* hovered = nullptr;
    const StripButton* pressed = nullptr;
    std::vector<const StripButton*> lit;

    friend bool operator==(const CasingState&, const CasingState&) = default;
};

/// An Argb32 picture of the window's size.
Surface PaintCasing(const CasingState& state);

} // namespace qv::simulator
