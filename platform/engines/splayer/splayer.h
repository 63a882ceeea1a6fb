// The entry points of the player library, SPlayerLib.dll: a small player that shows the pictures of one
// file while it plays the sound of another, at a rate of its own, with short sound effects over it.
// A program may have several players; each is known by its handle. Times are milliseconds.
#pragma once

#include "platform/types.h"

using SPLAYER_HANDLE = DWORD;
/// Runs on the player's own thread, and may not call the player.
using SPLAYER_READY_CALLBACK = void (*)();

/// The slowest and the fastest play rate, in percent.
inline constexpr DWORD SPLAYER_RATE_LOWEST = 50;
inline constexpr DWORD SPLAYER_RATE_NORMAL = 100;
inline constexpr DWORD SPLAYER_RATE_HIGHEST = 200;
/// Volumes are in percent of the sound as it was recorded.
inline constexpr DWORD SPLAYER_VOLUME_FULL = 100;

/// How a sound effect joins those that still sound.
enum SPLAYER_EFFECT_MODE {
    SPLAYER_EFFECT_MIXED,    ///< It sounds together with them.
    SPLAYER_EFFECT_REPLACES, ///< It cuts them off.
    SPLAYER_EFFECT_QUEUED,   ///< It follows once they have ended.
};

extern "C" {

/// 0 without a window. Destroy every player before the library is freed.
SPLAYER_HANDLE SPlayer_Create(HWND window);
void SPlayer_Destroy(SPLAYER_HANDLE player);

/// Opens the pictures of the video and the sound of the audio, which replaces the video's own. Without
/// an audio path (null or empty) the video's own sound plays. It closes what was open, also on failure.
bool SPlayer_Open(SPLAYER_HANDLE player, const WCHAR* video, const WCHAR* audio);
bool SPlayer_Close(SPLAYER_HANDLE player);

/// From the start, after an open or a stop; resumes a pause.
bool SPlayer_Play(SPLAYER_HANDLE player);
/// The picture stays.
bool SPlayer_Pause(SPLAYER_HANDLE player);
bool SPlayer_Resume(SPLAYER_HANDLE player);
/// Removes the picture; the next play starts from the start.
bool SPlayer_Stop(SPLAYER_HANDLE player);

/// The longer of the picture's and the sound's, which the position reaches at the end.
bool SPlayer_GetDuration(SPLAYER_HANDLE player, DWORD* duration);
bool SPlayer_GetPosition(SPLAYER_HANDLE player, DWORD* position);

/// Where the picture shows on the screen, as large as it fits there without being distorted. Until
/// it is called it fills the screen. The picture lies over the program's main layer and under its
/// overlays.
bool SPlayer_SetVideoPos(SPLAYER_HANDLE player, int x, int y, int width, int height);
/// With `enable`, the callback runs once after each play from the start, as soon as the first picture
/// shows, or at once for a video without pictures. Without, no callback runs.
bool SPlayer_SetDisplayReadyCallback(SPLAYER_HANDLE player, SPLAYER_READY_CALLBACK callback, bool enable);

/// Plays a short sound file, of at most 10 seconds, at that volume. Effects play also without media.
bool SPlayer_PlayAudioEffect(SPLAYER_HANDLE player, const WCHAR* path, int mode, DWORD volume);

/// Both the pictures and the sound follow the rate; the sound's pitch changes with it.
bool SPlayer_SetRate(SPLAYER_HANDLE player, DWORD rate);
bool SPlayer_GetRate(SPLAYER_HANDLE player, DWORD* rate);
bool SPlayer_SetVolume(SPLAYER_HANDLE player, DWORD volume);
bool SPlayer_GetVolume(SPLAYER_HANDLE player, DWORD* volume);
}
