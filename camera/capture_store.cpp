#include "camera/capture_store.h"
#include "camera/camera_ui.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/pub.h"
#include "apppub/pub/pub_setting.h"
#include "core/util/log.h"
#include "platform/storage/file_system.h"

namespace {

/// Values of CAMERA.STORAGE_POS_LIST.
enum STORAGE_POS : DWORD { STORAGE_FLASH = 0, STORAGE_CARD = 1 };
constexpr UINT kMemoryCard = 0;
constexpr std::size_t kPhotoRoom = 5000;
constexpr std::size_t kVideoRoom = 1000;

DWORD StoragePosition()
{
    return ListValue(g_AppConfig.CAMERA.STORAGE_POS_LIST, g_PubSetting.CAMERA_STORAGE_POS);
}

} // namespace

CaptureStore::CaptureStore()
{
    m_photos.ReserveFileArraySize(kPhotoRoom);
    m_videos.ReserveFileArraySize(kVideoRoom);
}

void CaptureStore::InitCaptureDir(DWORD cameraMode)
{
    const std::u16string sub = CQV_Pub::GetAppDir(cameraMode == CAM_MODE_DV ? CAMERA_DV_DIR : CAMERA_DC_DIR);
    switch (StoragePosition()) {
    case STORAGE_FLASH:
        m_strCaptureDir = CQV_Pub::GetAppDir(NAND_FLASH_DIR) + sub;
        CQV_FileManage::MakeDir(m_strCaptureDir);
        break;
    case STORAGE_CARD:
        m_strCaptureDir = CQV_Pub::GetAppDir(SD_CARD_DIR) + sub;
        if (CQV_DeviceAPI::GetExtStorageState(kMemoryCard))
            CQV_FileManage::MakeDir(m_strCaptureDir);
        break;
    default:
        break;
    }
    ScanCaptureFiles(kVideos);
    ScanCaptureFiles(kPhotos);
}

void CaptureStore::ScanCaptureFiles(Kind kind)
{
    CQV_FileManage& list = List(kind);
    list.UnLoad();
    list.RemoveAll();
    const bool photos = kind == kPhotos;
    list.Load(m_strCaptureDir + (photos ? u"*.jpg" : u"*.mp4"), photos ? FILE_TYPE_PICTURE : FILE_TYPE_VIDEO,
              FILE_SORT_BY_TIME, false);
    std::u16string& last = photos ? m_lastPhoto : m_lastVideo;
    if (list.GetFileCount() > 0 && last.empty()) {
        last = m_strCaptureDir + list.GetFileNameByID(list.GetFolderCount());
        qv::Log(photos ? "CQV_CameraDlg::m_lastPhotoPath: %s\r\n" : "CQV_CameraDlg::m_lastVideoPath: %s\r\n", last);
    }
    DWORD& next = photos ? m_nNextPhotoIndex : m_nNextVideoIndex;
    next = kCaptureNumberLimit;
    CalculateFileName(next, kCaptureNumberLimit, Names(kind));
}

CaptureNames CaptureStore::Names(Kind kind) const
{
    const CQV_FileManage& list = List(kind);
    return {.pattern = kind == kPhotos ? kPhotoPattern : kVideoPattern,
            .fileCount = list.GetFileCount(),
            .taken = [&list](std::u16string_view name) { return list.Find(name) != CQV_FileManage::kNotFound; }};
}

bool CaptureStore::ExternalStorage() const
{
    if (StoragePosition() == STORAGE_CARD && !CQV_DeviceAPI::GetExtStorageState(kMemoryCard)) {
        qv::Log("CQV_CameraDlg::ExternalStorage: SD_CARD is not Exist!\r\n");
        return false;
    }
    return true;
}

std::optional<std::uint64_t> CaptureStore::FreeSpace() const
{
    std::uint64_t free = 0;
    if (!CQV_FileManage::GetDiskFreeSpace(m_strCaptureDir, nullptr, &free))
        return std::nullopt;
    return free;
}

void CaptureStore::Add(Kind kind, std::u16string path)
{
    List(kind).Add(path);
    (kind == kPhotos ? m_lastPhoto : m_lastVideo) = std::move(path);
}

void CaptureStore::AddPhoto(DWORD number)
{
    Add(kPhotos, PhotoPath(number));
}

void CaptureStore::AddVideo(DWORD number)
{
    Add(kVideos, VideoPath(number));
}

DWORD CaptureStore::ReservePhotoRun(DWORD count)
{
    return CalculateMultiFileName(m_nNextPhotoIndex, count, kCaptureNumberLimit, Names(kPhotos));
}

bool CaptureStore::DeleteOldest(Kind kind)
{
    CQV_FileManage& list = List(kind);
    if (list.GetFileCount() == 0)
        return false;
    const int first = list.GetFolderCount();
    DeleteFile(list.GetFullPathByID(first));
    return list.RemoveAt(first);
}

void CaptureStore::ForgetMissingLastPhoto()
{
    if (!m_lastPhoto.empty() && !CQV_FileManage::IsExist(m_lastPhoto))
        m_lastPhoto.clear();
}
