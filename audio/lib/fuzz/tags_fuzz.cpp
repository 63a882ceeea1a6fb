/*
 * Wraps each input as an in-memory song and runs three tag readers over it, ignoring what they
 * return.
 */
#include "audio/lib/song_tags.h"
#include "audio/lib/tags/tag_reader.h"
#include "audio/lib/tags/tag_stream.h"
#include "platform/text/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TagMemoryStream song({data, size});
    TagReader().Open(song);
    GetMp3FileID3Info(song, {}, CP_GBK);
    GetWmaFileID3Info(song, {});
    return 0;
}
