// The bands of the level meters, for what is played and what is recorded alike.
#pragma once

#include "platform/types.h"

#include <array>
#include <span>

namespace qv {

/// Bands of 125 Hz, from 125 Hz up: 800 units for each decibel above a floor, to at most 32767.
using Spectrum = std::array<SHORT, 128>;

/// How many samples at that rate a spectrum needs.
std::size_t SpectrumLength(UINT sampleRate);

/// Of at least that many mono samples.
Spectrum SpectrumOf(std::span<const SHORT> samples, UINT sampleRate);

} // namespace qv
