/*
 * Answers three requests about a media file: describe it, draw a thumbnail, or play it. Each
 * begins with Examine, whose contents name the streams that the later steps open. Playing hands
 * those contents to a FilePlayback, which the caller owns once it has started.
 */
#include "platform/engines/playback/core/file_playback.h"

#include <algorithm>

using namespace qv::ffmpeg;
using namespace qv::playback;

NTDV_RESULT NTDVCore_Describe(std::u16string_view path, NTDV_FILEINFO& info)
{
    Contents contents;
    return Examine(path, contents, info);
}

HBITMAP NTDVCore_Thumbnail(std::u16string_view path, SIZE size)
{
    // Films tend to open on black.
    constexpr Microseconds kLatest = 10 * kSecond;
    constexpr int kPartOfFilm = 10;
    Contents contents;
    NTDV_FILEINFO info;
    if (Examine(path, contents, info) != NTDV_RESULT_OK || !contents.videoStream)
        return nullptr;
    qv::OwnedBitmap bitmap(CreateBitmap(size.cx, size.cy));
    StreamReader reader(contents.source, *contents.videoStream);
    // The duration is in milliseconds: a film of 50 seconds gives its picture at 5, one of two
    // hours at 10 rather than 720.
    const TimedFrame picture = reader.Seek(std::min(info.duration * kMillisecond / kPartOfFilm, kLatest));
    PictureScaler scaler;
    const qv::PixelView pixels = bitmap && picture ? scaler.Scale(*picture.frame, size) : qv::PixelView{};
    if (pixels.IsEmpty())
        return nullptr;
    CopyPixels(GetBitmapPixels(bitmap), pixels, qv::Dither::Yes);
    return bitmap.Release();
}

NTDV_RESULT NTDVCore_Play(std::u16string_view path, NTDV_FILEINFO& info, const Settings& settings,
                          const Notifier& notify, std::unique_ptr<Playback>& playback)
{
    Contents contents;
    if (const NTDV_RESULT result = Examine(path, contents, info); result != NTDV_RESULT_OK)
        return result;
    if (contents.audioStreams.empty() && !info.showVideo)
        return NTDV_RESULT_UNSUPPORTED;
    auto file = std::make_unique<FilePlayback>(std::move(contents), info, settings, notify);
    if (!file->Start())
        return NTDV_RESULT_NO_RESOURCE;
    // Set after Start has succeeded, so a failure leaves the caller's pointer as it was.
    playback = std::move(file);
    return NTDV_RESULT_OK;
}
