// Any bytes as a package and as a firmware image. A package is checked, then unpacked whatever the check
// said, and whatever its records say, nothing is written outside the target folder.
#include "package/firmware_image.h"
#include "package/unpacker.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"

#include <cstdlib>

namespace {

using namespace qv::package;

constexpr std::u16string_view kPackage = u"\\NandFlash\\fuzz.pkg";
const std::u16string kTarget = u"\\NandFlash\\Target\\";

// Aborts in every build, so that the fuzzer takes the input for a crash.
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Empties the folder but leaves the folder itself. `folder` must end in a backslash, since names
// are appended to it directly.
void Clear(const std::u16string& folder)
{
    for (const qv::FileInfo& entry : qv::FindFiles(folder + u"*.*")) {
        const std::u16string path = folder + entry.name;
        if (entry.IsFolder()) {
            Clear(path + u"\\");
            Require(RemoveDirectory(path));
        } else {
            // A read-only file can't be deleted until its attributes are reset.
            Require(SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL) && DeleteFile(path));
        }
    }
}

std::vector<std::u16string> Names(std::u16string_view folder)
{
    std::vector<std::u16string> names;
    for (const qv::FileInfo& entry : qv::FindFiles(std::u16string(folder) + u"*.*"))
        names.push_back(entry.name);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The header is thrown away: parsing only has to survive any length, even one below 512 bytes.
    FirmwareHeader::Parse({data, size});

    Require(qv::ReplaceFile(kPackage, std::span(data, size)));
    const Unpacker package(kPackage, kDefaultCodePage, {});
    package.Check();
    package.Decode(kTarget);

    for (const std::u16string_view volume : {u"\\HideNand\\", u"\\Storage Card\\", u"\\USB Disk\\", u"\\Windows\\"})
        Require(Names(volume).empty());
    // Beside the target its volume may hold the package alone; a file written through a path such
    // as "..\x" would show up here.
    for (const std::u16string& name : Names(u"\\NandFlash\\"))
        Require(name == u"fuzz.pkg" || name == u"Target");
    // Files left behind would make the next input's outcome depend on this one.
    Clear(kTarget);
    return 0;
}
