/*
 * Keeps one fault and its counts in memory shared by the device's processes, and decides for each
 * storage operation reported to it whether that operation fails. Setting a fault replaces the
 * previous one and zeroes the counts; Fails then applies the filters, counts the operation and
 * compares the count with the fault's nth. The text functions turn a fault into the simulator's
 * words and back, from the same word tables. Changes to the fault are made under one mutex, which
 * a held operation must release while it waits.
 */
#include "platform/storage/storage_faults.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/device.h"
#include "platform/kernel/error.h"
#include "platform/kernel/process.h"
#include "platform/kernel/shared_memory.h"
#include "platform/kernel/shared_sync.h"
#include "platform/text/case.h"
#include "platform/text/fixed_string.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <mutex>
#include <span>
#include <vector>

namespace qv::platform {
namespace {

constexpr std::size_t kLongestProgramName = 64;

/// The fault as every process of the device sees it. `set` is read first and alone, so that storage
/// without a fault costs one load.
struct SharedFault {
    // Guards the fields below. Only `set` and `changes` are also read without it, which is why
    // they are atomic.
    SharedMutex mutex;
    std::atomic<bool> set = false;
    StorageOperation operation = StorageOperation::Write;
    std::uint32_t nth = 0;
    bool everyAfter = false;
    StorageFailure failure = StorageFailure::Natural;
    FixedString<kLongestProgramName> program;
    FixedString<MAX_PATH> path;
    // Indexed by the value of StorageOperation. Operations that the filters turn away are not
    // counted here.
    std::array<std::atomic<std::uint32_t>, kStorageOperationCount> made{};
    std::atomic<std::uint32_t> failed = 0;
    /// A hold's nth operation has been made: the next one stops.
    bool holdComes = false;
    /// Counts every setting and clearing, so that a held operation knows when its fault has gone.
    std::atomic<std::uint32_t> changes = 0;
};

/// How often a held operation looks whether its fault is still there.
constexpr DWORD kHoldPollMs = 10;

SharedFault& Fault()
{
    static auto& fault = Shared<SharedFault>("storage.fault", SharedLifetime::Device);
    return fault;
}

struct Word {
    std::string_view word;
    BYTE value;
};

// Must stay in the order of StorageOperation, because StorageCountsText uses the operation's value
// as the index. The assertion below checks the length only, not the order.
constexpr Word kOperationWords[] = {
    {"open", static_cast<BYTE>(StorageOperation::Open)},
    {"read", static_cast<BYTE>(StorageOperation::Read)},
    {"write", static_cast<BYTE>(StorageOperation::Write)},
    {"flush", static_cast<BYTE>(StorageOperation::Flush)},
    {"rename", static_cast<BYTE>(StorageOperation::Rename)},
    {"delete", static_cast<BYTE>(StorageOperation::Delete)},
    {"free-space", static_cast<BYTE>(StorageOperation::FreeSpace)},
    {"search", static_cast<BYTE>(StorageOperation::Search)},
};
static_assert(std::size(kOperationWords) == kStorageOperationCount);

// Natural has no word: leaving the failure out says it, and StorageFaultText skips it before it
// would call WordOf.
constexpr Word kFailureWords[] = {
    {"read-error", static_cast<BYTE>(StorageFailure::ReadError)},
    {"write-error", static_cast<BYTE>(StorageFailure::WriteError)},
    {"no-space", static_cast<BYTE>(StorageFailure::NoSpace)},
    {"short-write", static_cast<BYTE>(StorageFailure::ShortWrite)},
    {"no-volume", static_cast<BYTE>(StorageFailure::NoVolume)},
    {"hold", static_cast<BYTE>(StorageFailure::Hold)},
};

std::optional<BYTE> ValueOf(std::span<const Word> words, std::string_view word)
{
    const auto found = std::ranges::find(words, word, &Word::word);
    return found == words.end() ? std::nullopt : std::optional(found->value);
}

std::string_view WordOf(std::span<const Word> words, BYTE value)
{
    // The value must be in the table, as the result of the search is used without a check.
    return std::ranges::find(words, value, &Word::value)->word;
}

/// Either slash, any letter case.
std::u16string Comparable(std::u16string_view path)
{
    // The fault's folder and each operation's path both pass through here, so "/NandFlash/Notes"
    // and "\NANDFLASH\notes" compare as equal.
    std::u16string text = ToLower(path);
    std::ranges::replace(text, u'/', u'\\');
    return text;
}

const std::u16string& ThisProgram()
{
    static const std::u16string name = [] {
        const std::u16string path = GetModuleFileName();
        // Without a slash the search gives npos, and npos + 1 is 0, so the whole text is kept.
        return path.substr(path.find_last_of(u"\\/") + 1);
    }();
    return name;
}

StorageFailure Resolved(StorageFailure failure, StorageOperation operation)
{
    if (failure != StorageFailure::Natural)
        return failure;
    const bool reads = operation == StorageOperation::Open || operation == StorageOperation::Read
                       || operation == StorageOperation::Search;
    return reads ? StorageFailure::ReadError : StorageFailure::WriteError;
}

// Fails calls this with a resolved failure and after it has dealt with holds, so Natural and Hold
// do not reach it from there.
DWORD ErrorOf(StorageFailure failure)
{
    switch (failure) {
    case StorageFailure::ReadError:
        return ERROR_READ_FAULT;
    case StorageFailure::NoSpace:
    case StorageFailure::ShortWrite:
        return ERROR_DISK_FULL;
    case StorageFailure::NoVolume:
        return ERROR_NOT_READY;
    case StorageFailure::Natural:
    case StorageFailure::WriteError:
    case StorageFailure::Hold:
        break;
    }
    return ERROR_WRITE_FAULT;
}

} // namespace

// A reboot takes the fault away, as it resets the rest of the simulated hardware, so that what a job does up to
// its restart can be counted apart from the next start; the counts stay to be read.
const RebootHook kEndFaultAtReboot(&ClearStorageFault);

void SetStorageFault(const StorageFault& fault)
{
    SharedFault& shared = Fault();
    const std::lock_guard lock(shared.mutex);
    // Off while the fields change, so that the unlocked look in Fails lets storage pass meanwhile.
    // A process that saw it on just before waits for the mutex and then finds the new fault
    // complete.
    shared.set = false;
    shared.operation = fault.operation;
    shared.nth = fault.nth;
    shared.everyAfter = fault.everyAfter;
    shared.failure = fault.failure;
    shared.program = fault.program;
    shared.path = Comparable(fault.path);
    for (auto& count : shared.made)
        count = 0;
    shared.failed = 0;
    shared.holdComes = false;
    // Releases operations that are still held by the fault before this one.
    ++shared.changes;
    shared.set = true;
}

void ClearStorageFault()
{
    SharedFault& shared = Fault();
    const std::lock_guard lock(shared.mutex);
    shared.set = false;
    ++shared.changes;
}

std::optional<StorageFault> GetStorageFault()
{
    SharedFault& shared = Fault();
    const std::lock_guard lock(shared.mutex);
    if (!shared.set)
        return std::nullopt;
    return StorageFault{shared.operation, shared.nth,           shared.everyAfter,
                        shared.failure,   shared.program.str(), shared.path.str()};
}

StorageCounts GetStorageCounts()
{
    SharedFault& shared = Fault();
    const std::lock_guard lock(shared.mutex);
    StorageCounts counts;
    std::ranges::copy(shared.made, counts.made.begin());
    counts.failed = shared.failed;
    return counts;
}

std::optional<StorageFault> ParseStorageFault(std::string_view text)
{
    StorageFault fault;
    // The folder runs to the end, and may hold blanks.
    if (const std::size_t under = text.find(" under "); under != text.npos) {
        // Kept as it was typed; SetStorageFault brings it into the form that is compared.
        fault.path = FromUtf8(text.substr(under + std::string_view(" under ").size()));
        text = text.substr(0, under);
    }
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        // Several blanks in a row give no empty words.
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (words.empty() || words.front() == "none")
        return std::nullopt;

    // The index of the first word not yet used. In "write 3+ no-space in QV_Main.exe" it goes from
    // 2 to 3 after the failure and to 5 after the program, which is the number of words, so the
    // text is accepted. With "count" it stays at 1 and nth stays 0.
    std::size_t next = 1;
    if (words.front() != "count") {
        const auto operation = ValueOf(kOperationWords, words.front());
        if (!operation || words.size() < 2)
            return std::nullopt;
        fault.operation = static_cast<StorageOperation>(*operation);
        std::string_view number = words[1];
        fault.everyAfter = number.ends_with('+');
        number.remove_suffix(fault.everyAfter ? 1 : 0);
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fault.nth);
        // from_chars stops at the first character that is no digit, so "3x" is caught by comparing
        // the end. A typed 0 is refused, since 0 means counting only and has its own word.
        if (error != std::errc() || end != number.data() + number.size() || fault.nth == 0)
            return std::nullopt;
        next = 2;
        // The failure may be left out, so "in" here already starts the program filter.
        if (next < words.size() && words[next] != "in") {
            const auto failure = ValueOf(kFailureWords, words[next]);
            if (!failure)
                return std::nullopt;
            fault.failure = static_cast<StorageFailure>(*failure);
            ++next;
        }
    }
    if (next + 1 < words.size() && words[next] == "in") {
        fault.program = FromUtf8(words[next + 1]);
        next += 2;
    }
    // A word left over makes the whole text invalid, as does an "in" with no program after it.
    return next == words.size() ? std::optional(fault) : std::nullopt;
}

