// The binding to the JPEG engine.
#pragma once

#include "apppub/media/entry_point.h"
#include "platform/engines/jpeg/ntimg.h"

/// An engine that is loaded is freed and loaded again.
bool ImageLib_Load();
void ImageLib_UnLoad();
bool ImageLib_IsLoaded();

inline qv::EntryPoint<decltype(NTIMG_GetJpegInfo), NTIMG_RESULT_FAILED> g_pNTIMG_GETJPEGINFO{"NTIMG_GetJpegInfo"};
inline qv::EntryPoint<decltype(NTIMG_ShowJpegByYUV), NTIMG_RESULT_FAILED> g_pNTIMG_SHOWJPEGBYYUV{"NTIMG_ShowJpegByYUV"};
inline qv::EntryPoint<decltype(NTIMG_ShowJpeg)> g_pNTIMG_SHOWJPEG{"NTIMG_ShowJpeg"};
