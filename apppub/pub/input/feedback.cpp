// The key tone and the screen capture.
#include "apppub/pub/input/filter.h"

#include "apppub/media/wav_sound_play.h"
#include "apppub/pub/files/file_manage.h"
#include "apppub/pub/pub.h"
#include "core/graphics/image.h"
#include "core/util/log.h"
#include "platform/binary.h"
#include "platform/kernel/shared_memory.h"
#include "platform/sound/play_sound.h"
#include "platform/storage/file.h"

namespace {

constexpr std::size_t kMaxKeyToneSize = 10240;
constexpr int kMaxCaptures = 999;
constexpr std::u16string_view kCaptureFolder = u"CaptureScreen\\";

struct CaptureState {
    APP_KEY g_CaptureScreenKey = APP_KEY_NONE;
};

CaptureState& Capture()
{
    static auto& state = qv::Shared<CaptureState>("QV_AppPub.capture", qv::SharedLifetime::WhileHeld);
    return state;
}

qv::Bytes LoadKeyToneFile()
{
    std::u16string path = CQV_Pub::LoadPubPathSetting("KEY_TONE_PATH").value_or(u"");
    if (!CQV_FileManage::IsExist(path))
        path = g_PubUI.DEF_PUBPATH.KEY_TONE_DEF_PATH;

    qv::File file;
    if (!qv::Succeeded(file.Open(path), "LoadKeyToneFile: Open file(%s) failed!\r\n", path))
        return {};
    qv::Bytes tone(kMaxKeyToneSize);
    tone.resize(file.Read(tone));
    qv::Log("LoadKeyToneFile: Succceed to read data from %s!\r\n", path);
    return tone;
}

} // namespace

void qv::filter::PlayKeyTone()
{
    static const Bytes tone = LoadKeyToneFile();
    PlaySound(tone);
}

APP_KEY qv::filter::CaptureScreenKey()
{
    return Capture().g_CaptureScreenKey;
}

void CQV_Pub::SetCaptureScreenKey(APP_KEY key)
{
    Capture().g_CaptureScreenKey = key;
    qv::Log("CQV_Pub::SetCaptureScreenKey as %d!\r\n", key);
}

void qv::filter::CaptureScreenToFile()
{
    for (int number = 0; number < kMaxCaptures; ++number) {
        const std::u16string path =
            Format(u"%s%sCapture%03d.bmp", CQV_Pub::GetAppDir(NAND_FLASH_DIR), kCaptureFolder, number);
        if (CQV_FileManage::IsExist(path))
            continue;

        Log("Capture to: %s!\r\n", path);
        CQV_FileManage::MakeDir(CQV_Pub::GetAppPath(NAND_FLASH_DIR, kCaptureFolder));
        CQV_WavSoundPlay shutter;
        if (CQV_Image::SaveScreenAsBmpFile(path)
            && shutter.PlayFromFile(CQV_Pub::GetAppPath(SYS_AUDIO_DIR, u"CameraDCCapture.wav")))
            shutter.WaitForStopAndDestroy();
        return;
    }
}
