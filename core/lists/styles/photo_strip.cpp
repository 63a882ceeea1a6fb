/*
 * Works out where the icons of the strip stand, at rest and at each step of a scroll. Arrange lays
 * out a row for both AtRest and Moving, while Moves makes the steps that Moving is then given one
 * by one. It holds no state of its own beyond the caller's slots and sizes, which have to outlive
 * it.
 */
#include "core/lists/styles/photo_strip.h"

#include <algorithm>
#include <numeric>

namespace qv {
namespace {

/// With fewer icon sizes than this there is nothing to blend through.
constexpr size_t kMinFramesToBlend = 3;

} // namespace

int PhotoStrip::TotalWidth() const
{
    int total = 0;
    for (const WORD frame : slotFrames)
        total += sizes[frame].cx;
    return total;
}

int PhotoStrip::Gap() const
{
    // The spare width is shared among the gaps and both ends: slots of 72, 88, 120, 88 and 72 in a
    // bar of 800 leave 360, so 360 / 6 = 60.
    return std::max(bar.Width() - TotalWidth(), 0) / (Slots() + 1);
}

int PhotoStrip::Origin() const
{
    const int spare = bar.Width() - TotalWidth();
    // A strip too wide for the bar hangs over equally: 440 in 400 starts 20 to the left.
    return bar.left + (spare >= 0 ? Gap() : spare / 2);
}

IconPlaces PhotoStrip::Arrange(int firstItem, int x, std::span<const WORD> frames) const
{
    const int gap = Gap();
    IconPlaces places;
    int item = firstItem;
    for (const WORD frame : frames) {
        const SIZE size = sizes[frame];
        places.push_back({Wrap(item++, itemCount), frame, RECT::At({x, bar.bottom - size.cy}, size)});
        x += size.cx + gap;
    }
    return places;
}

IconPlaces PhotoStrip::AtRest(int focus) const
{
    return Arrange(focus - Slots() / 2, Origin(), slotFrames);
}

IconPlaces PhotoStrip::Moving(int focus, const Move& move) const
{
    std::vector<WORD> frames(slotFrames.size() + 1, slotFrames.front());
    if (sizes.size() >= kMinFramesToBlend) {
        frames.back() = slotFrames.back();
        for (int slot = 1; slot < Slots(); ++slot) {
            const int from = slotFrames[move.forward ? slot : slot - 1];
            const int to = slotFrames[move.forward ? slot - 1 : slot];
            // Each icon blends towards its next slot's frame: halfway from 4 to 2 it has 4 + (2 -
            // 4) * 2 / 4 = 3.
            frames[slot] = static_cast<WORD>(from + (to - from) * move.step / move.steps);
        }
    }
    if (move.forward)
        return Arrange(focus - Slots() / 2, Origin() - move.shift, frames);

    // Going backwards it is the right end that follows the shift.
    IconPlaces places = Arrange(focus - Slots() / 2 - 1, 0, frames);
    // Blended widths change with each step, so the row is laid out from 0 and then shifted as a
    // whole.
    const int offset = AtRest(focus).back().rect.right + move.shift - places.back().rect.right;
    for (IconPlace& place : places)
        place.rect = place.rect.Offset(offset, 0);
    return places;
}

std::vector<PhotoStrip::Move> PhotoStrip::Moves(bool forward, std::span<const WORD> percents) const
{
    const int pitch = sizes[slotFrames.front()].cx + Gap();
    std::vector<int> sums(percents.size());
    std::inclusive_scan(percents.begin(), percents.end(), sums.begin(), std::plus{}, 0);
    const int total = sums.empty() ? 0 : sums.back();

    // The last share belongs to the arrival, which is drawn at rest and is no step.
    int steps = static_cast<int>(percents.size()) - 1;
    const int evenStep = std::max(pitch / std::max(steps + 1, 1), 1);
    // With a pitch of 5 and 10 steps, only 5 steps of one pixel remain.
    if (total == 0)
        steps = std::min(steps, pitch); // never less than a pixel a step

    std::vector<Move> moves;
    for (int step = 1; step <= steps; ++step) {
        int shift = step * evenStep;
        if (total != 0)
            shift = pitch * (forward && step < steps ? total - sums[steps - step] : sums[step - 1]) / total;
        moves.push_back({forward, step, steps, shift});
    }
    return moves;
}

int PhotoStrip::Distance(int from, int to) const
{
    const int ahead = Wrap(to - from, itemCount);
    // With 5 slots and 10 items, item 8 seen from 0 is 8 ahead, more than 2, so the answer is -2.
    return ahead <= (Slots() - 1) / 2 ? ahead : ahead - itemCount;
}

} // namespace qv
