// A second start of the player opens no second browser: it hands its file to the one that runs.
#pragma once

#include <string_view>

/// When the player already runs: gives it the command line's file and brings it forward. False when
/// no player runs.
bool AdoPly_HandOverToRunning(std::u16string_view commandLine);

/// While music plays in the background, pauses for the moment that the skin gives it.
void AdoPly_YieldWhileMusicPlays();
