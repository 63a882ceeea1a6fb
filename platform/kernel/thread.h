// Threads and their priorities.
#pragma once

#include "platform/kernel/handle.h"

#include <functional>

inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 0;
inline constexpr int THREAD_PRIORITY_HIGHEST = 1;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 2;
inline constexpr int THREAD_PRIORITY_NORMAL = 3;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = 4;
inline constexpr int THREAD_PRIORITY_LOWEST = 5;
inline constexpr int THREAD_PRIORITY_IDLE = 7;

/// Runs the body on a new thread; null when there can be none. Waiting for the handle joins the
/// thread, and closing it lets the thread run on.
HANDLE CreateThread(std::function<void()> body, int priority = THREAD_PRIORITY_NORMAL);

DWORD GetCurrentThreadId();

/// A hint about the calling thread, and never a lock: threads of all priorities run side by side.
void SetThreadPriority(int priority);

/// The same on the fine scale from 0 (most urgent) to 255, on which 251 is normal.
void CeSetThreadPriority(int priority);
