// The board's keys, by the names that the simulator gives them. The device's key mapping gives each
// the application key of the same number. The slide switches are in hardware.h.
#pragma once

#include "platform/types.h"

#include <optional>
#include <string_view>

namespace qv::platform {

struct BoardKey {
    std::string_view name;
    UINT code;
};

inline constexpr BoardKey kBoardKeys[] = {
    {"up", 0},         {"down", 1},         {"left", 2},      {"right", 3},     {"ok", 4},
    {"exit", 5},       {"menu", 6},         {"power", 7},     {"home", 8},      {"standby", 9},
    {"shutter", 30},   {"video", 31},       {"photo", 32},    {"camera", 33},   {"camera-2", 34},
    {"volume-up", 42}, {"volume-down", 43}, {"mute", 44},     {"balance", 45},  {"volume", 46},
    {"rewind", 50},    {"forward", 51},     {"previous", 52}, {"next", 53},     {"tv-out", 54},
    {"subtitle", 55},  {"audio-track", 56}, {"zoom-in", 57},  {"zoom-out", 58}, {"subtitle-colour", 59},
    {"games", 60},     {"tv", 61},
};

constexpr std::optional<UINT> FindBoardKey(std::string_view name)
{
    for (const BoardKey& key : kBoardKeys) {
        if (key.name == name)
            return key.code;
    }
    return std::nullopt;
}

} // namespace qv::platform
