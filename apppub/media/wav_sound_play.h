// Plays one short sound file.
#pragma once

#include "platform/types.h"

#include <string_view>

class CQV_WavSoundPlay {
public:
    bool PlayFromFile(std::u16string_view path, HWND notify = 0, UINT message = 0);
    void WaitForStopAndDestroy();
};

/// In any process.
bool WavSound_IsPlaying();
