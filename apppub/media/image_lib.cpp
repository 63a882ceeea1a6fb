#include "apppub/media/image_lib.h"

#include "apppub/pub/pub.h"
#include "core/util/log.h"

#include <mutex>

namespace {

/// The picture browser decodes on workers.
std::recursive_mutex s_loading;
HMODULE s_hNTIMG = nullptr;

void BindAll(HMODULE module)
{
    g_pNTIMG_GETJPEGINFO.Bind(module);
    g_pNTIMG_SHOWJPEGBYYUV.Bind(module);
    g_pNTIMG_SHOWJPEG.Bind(module);
}

} // namespace

bool ImageLib_Load()
{
    const std::lock_guard lock(s_loading);
    ImageLib_UnLoad();
    qv::Log("Before LoadLibrary NTIMG.dll\r\n");
    s_hNTIMG = LoadLibrary(u"NTIMG.dll");
    if (!qv::Succeeded(s_hNTIMG != nullptr, APP_ID_PUBLIC, "---ASSERT---LoadLibrary NTIMG.dll failed!\r\n"))
        return false;
    BindAll(s_hNTIMG);
    if (!g_pNTIMG_GETJPEGINFO || !g_pNTIMG_SHOWJPEGBYYUV || !g_pNTIMG_SHOWJPEG) {
        CQV_Pub::PrintToLogFile(APP_ID_PUBLIC, "---ASSERT---GetProcAddress from NTIMG.dll failed: 0x%x, 0x%x, 0x%x\r\n",
                                g_pNTIMG_GETJPEGINFO.Address(), g_pNTIMG_SHOWJPEGBYYUV.Address(),
                                g_pNTIMG_SHOWJPEG.Address());
        ImageLib_UnLoad();
        return false;
    }
    qv::Log("LoadLibrary NTIMG.dll succeed: 0x%x\r\n", s_hNTIMG);
    return true;
}

void ImageLib_UnLoad()
{
    const std::lock_guard lock(s_loading);
    if (!s_hNTIMG)
        return;
    qv::Log("Before free NTIMG.dll: 0x%x\r\n", s_hNTIMG);
    BindAll(nullptr);
    FreeLibrary(s_hNTIMG);
    qv::Log("After free NTIMG.dll: 0x%x\r\n", s_hNTIMG);
    s_hNTIMG = nullptr;
}

bool ImageLib_IsLoaded()
{
    const std::lock_guard lock(s_loading);
    return s_hNTIMG != nullptr;
}
