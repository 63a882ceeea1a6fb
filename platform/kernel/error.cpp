/*
 * Keeps the last error per thread, so threads cannot overwrite each other's.
 */
#include "platform/kernel/error.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}
