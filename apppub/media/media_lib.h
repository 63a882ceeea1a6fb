// The binding to the media engine, and what all processes know about playback.
#pragma once

#include "platform/types.h"

#include <string_view>

bool MediaLib_IsPlaying(bool notPaused);
void MediaLib_UnLoad(bool unInit);
