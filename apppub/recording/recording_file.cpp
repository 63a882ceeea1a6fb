#include "apppub/recording/recording_file.h"

#include "apppub/pub/pub.h"
#include "apppub/recording/mp3_encoder.h"
#include "core/util/log.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"

namespace qv {
namespace {

/// A write or flush that failed may have stored a part of what it was given: the file is cut back to what
/// the writes before it stored whole, so that it ends where its sound does.
bool EndsWithTheLastWrite(File& file, std::uint64_t written)
{
    return file.Size() == written || (file.Resize(written) && file.Flush());
}

class WavFile : public RecordingFile {
public:
    explicit WavFile(File file) : m_file(std::move(file)) {}

    static Bytes Header(DWORD dataSize)
    {
        constexpr DWORD kFormatSize = 18;
        constexpr WAVEFORMATEX format = kRecordingFormat;
        ByteWriter header;
        header.Chars("RIFF").U32(dataSize + kChunkHeaders).Chars("WAVE").Chars("fmt ").U32(kFormatSize);
        header.U16(format.wFormatTag).U16(format.nChannels).U32(format.nSamplesPerSec).U32(format.nAvgBytesPerSec);
        header.U16(format.nBlockAlign).U16(format.wBitsPerSample).U16(format.cbSize);
        return header.Chars("data").U32(dataSize).Data();
    }

    bool Write(ByteSpan sound) override
    {
        // Flushed as it goes, so that a cut keeps the sound up to its last buffer: the header's sizes
        // are only written at the end, and a player reads a size of 0 as "to the end of the file".
        if (!Succeeded(sound.size() <= UINT32_MAX - kChunkHeaders - m_dataSize && m_file.Write(sound) && m_file.Flush(),
                       "After CQV_WaveRec::WriteWavFile:WriteFile \r\n"))
            return false;
        m_dataSize += static_cast<DWORD>(sound.size());
        return true;
    }

    bool Finish() override
    {
        LogRecordingFormat();
        return Succeeded(EndsWithTheLastWrite(m_file, Header(0).size() + m_dataSize) && m_file.Seek(0)
                             && m_file.Write(Header(m_dataSize)),
                         "CQV_WaveRec::EndWriteWavFile fclose return FALSE!\r\n");
    }

private:
    /// What the outer chunk holds beside the sound.
    static constexpr DWORD kChunkHeaders = 38;

    File m_file;
    DWORD m_dataSize = 0;
};

class Mp3File : public RecordingFile {
public:
    Mp3File(File file, Mp3Encoder& encoder) : m_file(std::move(file)), m_encoder(encoder) {}

    bool Write(ByteSpan sound) override
    {
        const std::optional<Bytes> stream = m_encoder.Encode(sound);
        if (!Succeeded(stream.has_value(), "CQV_WaveRec::EncodeMP3File: MPAE_Run failed!\r\n"))
            return false;
        // Flushed as it goes, so that a cut keeps the sound up to its last buffer.
        if (!Succeeded(m_file.Write(*stream) && m_file.Flush(), "CQV_WaveRec::EncodeMP3File: fwrite failed!\r\n"))
            return false;
        m_size += stream->size();
        return true;
    }

    bool Finish() override
    {
        return Succeeded(EndsWithTheLastWrite(m_file, m_size), "CQV_WaveRec::EndWriteMp3File: fclose failed!\r\n");
    }

private:
    File m_file;
    Mp3Encoder& m_encoder;
    std::uint64_t m_size = 0;
};

} // namespace

std::unique_ptr<RecordingFile> RecordingFile::Create(REC_FILE_TYPE type, std::u16string_view path, Mp3Encoder& encoder)
{
    if (path.empty()) {
        Log("CQV_WaveRec::CreateAudioFile: FilePath is NULL!\r\n");
        return nullptr;
    }
    if (type != REC_FILE_WAV && type != REC_FILE_MP3) {
        Log("CQV_WaveRec::CreateAudioFile: File Type invalid\r\n");
        return nullptr;
    }
    File file(path, File::Mode::Create);
    if (!file || !(type == REC_FILE_WAV ? file.Write(WavFile::Header(0)) : encoder.Restart())) {
        CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "%s\r\n", path);
        if (file)
            DeleteFile(path);
        return nullptr;
    }
    Log("CQV_WaveRec::CreateAudioFile: Create record file OK: %s!\r\n", path);
    if (type == REC_FILE_WAV)
        return std::make_unique<WavFile>(std::move(file));
    return std::make_unique<Mp3File>(std::move(file), encoder);
}

} // namespace qv
