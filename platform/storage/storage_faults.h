// Storage that fails, for tests: the Nth operation of a kind, or every one from it on, fails as the
// storage layer fails it by itself (a read or write error, a full volume, a write that stores only a
// part, a volume that is gone). It is off until a test or the simulator sets a fault, and then holds for
// every process of the device until it is taken away or the device reboots. Setting one starts the count
// anew, so a test can run a save once to count its operations and then fail each of them in turn.
//
//     qvsim set storage-fault "write 3 no-space in QV_Main.exe under \NandFlash\Notebook"
//     qvsim get storage-operations
#pragma once

#include "platform/types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

/// What the storage layer counts. An open is also the making of a file or of a draft to replace one;
/// a rename is also a replacement taking the file's name and a move; a delete is also a folder's.
enum class StorageOperation : BYTE { Open, Read, Write, Flush, Rename, Delete, FreeSpace, Search };
inline constexpr std::size_t kStorageOperationCount = 8;

enum class StorageFailure : BYTE {
    /// The error that this kind of operation gives by itself: a read error for opening, reading and
    /// searching, a write error for the rest.
    Natural,
    ReadError,
    WriteError,
    /// ERROR_DISK_FULL. A write stores nothing of what it was given.
    NoSpace,
    /// A write stores the first half of what it was given, then fails with ERROR_DISK_FULL; other
    /// operations fail as with NoSpace.
    ShortWrite,
    /// ERROR_NOT_READY, as from a volume that has been pulled.
    NoVolume,
    /// Nothing fails: the nth operation is made, and the process stops at its next one that the filters
    /// match, of any kind, until the fault is taken away. A test cuts the power there, just after the nth.
    Hold,
};

struct StorageFault {
    StorageOperation operation = StorageOperation::Write;
    /// Counted from 1 among the operations of its kind that match the filters; 0 only counts.
    std::uint32_t nth = 0;
    /// The nth and every one after it, not the nth alone.
    bool everyAfter = false;
    StorageFailure failure = StorageFailure::Natural;
    /// Only this program's operations ("QV_Main.exe"); empty for every program's.
    std::u16string program;
    /// Only operations on paths that hold this, in any letter case; empty for every path.
    std::u16string path;
};

/// Sets the fault for the whole device, and starts every count at 0.
void SetStorageFault(const StorageFault& fault);
/// Neither fails nor counts any more.
void ClearStorageFault();
std::optional<StorageFault> GetStorageFault();

/// How many operations of each kind, matching the fault's filters, the device has made since the fault
/// was set; and how many of them failed (or, for a hold, were held).
struct StorageCounts {
    std::array<std::uint32_t, kStorageOperationCount> made{};
    std::uint32_t failed = 0;
};
StorageCounts GetStorageCounts();

/// The simulator's words: "write 3+ no-space in QV_Main.exe under \NandFlash\Notes", "write 2 hold",
/// "count in QV_Main.exe"; and back. Nothing for words that say no fault.
std::optional<StorageFault> ParseStorageFault(std::string_view text);
std::string StorageFaultText(const StorageFault& fault);
std::string StorageCountsText(const StorageCounts& counts);

namespace storage_faults {

/// The storage layer's side: counts the operation on the path and tells whether it must fail. When it
/// must, the last error is set to the failure's, and `failure` says which.
bool Fails(StorageOperation operation, std::u16string_view path, StorageFailure* failure = nullptr);

} // namespace storage_faults

} // namespace qv::platform
