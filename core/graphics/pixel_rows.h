// The inner loops of the graphics core: one row of pixels at a time.
#pragma once

#include "core/graphics/bitmap_data.h"
#include "platform/graphics/vectorised.h"

#include <cstdint>
#include <span>

namespace qv {

using Argb = std::uint32_t; // 0xAARRGGBB, straight alpha

constexpr Argb MakeArgb(unsigned alpha, unsigned red, unsigned green, unsigned blue)
{
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// The weight of the second pixel in a mix runs from 0 to kFullWeight.
constexpr int kFullWeight = 256;

constexpr int WeightOfAlpha(int alpha)
{
    return alpha + (alpha >> 7);
}

// Convert between a layout and ARGB. Writing a layout without alpha drops it.
void ReadRow(const BYTE* from, PIXEL_LAYOUT layout, std::span<Argb> to);
void WriteRow(std::span<const Argb> from, PIXEL_LAYOUT layout, BYTE* to);

// Blends pixels of a layout over RGB565.
void BlendRow(std::span<std::uint16_t> target, const BYTE* source, PIXEL_LAYOUT layout);

void MixRowWithColor(std::span<std::uint16_t> target, std::uint16_t color, int weight);
void MixRows(std::span<std::uint16_t> target, const std::uint16_t* first, const std::uint16_t* second, int weight);

} // namespace qv
