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

void CaptureStore::InitCaptureDir()
{
    const auto place = [](std::u16string& folder, APP_DIR sub) {
        switch (StoragePosition()) {
        case STORAGE_FLASH:
            folder = CQV_Pub::GetAppDir(NAND_FLASH_DIR) + CQV_Pub::GetAppDir(sub);
            CQV_FileManage::MakeDir(folder);
            break;
        case STORAGE_CARD:
            folder = CQV_Pub::GetAppDir(SD_CARD_DIR) + CQV_Pub::GetAppDir(sub);
            if (CQV_DeviceAPI::GetExtStorageState(kMemoryCard))
                CQV_FileManage::MakeDir(folder);
            break;
        default:
            break;
        }
    };
    place(m_photoDir, CAMERA_DC_DIR);
    place(m_videoDir, CAMERA_DV_DIR);
    ScanCaptureFiles(kVideos);
    ScanCaptureFiles(kPhotos);
}

void CaptureStore::ScanCaptureFiles(Kind kind)
{
    CQV_FileManage& list = List(kind);
    list.UnLoad();
    list.RemoveAll();
    const bool photos = kind == kPhotos;
    list.Load(Folder(kind) + (photos ? u"*.jpg" : u"*.mp4"), photos ? FILE_TYPE_PICTURE : FILE_TYPE_VIDEO,
              FILE_SORT_BY_TIME, false);
    // The list runs from the oldest to the newest: the last one taken is its end.
    std::u16string& last = photos ? m_lastPhoto : m_lastVideo;
    if (list.GetFileCount() > 0 && last.empty()) {
        last = Folder(kind) + list.GetFileNameByID(list.GetCount() - 1);
        qv::Log(photos ? "CQV_CameraDlg::m_lastPhotoPath: %s\r\n" : "CQV_CameraDlg::m_lastVideoPath: %s\r\n", last);
    }
    DWORD& next = photos ? m_nNextPhotoIndex : m_nNextVideoIndex;
    next = kCaptureNumberLimit;
    CalculateFileName(next, kCaptureNumberLimit, Names(kind));
}

CaptureNames CaptureStore::Names(Kind kind) const
{
    const CQV_FileManage& list = List(kind);
    // A file may have come into the folder since it was read, from the computer or another program.
    return {.pattern = kind == kPhotos ? kPhotoPattern : kVideoPattern,
            .fileCount = list.GetFileCount(),
            .taken = [&list, &folder = Folder(kind)](std::u16string_view name) {
                return list.Find(name) != CQV_FileManage::kNotFound
                       || CQV_FileManage::IsExist(folder + std::u16string(name));
            }};
}

bool CaptureStore::ExternalStorage() const
{
    if (StoragePosition() == STORAGE_CARD && !CQV_DeviceAPI::GetExtStorageState(kMemoryCard)) {
        qv::Log("CQV_CameraDlg::ExternalStorage: SD_CARD is not Exist!\r\n");
        return false;
    }
    return true;
}

std::optional<std::uint64_t> CaptureStore::FreeSpace(Kind kind) const
{
    std::uint64_t free = 0;
    if (!CQV_FileManage::GetDiskFreeSpace(Folder(kind), nullptr, &free))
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