std::string StorageFaultText(const StorageFault& fault)
{
    // With nth at 0 the operation and the failure have no effect, so neither is written.
    std::string text = fault.nth == 0 ? "count"
                                      : Format("%s %u%s", WordOf(kOperationWords, static_cast<BYTE>(fault.operation)),
                                               fault.nth, fault.everyAfter ? "+" : "");
    if (fault.nth != 0 && fault.failure != StorageFailure::Natural)
        text += Format(" %s", WordOf(kFailureWords, static_cast<BYTE>(fault.failure)));
    if (!fault.program.empty())
        text += Format(" in %s", fault.program);
    if (!fault.path.empty())
        text += Format(" under %s", fault.path);
    return text;
}

std::string StorageCountsText(const StorageCounts& counts)
{
    std::string text;
    for (std::size_t kind = 0; kind < kStorageOperationCount; ++kind)
        text += Format("%s%s %u", text.empty() ? "" : ", ", kOperationWords[kind].word, counts.made[kind]);
    return text + Format("; %u failed", counts.failed);
}

namespace storage_faults {

bool Fails(StorageOperation operation, std::u16string_view path, StorageFailure* failure)
{
    SharedFault& shared = Fault();
    if (!shared.set.load(std::memory_order_acquire))
        return false;
    std::unique_lock lock(shared.mutex);
    // `set` is looked at again because the fault may have been cleared before the lock was taken.
    // The path filter matches anywhere in the path, not only at its start.
    if (!shared.set || (!shared.program.empty() && !EqualsNoCase(ThisProgram(), shared.program))
        || (!shared.path.empty() && Comparable(path).find(shared.path.view()) == std::u16string::npos))
        return false;
    if (shared.failure == StorageFailure::Hold && shared.holdComes) {
        ++shared.failed;
        // Read under the lock, so a change made right after the unlocking is still noticed. The
        // lock must go before the wait, or ClearStorageFault could never take it and end the hold.
        const std::uint32_t held = shared.changes;
        lock.unlock();
        while (shared.changes == held)
            Sleep(kHoldPollMs);
        // The operation goes ahead once released. It was counted as failed, meaning held, but not
        // among those made.
        return false;
    }
    // Counted before the verdict, so the first operation of its kind has count 1 and is compared
    // with nth as such.
    const std::uint32_t count = ++shared.made[static_cast<std::size_t>(operation)];
    if (shared.failure == StorageFailure::Hold) {
        // With "write 2 hold" the second matching write sets this and is still made; the next
        // matching operation, even a read, stops above.
        shared.holdComes = shared.nth != 0 && operation == shared.operation && count == shared.nth;
        return false;
    }
    // With nth at 3, operations 1 and 2 pass, 3 fails and 4 passes again; with "3+" the 4th fails
    // too.
    if (shared.nth == 0 || operation != shared.operation || count < shared.nth
        || (count > shared.nth && !shared.everyAfter))
        return false;
    ++shared.failed;
    const StorageFailure failed = Resolved(shared.failure, operation);
    SetLastError(ErrorOf(failed));
    if (failure)
        *failure = failed;
    return true;
}

} // namespace storage_faults

} // namespace qv::platform
