// Short sounds that play over a player's media, each in a voice of its own.
#pragma once

#include "platform/kernel/handle.h"
#include "platform/kernel/shared_sync.h"
#include "platform/sound/voice.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace qv::splayer {

class Effects {
public:
    Effects() = default;
    Effects(const Effects&) = delete;
    Effects& operator=(const Effects&) = delete;
    /// Cuts what still sounds.
    ~Effects();

    /// False for a file that is not sound, or too long, for a mode or a volume out of range, and when
    /// too many sound at once.
    bool Play(std::u16string_view path, int mode, DWORD volume);
    /// Those that sound, or wait to.
    std::size_t Sounding();

private:
    struct Effect {
        std::unique_ptr<platform::Voice> voice;
        std::vector<SoundFrame> sound;
        std::size_t written = 0;
    };

    /// Keeps the voices topped up until they have all been heard.
    void Feed();

    std::mutex m_mutex;
    SharedSignal m_added;
    std::vector<Effect> m_effects;
    bool m_ending = false;
    UniqueHandle m_thread;
};

} // namespace qv::splayer
