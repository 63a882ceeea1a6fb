#include "platform/engines/sqlite/storage_vfs.h"

#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/host_path.h"
#include "platform/text/unicode.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace qv::platform {
namespace {

/// The flash's unit, in which a power cut keeps or loses what was written.
constexpr int kSectorSize = 512;

struct StorageFile {
    sqlite3_file base;
    /// Null for a file that SQLite opened without a name, which lives in `memory`.
    File* file;
    std::vector<BYTE>* memory;
    std::u16string* path;
    bool deleteOnClose;
    int level;
    /// The host file's own descriptor, opened at the first lock, on which this connection's locks are held.
    int lockDescriptor;
};

StorageFile& Of(sqlite3_file* file)
{
    return *reinterpret_cast<StorageFile*>(file);
}

/// SQLite's code for the storage layer's last error, where it is not the operation's own.
int ErrorCode(int operationError)
{
    switch (GetLastError()) {
    case ERROR_DISK_FULL:
        return SQLITE_FULL;
    case ERROR_WRITE_PROTECT:
    case ERROR_ACCESS_DENIED:
        return operationError == SQLITE_IOERR_WRITE ? SQLITE_READONLY : operationError;
    default:
        return operationError;
    }
}

// ---- Locks
//
// SQLite's five levels are kept as the host's locks on bytes of the database file, where SQLite itself keeps
// them on a POSIX host: so every connection, in this process or in any other that opens the file (a program
// and the desktop), sees each other's. The host's locks are held by an open description of the file, not by the
// process, so that two connections of one process exclude each other too, and a process that dies lets go of
// all of its own. The bytes lie beyond any page that SQLite uses.

constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

struct ByteRange {
    off_t first;
    off_t size;
};
constexpr ByteRange kPending{kPendingByte, 1};
constexpr ByteRange kReserved{kReservedByte, 1};
constexpr ByteRange kShared{kSharedFirst, kSharedSize};

/// SQLITE_OK, SQLITE_BUSY when another holds what conflicts, or the error.
int HostLock(int descriptor, ByteRange range, short type)
{
    struct flock lock = {.l_type = type, .l_whence = SEEK_SET, .l_start = range.first, .l_len = range.size};
    if (fcntl(descriptor, F_OFD_SETLK, &lock) == 0)
        return SQLITE_OK;
    return errno == EAGAIN || errno == EACCES ? SQLITE_BUSY : SQLITE_IOERR_LOCK;
}

/// The descriptor on which a named file's locks are held; -1 when the host cannot open the file.
int LockDescriptor(StorageFile& file)
{
    if (file.lockDescriptor >= 0)
        return file.lockDescriptor;
    const auto host = HostPath(*file.path);
    if (!host)
        return -1;
    // A file that the host lets this process only read can be locked for reading alone, which is all that its
    // readers ask for.
    file.lockDescriptor = open(host->c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (file.lockDescriptor < 0)
        file.lockDescriptor = open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    return file.lockDescriptor;
}

int Lock(sqlite3_file* handle, int level)
{
    StorageFile& file = Of(handle);
    if (file.level >= level || !file.path)
        return SQLITE_OK;
    const int descriptor = LockDescriptor(file);
    if (descriptor < 0)
        return SQLITE_IOERR_LOCK;
    if (level == SQLITE_LOCK_SHARED) {
        // A writer waiting for its readers to finish holds the pending byte, and keeps new readers out.
        if (const int pending = HostLock(descriptor, kPending, F_RDLCK); pending != SQLITE_OK)
            return pending;
        const int shared = HostLock(descriptor, kShared, F_RDLCK);
        HostLock(descriptor, kPending, F_UNLCK);
        if (shared != SQLITE_OK)
            return shared;
    } else if (level == SQLITE_LOCK_RESERVED) {
        if (const int reserved = HostLock(descriptor, kReserved, F_WRLCK); reserved != SQLITE_OK)
            return reserved;
    } else {
        if (file.level < SQLITE_LOCK_PENDING) {
            if (const int pending = HostLock(descriptor, kPending, F_WRLCK); pending != SQLITE_OK)
                return pending;
            file.level = SQLITE_LOCK_PENDING;
        }
        if (level == SQLITE_LOCK_PENDING)
            return SQLITE_OK;
        // Only once every reader has gone.
        if (const int exclusive = HostLock(descriptor, kShared, F_WRLCK); exclusive != SQLITE_OK)
            return exclusive;
    }
    file.level = level;
    return SQLITE_OK;
}

int Unlock(sqlite3_file* handle, int level)
{
    StorageFile& file = Of(handle);
    if (file.level <= level || !file.path || file.lockDescriptor < 0)
        return SQLITE_OK;
    const int descriptor = file.lockDescriptor;
    int result = SQLITE_OK;
    if (level == SQLITE_LOCK_SHARED) {
        if (file.level == SQLITE_LOCK_EXCLUSIVE && HostLock(descriptor, kShared, F_RDLCK) != SQLITE_OK)
            result = SQLITE_IOERR_RDLOCK;
        HostLock(descriptor, {kPendingByte, 2}, F_UNLCK);
    } else {
        HostLock(descriptor, {kPendingByte, 2 + kSharedSize}, F_UNLCK);
    }
    file.level = level;
    return result;
}

int CheckReservedLock(sqlite3_file* handle, int* reserved)
{
    StorageFile& file = Of(handle);
    *reserved = file.level >= SQLITE_LOCK_RESERVED;
    if (*reserved || !file.path)
        return SQLITE_OK;
    const int descriptor = LockDescriptor(file);
    if (descriptor < 0)
        return SQLITE_IOERR_CHECKRESERVEDLOCK;
    // Another connection's lock shows; this one's own never does.
    struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = kReservedByte, .l_len = 1};
    if (fcntl(descriptor, F_OFD_GETLK, &lock) != 0)
        return SQLITE_IOERR_CHECKRESERVEDLOCK;
    *reserved = lock.l_type != F_UNLCK;
    return SQLITE_OK;
}

// ---- The file's bytes

int Close(sqlite3_file* handle)
{
    StorageFile& file = Of(handle);
    Unlock(handle, SQLITE_LOCK_NONE);
    if (file.lockDescriptor >= 0)
        close(file.lockDescriptor);
    delete file.file;
    delete file.memory;
    int result = SQLITE_OK;
    if (file.deleteOnClose && file.path && !DeleteFile(*file.path))
        result = SQLITE_IOERR_DELETE;
    delete file.path;
    return result;
}

int Read(sqlite3_file* handle, void* buffer, int amount, sqlite3_int64 offset)
{
    StorageFile& file = Of(handle);
    const std::span bytes(static_cast<BYTE*>(buffer), static_cast<std::size_t>(amount));
    std::size_t count = 0;
    if (file.memory) {
        const auto size = static_cast<sqlite3_int64>(file.memory->size());
        count = offset < size ? static_cast<std::size_t>(std::min<sqlite3_int64>(amount, size - offset)) : 0;
        std::copy_n(file.memory->begin() + (offset < size ? offset : 0), count, bytes.begin());
    } else {
        SetLastError(ERROR_SUCCESS);
        count = file.file->ReadAt(static_cast<std::uint64_t>(offset), bytes);
        if (count < bytes.size() && GetLastError() != ERROR_SUCCESS)
            return SQLITE_IOERR_READ;
    }
    if (count == bytes.size())
        return SQLITE_OK;
    // SQLite counts on the rest being zero.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(count), bytes.end(), 0);
    return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file* handle, const void* buffer, int amount, sqlite3_int64 offset)
{
    StorageFile& file = Of(handle);
    const std::span bytes(static_cast<const BYTE*>(buffer), static_cast<std::size_t>(amount));
    if (file.memory) {
        const auto end = static_cast<std::size_t>(offset) + bytes.size();
        if (file.memory->size() < end)
            file.memory->resize(end);
        std::ranges::copy(bytes, file.memory->begin() + offset);
        return SQLITE_OK;
    }
    if (!file.file->Seek(static_cast<std::uint64_t>(offset)) || !file.file->Write(bytes))
        return ErrorCode(SQLITE_IOERR_WRITE);
    return SQLITE_OK;
}

int Truncate(sqlite3_file* handle, sqlite3_int64 size)
{
    StorageFile& file = Of(handle);
    if (file.memory) {
        file.memory->resize(static_cast<std::size_t>(size));
        return SQLITE_OK;
    }
    return file.file->Resize(static_cast<std::uint64_t>(size)) ? SQLITE_OK : ErrorCode(SQLITE_IOERR_TRUNCATE);
}

int Sync(sqlite3_file* handle, int)
{
    StorageFile& file = Of(handle);
    return file.memory || file.file->Flush() ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}

int FileSize(sqlite3_file* handle, sqlite3_int64* size)
{
    StorageFile& file = Of(handle);
    if (file.memory) {
        *size = static_cast<sqlite3_int64>(file.memory->size());
        return SQLITE_OK;
    }
    SetLastError(ERROR_SUCCESS);
    *size = static_cast<sqlite3_int64>(file.file->Size());
    return *size == 0 && GetLastError() != ERROR_SUCCESS ? SQLITE_IOERR_FSTAT : SQLITE_OK;
}

int FileControl(sqlite3_file*, int, void*)
{
    return SQLITE_NOTFOUND;
}

int SectorSize(sqlite3_file*)
{
    return kSectorSize;
}

/// The flash promises nothing: a cut may keep, lose or tear whatever was not flushed.
int DeviceCharacteristics(sqlite3_file*)
{
    return 0;
}

constexpr sqlite3_io_methods kMethods = {
    .iVersion = 1,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
};

// ---- The volume

/// The host's own VFS, for what has nothing to do with files: randomness, sleeping and the time.
sqlite3_vfs* g_host = nullptr;

int Open(sqlite3_vfs*, const char* name, sqlite3_file* handle, int flags, int* outFlags)
{
    StorageFile& file = Of(handle);
    file = {.lockDescriptor = -1};
    if (!name) {
        file.memory = new (std::nothrow) std::vector<BYTE>;
        if (!file.memory)
            return SQLITE_NOMEM;
    } else {
        const std::u16string path = FromUtf8(name);
        const bool writes = flags & SQLITE_OPEN_READWRITE;
        auto opened = std::make_unique<File>();
        if (!writes || !opened->Open(path, File::Mode::Update)) {
            const DWORD refused = GetLastError();
            if (writes && (flags & SQLITE_OPEN_CREATE) && refused == ERROR_FILE_NOT_FOUND)
                opened->Open(path, File::Mode::CreateNew);
            else if (!writes || refused == ERROR_ACCESS_DENIED || refused == ERROR_WRITE_PROTECT) {
                // A file that cannot be written is read.
                if (opened->Open(path, File::Mode::Read))
                    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
            }
        }
        if (!opened->IsOpen())
            return SQLITE_CANTOPEN;
        file.file = opened.release();
        file.path = new std::u16string(path);
        file.deleteOnClose = flags & SQLITE_OPEN_DELETEONCLOSE;
    }
    if (outFlags)
        *outFlags = flags;
    file.base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int)
{
    if (DeleteFile(FromUtf8(name)))
        return SQLITE_OK;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? SQLITE_IOERR_DELETE_NOENT
                                                                          : SQLITE_IOERR_DELETE;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result)
{
    const auto info = GetFileInfo(FromUtf8(name));
    switch (flags) {
    case SQLITE_ACCESS_EXISTS:
        // An empty journal is as good as none.
        *result = info && (info->IsFolder() || info->size > 0);
        break;
    case SQLITE_ACCESS_READWRITE:
        *result = info && !(info->attributes & FILE_ATTRIBUTE_READONLY);
        break;
    default:
        *result = info.has_value();
    }
    return SQLITE_OK;
}

/// Device paths begin with their volume already.
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    const std::size_t length = std::strlen(name);
    if (length >= static_cast<std::size_t>(size))
        return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

void* DlOpen(sqlite3_vfs*, const char*)
{
    return nullptr;
}

void DlError(sqlite3_vfs*, int size, char* message)
{
    sqlite3_snprintf(size, message, "extensions are not loaded");
}

void (*DlSym(sqlite3_vfs*, void*, const char*))()
{
    return nullptr;
}

void DlClose(sqlite3_vfs*, void*) {}

int Randomness(sqlite3_vfs*, int size, char* out)
{
    return g_host->xRandomness(g_host, size, out);
}

int Sleep(sqlite3_vfs*, int microseconds)
{
    return g_host->xSleep(g_host, microseconds);
}

int CurrentTime(sqlite3_vfs*, double* now)
{
    return g_host->xCurrentTime(g_host, now);
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return g_host->iVersion >= 2 && g_host->xCurrentTimeInt64 ? g_host->xCurrentTimeInt64(g_host, now) : SQLITE_ERROR;
}

int LastError(sqlite3_vfs*, int, char*)
{
    return static_cast<int>(GetLastError());
}

sqlite3_vfs g_vfs = {
    .iVersion = 2,
    .szOsFile = sizeof(StorageFile),
    .mxPathname = MAX_PATH * 3,
    .zName = kStorageVfs,
    .xOpen = Open,
    .xDelete = Delete,
    .xAccess = Access,
    .xFullPathname = FullPathname,
    .xDlOpen = DlOpen,
    .xDlError = DlError,
    .xDlSym = DlSym,
    .xDlClose = DlClose,
    .xRandomness = Randomness,
    .xSleep = Sleep,
    .xCurrentTime = CurrentTime,
    .xGetLastError = LastError,
    .xCurrentTimeInt64 = CurrentTimeInt64,
};

} // namespace

void RegisterStorageVfs()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        g_host = sqlite3_vfs_find(nullptr);
        sqlite3_vfs_register(&g_vfs, /*makeDflt=*/1);
    });
}

} // namespace qv::platform
