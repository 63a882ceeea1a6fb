/*
 * Works out what can be seen of overlapping rectangles by holding the visible part as a list of
 * disjoint pieces. VisiblePart() starts from a window's own rectangle and passes it through
 * Subtract() for the layers above. Exposes() compares two stacks in this way to tell whether
 * something undrawn has come into view.
 */
#include "platform/window/visibility.h"

#include <span>

namespace qv::platform {
namespace {

/// A program turns the screen and resizes its window in two steps, in either order. In between, the
/// window fills the screen the other way up, and what lies beneath must not come to life.
bool FillsScreen(const RECT& rect, SIZE screen)
{
    const RECT upright = RECT::Of(screen);
    const RECT turned = RECT::Of({screen.cy, screen.cx});
    return rect.Intersection(upright) == upright || rect.Intersection(turned) == turned;
}

} // namespace

Region Subtract(const Region& region, const RECT& hole)
{
    Region rest;
    for (const RECT& rect : region) {
        const RECT cut = rect.Intersection(hole);
        if (cut.IsEmpty()) {
            rest.push_back(rect);
            continue;
        }
        // Full-width strips above and below the cut, and what is left beside it, so the pieces
        // never overlap. Cutting 2,3 to 5,6 out of 0,0 to 10,10 leaves 0,0 to 10,3; 0,3 to 2,6;
        // 5,3 to 10,6; and 0,6 to 10,10.
        const RECT around[] = {
            {rect.left, rect.top, rect.right, cut.top},
            {rect.left, cut.top, cut.left, cut.bottom},
            {cut.right, cut.top, rect.right, cut.bottom},
            {rect.left, cut.bottom, rect.right, rect.bottom},
        };
        for (const RECT& piece : around) {
            if (!piece.IsEmpty())
                rest.push_back(piece);
        }
    }
    return rest;
}

const Stack::Layer* Stack::Find(HWND window) const
{
    for (const Layer& layer : std::span(layers).first(count)) {
        if (layer.window == window)
            return &layer;
    }
    return nullptr;
}

Region Stack::VisiblePart(HWND window) const
{
    const Layer* const own = Find(window);
    if (!own || own->rect.IsEmpty())
        return {};
    Region visible{own->rect};
    // Layers are stored topmost first, so the ones before its own are those above it.
    for (const Layer& above : std::span(layers.data(), own)) {
        if (FillsScreen(above.rect, screen))
            return {};
        visible = Subtract(visible, above.rect);
    }
    return visible;
}

bool Stack::Exposes(HWND window, const Stack& before) const
{
    Region exposed = VisiblePart(window);
    if (exposed.empty())
        return false;
    const Layer* const old = before.Find(window);
    // After a turn or a move, nothing drawn earlier counts as still in place, so any visible part
    // is exposed.
    if (!old || screen != before.screen || old->rect.TopLeft() != Find(window)->rect.TopLeft())
        return true;
    for (const RECT& drawn : before.VisiblePart(window))
        exposed = Subtract(exposed, drawn);
    return !exposed.empty();
}

} // namespace qv::platform
