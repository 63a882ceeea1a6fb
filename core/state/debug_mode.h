// The hidden debug mode, which opens the system volume and every file type to the file manager.
#pragma once

#include "platform/types.h"

enum DEBUG_INPUT : WORD {
    DEBUG_INPUT_QUERY = 0,
    // The file manager's operations, which spell the sequence ACCESS_CODE.DEBUG_MODE_LIST.
    DEBUG_INPUT_COPY = 1,
    DEBUG_INPUT_CUT = 2,
    DEBUG_INPUT_ATTRIBUTE = 3,
    /// Enough by itself, since the service menu has an access code of its own.
    DEBUG_INPUT_SERVICE_MENU = 4,
};

/// Feeds a DEBUG_INPUT to the detector and returns whether debug mode is on. It lasts until the programs restart.
bool Core_DebugMode(WORD input = DEBUG_INPUT_QUERY);
