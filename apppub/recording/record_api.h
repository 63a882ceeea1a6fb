// Records the microphone or the radio to a WAV or MP3 file.
//
// A thread fills a ring of buffers and posts each to the owner's window, which hands it back:
//
//     case kBufferMessage: m_recorder.WriteAudioFile(wParam, lParam);
//     case kEndMessage:    m_recorder.StopRec();
//
// All calls belong to that window's thread.
#pragma once

#include "apppub/recording/recording_format.h"
#include "apppub/recording/wave_data.h"
#include "core/util/worker.h"
#include "platform/sound/wave_in.h"

#include <array>

namespace qv {
class Mp3Encoder;
class RecordingFile;
} // namespace qv

enum REC_ERROR : DWORD {
    REC_ERROR_NONE,
    REC_ERROR_NOT_INITIALISED,
    REC_ERROR_RECORDING,
    REC_ERROR_CREATE_FILE,
    REC_ERROR_THREAD,
};

/// What the storage did to the last recording's file.
enum class RecordingLoss {
    None,
    /// A write failed: the file was completed with what came before it.
    Cut,
    /// The file could not be completed, and is not whole.
    Lost,
};

class CQV_WaveRec {
public:
    static constexpr DWORD kBufferMs = 200;

    CQV_WaveRec();
    ~CQV_WaveRec();

    /// The end message comes when the input or the file has failed. The buffers last kBufferMs whatever the
    /// owner's frame duration is.
    [[nodiscard]] bool Init(HWND owner, UINT frameMs, UINT bufferMessage, UINT endMessage);
    /// Stops a recording first.
    void UnInit();
    bool IsValid() const { return m_owner && m_encoder; }
    /// Takes over a changed REC_QUALITY.
    bool ResetBitRate();

    /// The device is WAVE_IN_MICROPHONE or WAVE_IN_RADIO.
    bool StartRec(REC_FILE_TYPE type, std::u16string_view path, UINT device, REC_ERROR* error = nullptr);
    /// The answer to a buffer message.
    bool WriteAudioFile(WPARAM bytes, LPARAM index);
    bool PauseRec(bool pause);
    /// Makes up with silence for the buffers that were not written. True when the file has been completed.
    bool StopRec();
    /// Since the last StartRec.
    RecordingLoss GetLoss() const { return m_loss; }

    /// In milliseconds.
    DWORD GetCurRecDuration() const { return m_recordedMs; }
    /// The seconds that fit on the path's volume beside the reserve; at most `limit`, unless that is 0. With
    /// `freed`, as if so many more bytes were free.
    DWORD GetMaxRecDuration(REC_FILE_TYPE type, std::u16string_view path, DWORD limit = 0,
                            std::uint64_t freed = 0) const;
    bool GetWaveData(std::span<SHORT> values, int mode, DWORD& got) const;

private:
    static constexpr std::size_t kBuffers = 9;
    static constexpr std::size_t kBufferFrames = qv::FramesIn(kBufferMs);

    bool Write(std::span<qv::SoundFrame> sound);
    void WriteMissingSilence();

    // The thread.
    void Record(UINT device);
    void GetPCMData(UINT device);
    void PassBuffersOn(qv::WaveInput& input, HANDLE filled);

    CQV_WaveData m_WaveData;
    HWND m_owner = 0;
    UINT m_bufferMessage = 0;
    UINT m_endMessage = 0;
    std::vector<qv::SoundFrame> m_sound;
    std::array<WAVEHDR, kBuffers> m_headers;
    std::unique_ptr<qv::Mp3Encoder> m_encoder;
    std::unique_ptr<qv::RecordingFile> m_file;
    DWORD m_writtenMs = 0;
    RecordingLoss m_loss = RecordingLoss::None;

    std::atomic<DWORD> m_recordedMs = 0;
    std::atomic<bool> m_bStopRecod = false;
    std::atomic<bool> m_bPauseRecod = false;
    std::atomic<bool> m_recording = false;
    qv::Worker m_thread;
};

/// The name that programs use.
class CQV_RecordAPI : public CQV_WaveRec {};
