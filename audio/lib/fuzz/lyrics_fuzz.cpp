/*
 * Feeds each input to the parser of a fresh lyrics object.
 */
#include "audio/lib/lyric.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CQV_Lyric().Parse({data, size});
    return 0;
}
