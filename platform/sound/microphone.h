// What the simulated microphone hears.
#pragma once

#include "platform/sound/wav_reader.h"

#include <string>

namespace qv::platform {

struct MicrophoneSource {
    enum class Kind { Tone, Silence, File, Host };
    static constexpr int kUsualPitch = 440;

    Kind kind = Kind::Tone;
    int hertz = kUsualPitch;
    /// A WAV file of the host, which each recording hears from its start, over and over.
    std::string hostPath;
};

/// False for a file that cannot be read. It holds for the recordings that start from now on.
bool SetMicrophoneSource(const MicrophoneSource& source);
MicrophoneSource GetMicrophoneSource();

/// Whether a program records from the host's microphone, which the simulator then writes to a
/// Voice::Kind::Microphone. Hardware::changed tells when to ask again.
bool IsHostMicrophoneWanted();

/// The microphone, for the length of one recording.
class Microphone {
public:
    Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;
    ~Microphone();

    /// What it has heard from that frame on.
    void Read(FrameCount first, std::span<SoundFrame> out);

private:
    void ReadFile(std::span<SoundFrame> out);

    const MicrophoneSource m_source;
    std::string m_fileBytes;
    std::optional<WavReader> m_file;
    FrameCount m_filePosition = 0;
};

} // namespace qv::platform
