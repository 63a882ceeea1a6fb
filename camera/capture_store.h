// Where the camera puts its files, and what it knows of them: the photos' and the videos' folders on the
// chosen storage, the lists of both, the next free numbers and the last file taken of each kind.
#pragma once

#include "apppub/pub/files/file_manage.h"
#include "camera/camera_setting.h"
#include "camera/capture_names.h"

#include <cstdint>
#include <optional>

class CaptureStore {
public:
    enum Kind { kPhotos = 1, kVideos = 2 };

    CaptureStore();

    /// Chooses both folders on the storage of CAMERA_STORAGE_POS, makes them where it can, and reads both
    /// lists. Photos and videos each keep to their own folder, whatever the mode.
    void InitCaptureDir();
    void ScanCaptureFiles(Kind kind);

    /// False when the storage is the memory card and no card is in.
    bool ExternalStorage() const;
    /// Of the volume of the kind's folder; none when it cannot be read.
    std::optional<std::uint64_t> FreeSpace(Kind kind) const;

    const std::u16string& Folder(Kind kind) const { return kind == kPhotos ? m_photoDir : m_videoDir; }
    std::u16string PhotoPath(DWORD number) const { return m_photoDir + Names(kPhotos).Name(number); }
    std::u16string VideoPath(DWORD number) const { return m_videoDir + Names(kVideos).Name(number); }

    /// Takes a new file into its list, and makes it the last of its kind.
    void AddPhoto(DWORD number);
    void AddVideo(DWORD number);
    /// The next free numbers, found again after the list or the folder has changed. A number is free when
    /// neither the list nor the disk holds its name.
    void FindNextPhoto() { CalculateFileName(m_nNextPhotoIndex, kCaptureNumberLimit, Names(kPhotos)); }
    void FindNextVideo() { CalculateFileName(m_nNextVideoIndex, kCaptureNumberLimit, Names(kVideos)); }
    /// The first of `count` free photo numbers in a row, or the limit.
    DWORD ReservePhotoRun(DWORD count);
    /// Deletes the first listed file of the kind from disk and list, to make room.
    bool DeleteOldest(Kind kind);

    DWORD NextPhoto() const { return m_nNextPhotoIndex; }
    DWORD NextVideo() const { return m_nNextVideoIndex; }
    int PhotoCount() const { return m_photos.GetFileCount(); }
    int VideoCount() const { return m_videos.GetFileCount(); }

    const std::u16string& LastPhoto() const { return m_lastPhoto; }
    const std::u16string& LastVideo() const { return m_lastVideo; }
    /// After a reviewer that may have deleted it.
    void ForgetMissingLastPhoto();

private:
    CaptureNames Names(Kind kind) const;
    CQV_FileManage& List(Kind kind) { return kind == kPhotos ? m_photos : m_videos; }
    const CQV_FileManage& List(Kind kind) const { return kind == kPhotos ? m_photos : m_videos; }
    void Add(Kind kind, std::u16string path);

    std::u16string m_photoDir;
    std::u16string m_videoDir;
    CQV_FileManage m_photos;
    CQV_FileManage m_videos;
    DWORD m_nNextPhotoIndex = kCaptureNumberLimit;
    DWORD m_nNextVideoIndex = kCaptureNumberLimit;
    std::u16string m_lastPhoto;
    std::u16string m_lastVideo;
};
