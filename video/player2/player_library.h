// The optional player library SPlayerLib.dll, which the second play screen drives. Only what its
// callers pass and rely on is fixed; an entry point that the library lacks does nothing.
#pragma once

#include "apppub/media/entry_point.h"

#include <array>

namespace qv::video {

using SPlayerHandle = DWORD;
using SPlayerReadyCallback = void (*)();

struct PlayerLibrary {
    EntryPoint<SPlayerHandle(HWND)> create{"SPlayer_Create"};
    EntryPoint<void(SPlayerHandle)> destroy{"SPlayer_Destroy"};
    EntryPoint<bool(SPlayerHandle, const WCHAR*, const WCHAR*)> open{"SPlayer_Open"};
    EntryPoint<bool(SPlayerHandle)> close{"SPlayer_Close"};
    EntryPoint<bool(SPlayerHandle)> play{"SPlayer_Play"};
    EntryPoint<bool(SPlayerHandle)> pause{"SPlayer_Pause"};
    EntryPoint<bool(SPlayerHandle)> resume{"SPlayer_Resume"};
    EntryPoint<bool(SPlayerHandle)> stop{"SPlayer_Stop"};
    EntryPoint<bool(SPlayerHandle, DWORD*)> getDuration{"SPlayer_GetDuration"};
    EntryPoint<bool(SPlayerHandle, DWORD*)> getPosition{"SPlayer_GetPosition"};
    EntryPoint<bool(SPlayerHandle, int, int, int, int)> setVideoPos{"SPlayer_SetVideoPos"};
    EntryPoint<bool(SPlayerHandle, SPlayerReadyCallback, bool)> setDisplayReadyCallback{
        "SPlayer_SetDisplayReadyCallback"};
    EntryPoint<bool(SPlayerHandle, const WCHAR*, int, DWORD)> playAudioEffect{"SPlayer_PlayAudioEffect"};
    EntryPoint<bool(SPlayerHandle, DWORD)> setRate{"SPlayer_SetRate"};
    EntryPoint<bool(SPlayerHandle, DWORD*)> getRate{"SPlayer_GetRate"};
    EntryPoint<bool(SPlayerHandle, DWORD)> setVolume{"SPlayer_SetVolume"};
    EntryPoint<bool(SPlayerHandle, DWORD*)> getVolume{"SPlayer_GetVolume"};

    /// In the order in which they are taken.
    std::array<EntryPointBase*, 17> All()
    {
        return {&create,          &destroy, &open,        &close,       &play,        &pause,
                &resume,          &stop,    &getDuration, &getPosition, &setVideoPos, &setDisplayReadyCallback,
                &playAudioEffect, &setRate, &getRate,     &setVolume,   &getVolume};
    }
};

} // namespace qv::video
