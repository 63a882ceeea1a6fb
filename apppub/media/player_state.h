// What a player is doing, as its screens and BKPLAY_STATE show it.
#pragma once

#include "platform/types.h"

enum MEDIA_PLAYER_STATE : WORD {
    MEDIA_PLAYER_IDLE,
    MEDIA_PLAYER_STOPPED,
    MEDIA_PLAYER_PAUSED,
    MEDIA_PLAYER_PLAYING,
};
