// Showing a large photograph must take little longer than only decoding it at a reduced size.
#include "host/bench/compare.h"
#include "platform/engines/jpeg/ntimg.h"
#include "platform/graphics/scoped.h"
#include "platform/kernel/module.h"
#include "platform/storage/host_path.h"

#include <cstdlib>

namespace {

constexpr std::u16string_view kPhoto = u"\\NandFlash\\Photo.jpg";

/// Gives its path on the host. The grain makes it as large as a real photograph.
const std::string& MakePhoto()
{
    static const std::string photo = [] {
        const std::string path = qv::platform::HostPath(kPhoto).value();
        const std::string command = "ffmpeg -v error -nostdin -y -f lavfi -i testsrc2=s=4000x3000,noise=alls=10 "
                                    "-frames:v 1 -q:v 4 '"
                                    + path + "'";
        return std::system(command.c_str()) == 0 ? path : "";
    }();
    return photo;
}

void Show(benchmark::State& state)
{
    const auto show = GetProcAddress<decltype(NTIMG_ShowJpeg)>(LoadLibrary(u"NTIMG.dll"), "NTIMG_ShowJpeg");
    MakePhoto();
    for ([[maybe_unused]] auto _ : state) {
        if (!show || !qv::OwnedBitmap(show(kPhoto, 640, 480)))
            return state.SkipWithError("the photograph is not shown");
    }
}

void DecodeReduced(benchmark::State& state)
{
    const std::string command = "exec djpeg -scale 1/4 -outfile /dev/null '" + MakePhoto() + "'";
    for ([[maybe_unused]] auto _ : state) {
        if (std::system(command.c_str()) != 0)
            return state.SkipWithError("djpeg failed");
    }
}

const qv::Comparison kPhotograph("12-megapixel JPEG to screen size / djpeg -scale", 1.2, Show, DecodeReduced);

} // namespace
