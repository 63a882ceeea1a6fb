/*
 * Lets one process choose what the microphone hears while others record it. The choice lies in
 * memory shared across the device, and each Microphone copies it once at its start, so a later
 * change leaves running recordings alone. A recording from the host also registers its process as
 * the listener, which tells the writing side that sound is wanted.
 */
#include "platform/sound/microphone.h"

#include "platform/drivers/hardware.h"
#include "platform/kernel/process.h"
#include "platform/kernel/shared_memory.h"
#include "platform/sound/broadcast.h"
#include "platform/sound/tracks.h"
#include "platform/text/fixed_string.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <mutex>
#include <sstream>

namespace qv::platform {
namespace {

using Kind = MicrophoneSource::Kind;

// The mutex guards the kind, pitch and path, which must change together. The listener is atomic
// and is used without the lock.
struct Socket {
    SharedMutex mutex;
    Kind kind = Kind::Tone;
    int hertz = MicrophoneSource::kUsualPitch;
    FixedString<PATH_MAX, char> hostPath;
    /// The process that last began to record from the host's microphone, until it stops.
    std::atomic<DWORD> hostListener = 0;
};

Socket& TheSocket()
{
    static auto& socket = Shared<Socket>("sound.microphone", SharedLifetime::Device);
    return socket;
}

void StopListening(DWORD processId)
{
    // Clears the entry only if it still names this process, so one that stops late does not cut
    // off a newer listener.
    if (TheSocket().hostListener.compare_exchange_strong(processId, 0))
        GetHardware().changed.Notify();
}
// A process that is killed does not run the destructor of its Microphone, so the listener is also
// cleared through this hook.
const ProcessEndHook kStopListening(&StopListening);

std::string ReadHostFile(const std::string& path)
{
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return std::move(content).str();
}

} // namespace

bool SetMicrophoneSource(const MicrophoneSource& source)
{
    // Checked before anything is stored, so a bad file leaves the old source in place.
    if (source.kind == Kind::File && !WavReader::Open(AsBytes(ReadHostFile(source.hostPath))))
        return false;
    Socket& socket = TheSocket();
    const std::lock_guard lock(socket.mutex);
    socket.kind = source.kind;
    socket.hertz = source.hertz;
    socket.hostPath = source.hostPath;
    return true;
}

MicrophoneSource GetMicrophoneSource()
{
    Socket& socket = TheSocket();
    const std::lock_guard lock(socket.mutex);
    return {socket.kind, socket.hertz, socket.hostPath.str()};
}

bool IsHostMicrophoneWanted()
{
    return TheSocket().hostListener != 0;
}

Microphone::Microphone() : m_source(GetMicrophoneSource())
{
    if (m_source.kind == Kind::File) {
        m_fileBytes = ReadHostFile(m_source.hostPath);
        // The bytes stay in a member beside the reader that is opened on them. If the file has
        // become unreadable since it was chosen, there is no reader and the recording is silent.
        m_file = WavReader::Open(AsBytes(m_fileBytes));
    } else if (m_source.kind == Kind::Host) {
        TheSocket().hostListener = GetCurrentProcessId();
        GetHardware().changed.Notify();
    }
}

Microphone::~Microphone()
{
    if (m_source.kind == Kind::Host)
        StopListening(GetCurrentProcessId());
}

void Microphone::Read(FrameCount first, std::span<SoundFrame> out)
{
    constexpr double kToneLevel = 0.25;
    // Silence is the default, which covers Kind::Silence as well as a missing or empty file.
    std::ranges::fill(out, SoundFrame{});
    if (m_source.kind == Kind::Tone) {
        SoundTone(m_source.hertz, kToneLevel, first, out);
    } else if (m_source.kind == Kind::Host) {
        // Held for the whole stretch, so that the track does not change in the middle of it.
        const std::lock_guard lock(TheMixer().mutex);
        std::ranges::generate(out, [&] { return TheMixer().microphoneTrack.At(first++); });
    } else if (m_file && m_file->Length() > 0) {
        ReadFile(out);
    }
}

// Goes by its own position and not by the frame number, so each recording starts at the beginning
// of the file. The caller makes sure that the length is not 0, which the remainder needs.
void Microphone::ReadFile(std::span<SoundFrame> out)
{
    while (!out.empty()) {
        const std::vector<SoundFrame> frames = m_file->Read(m_filePosition, std::ssize(out));
        std::ranges::copy(frames, out.begin());
        out = out.subspan(frames.size());
        // At position 900 of 1000, reading the last 100 frames wraps the position to 0, and the
        // loop fills the rest from the start.
        m_filePosition = (m_filePosition + std::ssize(frames)) % m_file->Length();
    }
}

} // namespace qv::platform
