#include "apppub/pub/files/file_manage.h"

#include "apppub/pub/library.h"
#include "host/bench/compare.h"
#include "host/simulator/fixture/device.h"
#include "platform/text/format.h"

namespace {

struct Running {
    qv::LocalDevice device{qv::LocalDevice::Volumes::Image};
    qv::AppPubLibrary library;
};

qv::LocalDevice& Device()
{
    static Running running;
    return running.device;
}

auto LoadFolder(int files)
{
    return [files](benchmark::State& state) {
        if (const std::string dir = qv::Format("NandFlash/%d/", files); !Device().Exists(dir)) {
            for (int i = 0; i < files; ++i)
                Device().Put(qv::Format("%s%08x book.txt", dir, i * 2654435761u));
        }
        for ([[maybe_unused]] auto _ : state) {
            CQV_FileManage list;
            list.Load(qv::Format(u"\\NandFlash\\%d\\*.*", files), FILE_TYPE_TEXT, FILE_SORT_BY_NAME);
        }
    };
}

void MeasureCopy(benchmark::State& state, const std::function<bool()>& copy)
{
    if (!Device().Exists("NandFlash/film"))
        Device().Put("NandFlash/film", std::string(100 << 20, 'x'));
    for ([[maybe_unused]] auto _ : state) {
        if (!copy())
            state.SkipWithError("the copy failed");
        state.PauseTiming();
        Device().Remove("NandFlash/copy");
        state.ResumeTiming();
    }
}

void CopyPath(benchmark::State& state)
{
    MeasureCopy(state,
                [] { return CQV_FileManage::CopyPath(u"\\NandFlash\\film", u"\\NandFlash\\copy") == FILMNG_NO_ERROR; });
}

void Cp(benchmark::State& state)
{
    MeasureCopy(state, [] {
        return std::system(qv::Format("cd '%s' && cp film copy", Device().HostPath("NandFlash")).c_str()) == 0;
    });
}

const qv::Comparison kLoad("list a folder of 10,000 files / of 1,000", 12, LoadFolder(10'000), LoadFolder(1'000),
                           qv::Comparison::Clock::Processor);
const qv::Comparison kCopy("copy a 100 MB file / cp", 1.5, CopyPath, Cp);

} // namespace
