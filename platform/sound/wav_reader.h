// Reads an uncompressed WAV file of any rate, width and number of channels as the device's frames.
#pragma once

#include "platform/binary.h"
#include "platform/sound/frames.h"

#include <functional>
#include <optional>

namespace qv::platform {

class WavReader {
public:
    /// Gives the number of bytes that it could read at that offset.
    using Source = std::function<std::size_t(std::uint64_t offset, std::span<BYTE> buffer)>;

    /// Nothing for what is no such file. One that is cut short is as long as its remains.
    static std::optional<WavReader> Open(const Source& source, std::uint64_t size);
    /// The bytes must outlive the reader.
    static std::optional<WavReader> Open(ByteSpan file);

    FrameCount Length() const;
    /// Fewer than asked for at the end; none when the source fails.
    std::vector<SoundFrame> Read(FrameCount first, FrameCount count) const;

private:
    bool ReadFormat(ByteSpan chunk);
    DWORD FrameSize() const { return m_channels * m_sampleSize; }
    double SampleAt(ByteSpan frames, FrameCount frame, DWORD channel) const;

    Source m_source;
    bool m_floating = false;
    DWORD m_channels = 0;
    DWORD m_rate = 0;
    DWORD m_sampleSize = 0;
    std::uint64_t m_dataOffset = 0;
    FrameCount m_storedFrames = 0;
};

} // namespace qv::platform
