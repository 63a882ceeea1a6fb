#include "platform/engines/camera/recording.h"

#include "platform/drivers/camera_sensor.h"
#include "platform/engines/camera/stills.h"
#include "platform/storage/file_system.h"
#include "platform/storage/volume.h"

namespace qv::camera {

Recording::~Recording()
{
    m_clock.Stop();
    if (m_file)
        Complete();
}

NTCAM_RESULT Recording::StartVideo(std::u16string_view path, const Setup& setup, const DV_MODE_INFO& mode)
{
    if (!m_sensor.emplace(setup, SIZE{mode.width, mode.height}).IsValid())
        return NTCAM_RESULT_NO_SENSOR;
    return Start(path, &mode, NTCAM_AUDIO_AAC);
}

NTCAM_RESULT Recording::StartSound(std::u16string_view path, NTCAM_AUDIO_TYPE type)
{
    return Start(path, nullptr, type);
}

NTCAM_RESULT Recording::Start(std::u16string_view path, const DV_MODE_INFO* mode, NTCAM_AUDIO_TYPE type)
{
    constexpr DWORD kSoundStepsPerSecond = 10;
    constexpr std::uint64_t kRoomForSound = 32 << 10;
    if (!m_encoder.Open(mode, type))
        return NTCAM_RESULT_FAILED;
    if (!m_file.Open(path, File::Mode::Create))
        return FileFailure();
    const auto giveUp = [&](NTCAM_RESULT result) {
        m_file.Close();
        DeleteFile(path);
        return result;
    };
    // A file without its first fragment could not be played, and that may take up to two seconds' worth.
    const std::uint64_t room = kRoomForSound + (mode ? 2 * mode->kilobitsPerSecond * 1000 / 8 : 0);
    if (const auto space = GetDiskFreeSpaceEx(path.substr(0, path.find_last_of(u"\\/"))); space && space->free < room)
        return giveUp(NTCAM_RESULT_DISK_FULL);
    if (!m_file.Write(m_encoder.TakeOutput()) || !m_file.Flush())
        return giveUp(FileFailure());
    m_path = path;
    m_partKept = false;
    if (!m_clock.Start(mode ? mode->framesPerSecond : kSoundStepsPerSecond, std::bind_front(&Recording::Step, this)))
        return giveUp(NTCAM_RESULT_FAILED);
    return NTCAM_RESULT_OK;
}

bool Recording::Step(std::int64_t frame)
{
    const bool encoded = (!m_sensor || m_encoder.AddPicture(m_sensor->Shoot(), frame)) && AddSoundUntilNow();
    // Each fragment is flushed, so that a cut keeps the video up to the last one.
    const Bytes output = m_encoder.TakeOutput();
    if (!output.empty() && !Append(output)) {
        m_file.Close();
        // A head without a part after it holds nothing to play: as with a failed start, no file is left.
        if (!m_partKept)
            DeleteFile(m_path);
        m_onEnd(NTCAM_NOTIFY_DISK_FULL);
    } else if (m_partKept = m_partKept || !output.empty(); !encoded || IsFileFull()) {
        Complete();
        m_onEnd(NTCAM_NOTIFY_FILE_FULL);
    }
    return m_file.IsOpen();
}

bool Recording::AddSoundUntilNow()
{
    std::vector<SoundFrame> sound(m_encoder.SoundLength());
    for (const FrameCount heard = CurrentFrame() - m_clock.Origin(); m_soundLength + std::ssize(sound) <= heard;) {
        m_microphone.Read(m_clock.Origin() + m_soundLength, sound);
        m_soundLength += std::ssize(sound);
        if (!m_encoder.AddSound(sound))
            return false;
    }
    return true;
}

bool Recording::IsFileFull() const
{
    // Cards hold files of under 4 GB, and the last fragments must still fit.
    constexpr std::uint64_t kLargestFile = UINT32_MAX - (16 << 20);
    return m_file.Position() > kLargestFile || platform::GetCameraFault() == platform::CameraFault::FileFull;
}

/// When the end does not fit, the file stays as it was, which is a moment shorter.
void Recording::Complete()
{
    if (AddSoundUntilNow() && m_encoder.Finish())
        Append(m_encoder.TakeOutput());
    m_file.Close();
}

/// A part that the storage keeps only in part is cut off again, so that the file ends where the last whole one does.
bool Recording::Append(const Bytes& bytes)
{
    const std::uint64_t end = m_file.Position();
    if (m_file.Write(bytes) && m_file.Flush())
        return true;
    if (m_file.Resize(end))
        m_file.Flush();
    return false;
}

} // namespace qv::camera
