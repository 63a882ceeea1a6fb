// The binding to the media engine, and what all processes know about playback.
#pragma once

#include "platform/types.h"

#include <string_view>

/// Binds the engine in this process, unless that has been done. Without `init` it serves for its version only.
bool MediaLib_Load(bool init);
/// Stops this process's playback first.
void MediaLib_UnLoad(bool unInit);
bool MediaLib_IsLoaded();
/// "NO_NTDV" while the engine is not loaded.
std::u16string_view MediaLib_GetVersion();

/// In any process.
bool MediaLib_IsPlaying(bool notPaused = false);

/// The registered message "NTDV_Notify", which players give to PlayFromFile and answer with GetNotify.
UINT MediaLib_NotifyMessage();
