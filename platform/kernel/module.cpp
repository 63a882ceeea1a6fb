/*
 * Loads two kinds of module behind one handle type: engines, which are host libraries opened with
 * dlopen, and resource libraries, which are read into memory and indexed by number. LoadLibrary
 * picks the kind from the look of the name, and GetProcAddress and FindResource each ask the
 * handle for their own kind. A table shared by the device lists names that are to look missing; it
 * is consulted when an engine is loaded and again at each lookup of an entry point.
 */
#include "platform/kernel/module.h"

#include "platform/binary.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/region.h"
#include "platform/kernel/shared_memory.h"
#include "platform/storage/host_path.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace qv::platform {
namespace {

struct MissingNames {
    SharedMutex mutex;
    // Engines and entry points share these 16 places. SetMissingFromImage panics when it finds no
    // place for another name.
    std::array<FixedString<64, char>, 16> names;
};

MissingNames& TheMissingNames()
{
    static auto& missing = Shared<MissingNames>("kernel.missing", SharedLifetime::Device);
    return missing;
}

bool IsMissing(std::string_view name)
{
    MissingNames& missing = TheMissingNames();
    const std::lock_guard lock(missing.mutex);
    return std::ranges::any_of(missing.names, [name](const auto& each) { return each == name; });
}

/// Its code stays mapped after it is freed, because its threads may still be winding down.
struct Engine : HandleObject {
    // What dlopen returned. It is not given to dlclose here, so function pointers from
    // GetProcAddress outlive the handle.
    void* library = nullptr;
};

/// "QVRS", a count, that many {id, offset, size}, then the resources.
struct ResourceLibrary : HandleObject {
    // The spans in resources point into these bytes, so they must not change once ReadIndex has
    // run.
    Bytes file;
    std::map<UINT, ByteSpan> resources;

    // One reader walks the index while the other jumps to the contents. With a count of 2 the
    // index takes 4 + 4 + 2 × 12 = 32 bytes. If an id occurs twice, the later entry wins.
    bool ReadIndex()
    {
        ByteReader index(file);
        if (!index.Accept("QVRS"))
            return false;
        ByteReader contents(file);
        // The test of Ok ends the loop at the first entry that lies beyond the file, so a damaged
        // count of four billion does not keep it running.
        for (DWORD left = index.U32(); left > 0 && index.Ok(); --left) {
            const UINT id = index.U32();
            contents.Seek(index.U32());
            resources[id] = contents.Take(index.U32());
        }
        return index.Ok() && contents.Ok();
    }
};

HANDLE LoadEngine(const std::string& name)
{
    const std::string path = ImageFolder() + '/' + name;
    std::error_code ignored;
    // A hidden engine and an absent one give the same error. A file that is there but that dlopen
    // refuses gives ERROR_BAD_EXE_FORMAT instead.
    if (IsMissing(name) || !std::filesystem::is_regular_file(path, ignored))
        return Fail<HANDLE>(ERROR_MOD_NOT_FOUND);
    auto engine = std::make_shared<Engine>();
    // Functions are bound at their first call, and the engine's symbols stay out of reach of
    // libraries loaded later, so two engines may export the same names.
    engine->library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!engine->library) {
        OutputDebugString(Format("LoadLibrary: %s\r\n", dlerror()));
        return Fail<HANDLE>(ERROR_BAD_EXE_FORMAT);
    }
    return MakeHandle(std::move(engine));
}

/// Reads the whole file, so that a skin can be replaced while a program uses it.
HANDLE LoadResourceLibrary(std::u16string_view path)
{
    const std::string hostPath = HostPath(path).value_or("");
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(hostPath, error);
    if (error)
        return Fail<HANDLE>(ERROR_MOD_NOT_FOUND);

    auto library = std::make_shared<ResourceLibrary>();
    library->file.resize(size);
    std::ifstream file(hostPath, std::ios::binary);
    // A file that has shrunk since its size was taken makes the read fail, and counts as damaged.
    // The index is read second because it refers to the bytes just loaded.
    if (!file.read(reinterpret_cast<char*>(library->file.data()), static_cast<std::streamsize>(size))
        || !library->ReadIndex())
        return Fail<HANDLE>(ERROR_BAD_EXE_FORMAT);
    return MakeHandle(std::move(library));
}

/// A module is a handle under another type.
HANDLE AsHandle(HMODULE module)
{
    return reinterpret_cast<HANDLE>(module);
}

} // namespace

void SetMissingFromImage(std::string_view name, bool missing)
{
    MissingNames& table = TheMissingNames();
    const std::lock_guard lock(table.mutex);
    if (IsMissing(name) == missing)
        return;
    const std::string_view before = missing ? "" : name;
    const auto entry = std::ranges::find_if(table.names, [before](const auto& each) { return each == before; });
    if (entry == table.names.end())
        Panic("too many names are missing from the image");
    *entry = missing ? name : "";
}

} // namespace qv::platform

using namespace qv::platform;

HMODULE LoadLibrary(std::u16string_view nameOrPath)
{
    // One separator of either kind makes it a path. A name that reaches LoadEngine therefore has
    // none, and is looked up directly in the image folder.
    const bool isPath = nameOrPath.find_first_of(u"\\/") != std::u16string_view::npos;
    return reinterpret_cast<HMODULE>(isPath ? LoadResourceLibrary(nameOrPath) : LoadEngine(qv::ToUtf8(nameOrPath)));
}

bool FreeLibrary(HMODULE module)
{
    return CloseHandle(AsHandle(module));
}

void* GetProcAddress(HMODULE module, std::string_view name)
{
    const auto engine = FromHandle<Engine>(AsHandle(module));
    if (!engine)
        return nullptr;
    // dlsym needs a terminating null, which a string_view need not have, hence the copy. A name on
    // the missing list fails like one that the engine does not export.
    void* const entry = IsMissing(name) ? nullptr : dlsym(engine->library, std::string(name).c_str());
    return entry ? entry : Fail<void*>(ERROR_PROC_NOT_FOUND);
}

std::span<const BYTE> FindResource(HMODULE module, UINT id)
{
    const auto library = FromHandle<ResourceLibrary>(AsHandle(module));
    if (!library)
        return {};
    const auto found = library->resources.find(id);
    // Gives a view into the loaded file, not a copy. An absent id and a resource of length 0 look
    // the same to the caller.
    return found != library->resources.end() ? found->second : qv::ByteSpan{};
}
