// Inside the window system: which parts of a stack of rectangles can be seen.
#pragma once

#include "platform/types.h"

#include <array>
#include <vector>

namespace qv::platform {

inline constexpr std::size_t kMaxWindows = 128;

/// Disjoint rectangles.
using Region = std::vector<RECT>;

Region Subtract(const Region& region, const RECT& hole);

/// The shown windows, topmost first.
struct Stack {
    struct Layer {
        HWND window = 0;
        RECT rect;
    };

    SIZE screen{800, 480};
    std::array<Layer, kMaxWindows> layers;
    std::size_t count = 0;

    HWND Top() const { return count > 0 ? layers[0].window : 0; }
    const Layer* Find(HWND window) const;
    Region VisiblePart(HWND window) const;

    /// Whether the window now shows anything that it had not drawn there before.
    bool Exposes(HWND window, const Stack& before) const;
};

} // namespace qv::platform
