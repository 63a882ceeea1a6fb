// The input is tried as a bare DEFLATE stream, read from a file and from memory, and as an archive, its entries
// read one by one and through a window.
#include "ebook/lib/zip/archive.h"
#include "ebook/lib/zip/inflate.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const BYTE* data, std::size_t size)
{
    constexpr std::u16string_view kPath = u"\\NandFlash\\fuzz.zip";
    qv::File file(kPath, qv::File::Mode::Create);
    file.Write({data, size});

    // Read in chunks or whole, a stream decodes alike.
    qv::Bytes fromFile(size * 4);
    qv::Bytes fromMemory(size * 4);
    file.Seek(0);
    const int result = inflatezip(file, size, fromFile);
    if (result != inflatezip(qv::ByteSpan(data, size), fromMemory) || (result == 0 && fromFile != fromMemory))
        std::abort();

    if (const auto archive = qv::zip::Archive::Openzip(kPath)) {
        qv::zip::ReadAhead ahead;
        for (const qv::zip::ArchiveEntry& entry : archive->Entries()) {
            archive->readuncompresszip(file, entry);
            archive->readuncompresszip(file, entry, ahead);
        }
    }
    return 0;
}
