// Short sounds from memory.
#pragma once

#include "platform/types.h"

#include <span>

/// Plays the bytes of a WAV file over whatever else sounds, and returns when they have been heard.
bool PlaySound(std::span<const BYTE> wavFile);
