#include "apppub/media/jpeg_api.h"

#include "apppub/media/image_lib.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/text/case.h"

#include <algorithm>
#include <mutex>

namespace {

bool LoadEngineFor(std::string_view caller)
{
    // Loading it a second time would unbind it under the thread that came first.
    static std::mutex loading;
    const std::lock_guard lock(loading);
    if (ImageLib_IsLoaded() || ImageLib_Load())
        return true;
    qv::Log("CQV_JpegAPI::%s: s_hNTIMG is NULL!\r\n", caller);
    return false;
}

HBITMAP Decode(std::u16string_view path, ImageInfo* info, UINT width, UINT height)
{
    constexpr UINT kBlock = 8;
    const auto raised = [](UINT side) { return (side + kBlock - 1) / kBlock * kBlock; };
    const HBITMAP bitmap = g_pNTIMG_SHOWJPEG(path, raised(width), raised(height));
    if (bitmap && info) {
        const SIZE size = GetBitmapPixels(bitmap).Size();
        *info = {.Width = static_cast<UINT>(size.cx), .Height = static_cast<UINT>(size.cy)};
    }
    return bitmap;
}

double ScaleToFit(const NTIMG_JPEGINFO& jpeg, double boxWidth, double boxHeight, bool noEnlarge)
{
    if (jpeg.width > boxWidth || jpeg.height > boxHeight)
        return 1 / std::max(jpeg.width / boxWidth, jpeg.height / boxHeight);
    return noEnlarge ? 1 : std::min(boxWidth / jpeg.width, boxHeight / jpeg.height);
}

} // namespace

bool CQV_JpegAPI::IsJpegFile(std::u16string_view path, std::u16string_view extension)
{
    const std::u16string type = path.empty() ? std::u16string(extension) : CQV_FileName::GetExtFileNameFromPath(path);
    return qv::EqualsNoCase(type, u"jpg") || qv::EqualsNoCase(type, u"jpeg");
}

bool CQV_JpegAPI::LoadEngine()
{
    return LoadEngineFor("LoadEngine");
}

bool CQV_JpegAPI::GetJpegInfo(std::u16string_view path, ImageInfo& info)
{
    NTIMG_JPEGINFO jpeg;
    if (path.empty() || !LoadEngineFor("GetJpegInfo") || g_pNTIMG_GETJPEGINFO(path, jpeg) != NTIMG_RESULT_OK)
        return false;
    info.Width = jpeg.width;
    info.Height = jpeg.height;
    return true;
}

HBITMAP CQV_JpegAPI::LoadHBMPFromFile(std::u16string_view path, ImageInfo* info, UINT width, UINT height)
{
    return IsJpegFile(path) && LoadEngineFor("LoadHBMPFromFile") ? Decode(path, info, width, height) : nullptr;
}

HBITMAP CQV_JpegAPI::LoadHBMPFromFileWithScale(std::u16string_view path, ImageInfo* info, UINT boxWidth, UINT boxHeight,
                                               bool noEnlarge)
{
    if (!IsJpegFile(path) || !LoadEngineFor("LoadHBMPFromFileWithScale"))
        return nullptr;
    NTIMG_JPEGINFO jpeg;
    if (!qv::Succeeded(g_pNTIMG_GETJPEGINFO(path, jpeg) == NTIMG_RESULT_OK,
                       "CQV_JpegAPI::LoadHBMPFromFileWithScale: NTIMG_GETJPEGINFO failed!\r\n"))
        return nullptr;
    const double scale = ScaleToFit(jpeg, boxWidth, boxHeight, noEnlarge);
    // The short side of a very thin picture must not vanish.
    const auto scaled = [=](DWORD side) { return scale > 0 ? std::max(static_cast<UINT>(side * scale), 1u) : 0; };
    const HBITMAP bitmap = Decode(path, info, scaled(jpeg.width), scaled(jpeg.height));
    if (bitmap && info) {
        info->TileWidth = jpeg.width;
        info->TileHeight = jpeg.height;
    }
    return bitmap;
}
