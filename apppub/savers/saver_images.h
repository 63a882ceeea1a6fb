// The pictures of the clocks and the key locks in the public image library.
#pragma once

#include "platform/types.h"

inline constexpr UINT IDB_LOCK_TRACK = 4271;
inline constexpr UINT IDB_LOCK_THUMB = 4272;
inline constexpr UINT IDB_LOCK_ARCH = 4273;
inline constexpr UINT IDB_LOCK_ARCH_HANDLE = 4274;
inline constexpr UINT IDB_LOCK_ARCH_OPEN = 4275;
inline constexpr UINT IDB_LOCK_BUTTON = 4276;
inline constexpr UINT IDB_LOCK_BUTTON_PRESSED = 4277;

/// "0123456789.:-/", for any program's numbers.
inline constexpr UINT IDB_PUB_DIGITS = 4281;
/// "0123456789-/"
inline constexpr UINT IDB_DIGITAL_CLOCK_DATE = 4602;
/// "0123456789:"
inline constexpr UINT IDB_DIGITAL_CLOCK_TIME = 4603;
inline constexpr UINT IDB_DIGITAL_CLOCK_AMPM = 4604;
/// "0123456789-/"
inline constexpr UINT IDB_HAND_CLOCK_DATE = 4611;
