#include "audio/lib/library_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // What has been loaded can be saved and loaded again.
    if (const auto catalogue = DeserializeTags({data, size}); catalogue && !DeserializeTags(SerializeTags(*catalogue)))
        std::abort();
    return 0;
}
