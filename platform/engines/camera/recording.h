// A video, or the microphone alone, on its way to a file.
#pragma once

#include "platform/engines/camera/frame_clock.h"
#include "platform/engines/camera/mp4_encoder.h"
#include "platform/engines/camera/sensor.h"
#include "platform/sound/microphone.h"
#include "platform/storage/file.h"

#include <optional>

namespace qv::camera {

class Recording {
public:
    /// `onEnd` tells, on the recording's thread, why it has ended by itself.
    explicit Recording(std::function<void(NTCAM_NOTIFY)> onEnd) : m_onEnd(std::move(onEnd)) {}
    /// Completes the file.
    ~Recording();

    // A failure leaves no file, as does a recording that fails before its first part is kept.
    NTCAM_RESULT StartVideo(std::u16string_view path, const Setup& setup, const DV_MODE_INFO& mode);
    NTCAM_RESULT StartSound(std::u16string_view path, NTCAM_AUDIO_TYPE type);

private:
    NTCAM_RESULT Start(std::u16string_view path, const DV_MODE_INFO* mode, NTCAM_AUDIO_TYPE type);
    bool Step(std::int64_t frame);
    bool AddSoundUntilNow();
    bool IsFileFull() const;
    void Complete();
    bool Append(const Bytes& bytes);

    std::function<void(NTCAM_NOTIFY)> m_onEnd;
    std::optional<Sensor> m_sensor;
    platform::Microphone m_microphone;
    FrameCount m_soundLength = 0;
    Mp4Encoder m_encoder;
    File m_file;
    std::u16string m_path;
    /// Whether a part of the recording after the file's head has been written and flushed.
    bool m_partKept = false;
    FrameClock m_clock;
};

} // namespace qv::camera
