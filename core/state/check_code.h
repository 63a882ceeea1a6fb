// The running check code of a package. The scheme is in package/check_code.h.
#pragma once

#include "platform/types.h"

#include <span>

/// Sets the start value that enters with every block, for the calling thread; 0 clears it.
void Core_SetCheckCodeOffset(DWORD startValue);

/// Folds a block into the running code.
void Core_GetCheckCode(DWORD& code, std::span<const BYTE> block);
