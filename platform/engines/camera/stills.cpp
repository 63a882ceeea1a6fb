/*
 * Shoots a picture for each path through one sensor, compresses it wholly in memory and hands the
 * finished bytes to the file system in one call. The first failure ends the run and becomes its
 * result.
 */
#include "platform/engines/camera/stills.h"

#include "platform/scope_exit.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"

#include <cstdio>
#include <cstdlib>

// The library's header needs <cstdio> before it.
#include <jpeglib.h>

namespace qv::camera {
namespace {

NTCAM_RESULT SaveJpeg(const PixelView& picture, std::u16string_view path)
{
    constexpr int kQuality = 90;
    jpeg_error_mgr errors{};
    jpeg_compress_struct jpeg{};
    BYTE* bytes = nullptr;
    unsigned long size = 0;
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    // The library allocates the output with malloc and leaves it to the caller. The release runs
    // after the return value is worked out, so the bytes outlive the write.
    const ScopeExit release([&] {
        jpeg_destroy_compress(&jpeg);
        std::free(bytes);
    });
    jpeg_mem_dest(&jpeg, &bytes, &size);
    jpeg.image_width = picture.width;
    jpeg.image_height = picture.height;
    jpeg.input_components = BytesPerPixel(picture.format);
    jpeg.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on the input color space and would overwrite the quality, so they belong
    // between the two.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, kQuality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    for (int y = 0; y < picture.height; ++y) {
        JSAMPROW row = picture.At(0, y);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    return ReplaceFile(path, std::span<const BYTE>(bytes, size)) ? NTCAM_RESULT_OK : FileFailure();
}

} // namespace

NTCAM_RESULT TakeStills(const Setup& setup, const DC_MODE_INFO& mode, std::span<const std::u16string> paths)
{
    Sensor sensor(setup, {mode.width, mode.height});
    if (!sensor.IsValid())
        return NTCAM_RESULT_NO_SENSOR;
    for (std::size_t taken = 0; taken < paths.size(); ++taken) {
        // With three paths, a failure at the third finds `taken` at 2 and deletes the first two.
        if (const NTCAM_RESULT failure = SaveJpeg(sensor.Shoot(), paths[taken])) {
            for (const std::u16string& path : paths.first(taken))
                DeleteFile(path);
            return failure;
        }
    }
    return NTCAM_RESULT_OK;
}

// To be called straight after the failed operation, before another call changes the last error.
NTCAM_RESULT FileFailure()
{
    return GetLastError() == ERROR_DISK_FULL ? NTCAM_RESULT_DISK_FULL : NTCAM_RESULT_FAILED;
}

} // namespace qv::camera
