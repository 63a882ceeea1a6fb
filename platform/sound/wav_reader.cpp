/*
 * Decodes uncompressed WAV data into stereo frames at the device's rate. Open walks the chunks
 * until it has a format and then the data, and keeps only their layout and the source. Read
 * fetches just the stored frames that a range needs and interpolates between them. The source, and
 * any bytes or file behind it, must therefore outlive the reader.
 */
#include "platform/sound/wav_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace qv::platform {
namespace {

constexpr std::size_t kFileHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kLongestFormat = 40;
// Bounds the walk through a damaged file, where chunks of length 0 could go on for long.
constexpr int kMostChunks = 64;

constexpr WORD kIntegerFormat = 1;
constexpr WORD kFloatFormat = 3;
constexpr WORD kExtensibleFormat = 0xFFFE;
constexpr std::size_t kExtensibleTagOffset = 24;

constexpr DWORD kMostChannels = 8;
constexpr DWORD kLowestRate = 1000;
constexpr DWORD kHighestRate = 384'000;

Bytes ReadBytes(const WavReader::Source& source, std::uint64_t offset, std::size_t count)
{
    Bytes bytes(count);
    // Shrinks to what the source delivered, so callers see a short read by the size.
    bytes.resize(source(offset, bytes));
    return bytes;
}

} // namespace

std::optional<WavReader> WavReader::Open(const Source& source, std::uint64_t size)
{
    const Bytes header = ReadBytes(source, 0, kFileHeaderSize);
    if (header.size() != kFileHeaderSize || !AsChars(header).starts_with("RIFF") || !AsChars(header).ends_with("WAVE"))
        return std::nullopt;

    WavReader reader;
    reader.m_source = source;
    bool hasFormat = false;
    std::uint64_t offset = kFileHeaderSize;
    for (int chunks = 0; chunks < kMostChunks && offset + kChunkHeaderSize <= size; ++chunks) {
        // Header and format come in one read; near the end of the file it may be shorter.
        const Bytes bytes = ReadBytes(source, offset, kChunkHeaderSize + kLongestFormat);
        ByteReader chunk(bytes);
        const std::string_view name = chunk.Chars(4);
        const std::uint64_t length = chunk.U32();
        offset += kChunkHeaderSize;
        if (name == "fmt ") {
            hasFormat = reader.ReadFormat(chunk.Take(std::min<std::uint64_t>(length, chunk.Remaining())));
        } else if (name == "data" && hasFormat) {
            reader.m_dataOffset = offset;
            // The stated length may exceed the file, so only whole frames that are present count.
            // ReadFormat has made sure that a frame is not empty.
            reader.m_storedFrames = static_cast<FrameCount>(std::min(length, size - offset) / reader.FrameSize());
            return reader;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 6.
        offset += length + length % 2;
    }
    return std::nullopt;
}

std::optional<WavReader> WavReader::Open(ByteSpan file)
{
    return Open(
        [file](std::uint64_t offset, std::span<BYTE> buffer) {
            // An offset past the end gives an empty rest; subspan must not be called with one.
            const ByteSpan rest = file.subspan(std::min<std::uint64_t>(offset, file.size()));
            const std::size_t count = std::min(rest.size(), buffer.size());
            std::copy_n(rest.begin(), count, buffer.begin());
            return count;
        },
        file.size());
}

bool WavReader::ReadFormat(ByteSpan chunk)
{
    ByteReader format(chunk);
    WORD tag = format.U16();
    m_channels = format.U16();
    m_rate = format.U32();
    format.Skip(sizeof(DWORD) + sizeof(WORD)); // bytes a second and a frame, which follow from the rest
    // Rounds bits up to whole bytes: 12 bits take 2, and 20 take 3.
    m_sampleSize = (format.U16() + 7) / 8;
    // The extensible format keeps the actual tag further back, at the start of its subformat.
    if (tag == kExtensibleFormat) {
        format.Seek(kExtensibleTagOffset);
        tag = format.U16();
    }
    m_floating = tag == kFloatFormat;
    const bool readable = m_floating ? m_sampleSize == sizeof(float)
                                     : tag == kIntegerFormat && m_sampleSize >= 1 && m_sampleSize <= sizeof(DWORD);
    return format.Ok() && readable && m_channels >= 1 && m_channels <= kMostChannels && m_rate >= kLowestRate
           && m_rate <= kHighestRate;
}

FrameCount WavReader::Length() const
{
    return m_storedFrames * kSampleRate / m_rate;
}

double WavReader::SampleAt(ByteSpan frames, FrameCount frame, DWORD channel) const
{
    // Mono answers for both sides, as channel 1 falls back to channel 0. Of six channels only the
    // first two are heard.
    ByteReader sample(frames.subspan(frame * FrameSize() + std::min(channel, m_channels - 1) * m_sampleSize));
    if (m_floating)
        return std::bit_cast<float>(sample.U32()) * double{INT16_MAX};
    if (m_sampleSize == 1)
        return (sample.U8() + INT8_MIN) * 256; // these alone are unsigned
    // Samples are little-endian, so skipping the low bytes leaves the upper 16 bits: one byte is
    // skipped of 24 bits, two of 32.
    sample.Skip(m_sampleSize - sizeof(SHORT));
    return sample.I16();
}

std::vector<SoundFrame> WavReader::Read(FrameCount first, FrameCount count) const
{
    count = std::min(count, Length() - first);
    if (count <= 0)
        return {};
    const FrameCount firstStored = first * m_rate / kSampleRate;
    // One frame more than the range covers, as the right-hand neighbour for interpolation, but
    // never past the last stored one. At 8000 Hz, 441 frames from 441 on need the stored frames 80
    // to 161.
    const FrameCount lastStored = std::min((first + count) * m_rate / kSampleRate + 1, m_storedFrames - 1);
    Bytes stored((lastStored - firstStored + 1) * FrameSize());
    // A partial read gives nothing at all, which Play takes for a failure.
    if (m_source(m_dataOffset + firstStored * FrameSize(), stored) != stored.size())
        return {};

    std::vector<SoundFrame> frames(count);
    for (SoundFrame& frame : frames) {
        // Counts in fractions of a stored frame. At 8000 Hz, frame 10 is at 80000 / 44100: stored
        // frame 1, and 0.81 of the way to frame 2.
        const FrameCount position = first++ * m_rate;
        const FrameCount before = position / kSampleRate - firstStored;
        // The last stored frame has no successor and is held.
        const FrameCount after = std::min(before + 1, lastStored - firstStored);
        const auto between = [&](DWORD channel) {
            return ToSample(std::lerp(SampleAt(stored, before, channel), SampleAt(stored, after, channel),
                                      static_cast<double>(position % kSampleRate) / kSampleRate));
        };
        frame = {between(0), between(1)};
    }
    return frames;
}

} // namespace qv::platform
