// Scripts of key presses that the service mode plays into the foreground program, for endurance tests
// of the whole device. A script is an INI file:
//
//     [BRIEF]
//     MAINMENU_FOC_ID = 3     ; the desktop's item to start from
//     RUN_FOC_APP = 1         ; 0 only focuses it, else opens it
//     [TEST]
//     STEP_NUM = 2
//     1 = 10, 2, 104, 0, 4, 2 ; ten times: press OK (held for a moment), then release it and wait 2 s
//     2 = ...
//
// A step is: cycles, n, then n pairs of (event, pause). An event below 100 releases that application
// key, 100 and more presses key (event - 100). The pause is in seconds; 0 is a moment.
#pragma once

#include "core/ini/ini.h"
#include "core/state/app_key.h"

#include <functional>
#include <optional>
#include <vector>

namespace qv::engmode {

struct ScriptEvent {
    APP_KEY key = APP_KEY_NONE;
    bool down = false;
    /// 0 for the short pause.
    DWORD pauseSeconds = 0;

    friend bool operator==(const ScriptEvent&, const ScriptEvent&) = default;
};

struct ScriptStep {
    DWORD cycles = 0;
    std::vector<ScriptEvent> events;

    bool Runs() const { return cycles != 0 && !events.empty(); }
};

struct KeyScript {
    WORD focusItem = 0;
    WORD openItem = 0;
    /// Step 1 first; a step that is missing or empty does not run.
    std::vector<ScriptStep> steps;
};

/// The most numbers that a step's line holds: the head and 499 pairs.
inline constexpr std::size_t kScriptStepNumbers = 1000;
inline constexpr DWORD kKeyDownEvent = 100;
inline constexpr DWORD kShortPauseMs = 200;
inline constexpr DWORD kSecondMs = 1000;

/// Nothing when the script lacks its head or has no steps.
std::optional<KeyScript> ParseKeyScript(const CQV_Ini& ini);

/// What playing a script needs of the device.
struct ScriptPlayer {
    /// With the number of the cycle, from 1.
    std::function<void(const ScriptEvent&, DWORD cycle)> send;
    std::function<void(DWORD ms)> sleep;
    /// Read after every second of a pause and after every event.
    std::function<bool()> aborted;
    std::function<void(std::string_view line)> log = [](std::string_view) {};
};

/// Plays every step; false when it was aborted.
bool PlayKeyScript(const KeyScript& script, const ScriptPlayer& player);

} // namespace qv::engmode
