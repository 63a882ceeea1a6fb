#include "camera/capture_names.h"

#include "core/util/log.h"
#include "platform/text/format.h"

#include <optional>

std::u16string CaptureNames::Name(DWORD number) const
{
    return qv::Format(pattern, number);
}

void CalculateFileName(DWORD& index, DWORD limit, const CaptureNames& names)
{
    if (static_cast<DWORD>(names.fileCount) >= limit) {
        qv::Log("CQV_CameraDlg::CalculateFileName: File num is >= %d\r\n", limit);
        index = limit;
        return;
    }
    const DWORD start = index == limit ? static_cast<DWORD>(names.fileCount) : index;
    for (DWORD number = start; number < limit; ++number) {
        if (names.IsFree(number)) {
            qv::Log("CQV_CameraDlg::CalculateFileName1: %s\r\n", names.Name(number));
            index = number;
            return;
        }
    }
    for (DWORD number = 0; number < start && number < limit; ++number) {
        if (names.IsFree(number)) {
            qv::Log("CQV_CameraDlg::CalculateFileName2: %s\r\n", names.Name(number));
            index = number;
            return;
        }
    }
    index = limit;
}

namespace {

/// The first taken number of the run from `first`, or none.
std::optional<DWORD> FirstTaken(DWORD first, DWORD count, const CaptureNames& names)
{
    for (DWORD number = first; number < first + count; ++number) {
        if (!names.IsFree(number))
            return number;
    }
    return std::nullopt;
}

/// Searches [from, below) for a run; gives its first number.
std::optional<DWORD> FindRun(DWORD from, DWORD below, DWORD count, const CaptureNames& names)
{
    DWORD first = from;
    while (first < below) {
        const auto taken = FirstTaken(first, count, names);
        if (!taken)
            return first;
        first = *taken + 1;
    }
    return std::nullopt;
}

} // namespace

DWORD CalculateMultiFileName(DWORD& index, DWORD count, DWORD limit, const CaptureNames& names)
{
    qv::Log("CQV_CameraDlg::CalculateMultiFileName: %d %d %d\r\n", index, count, limit);
    const DWORD files = static_cast<DWORD>(names.fileCount);
    if (count == 0 || count + files >= limit) {
        qv::Log("CQV_CameraDlg::CalculateMultiFileName: File num is >= %d\r\n", limit - count);
        return limit;
    }
    if (index == limit)
        index = files;

    if (const auto first = FindRun(index, limit - count, count, names)) {
        index = *first + count;
        qv::Log("CQV_CameraDlg::CalculateMultiFileName FIND 1\r\n");
        return *first;
    }
    if (index < count) {
        qv::Log("CQV_CameraDlg::CalculateMultiFileName NOT FIND 1\r\n");
        return limit;
    }
    if (const auto first = FindRun(0, index - count, count, names)) {
        index = *first + count;
        qv::Log("CQV_CameraDlg::CalculateMultiFileName FIND 2\r\n");
        return *first;
    }
    qv::Log("CQV_CameraDlg::CalculateMultiFileName NOT FIND 2\r\n");
    return limit;
}
