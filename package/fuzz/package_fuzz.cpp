#include "package/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qv::package;
    Check(Source::InMemory({data, size}), kDefaultCodePage);
    return 0;
}
