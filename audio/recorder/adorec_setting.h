// The recorder's own settings, AdoRecSet.ini: the order of its list.
#pragma once

#include "platform/types.h"

/// FILE_SORT_BY_NAME without any file; 0 from a file that lacks the key. False for a null word.
bool AdoRec_LoadAppSetting(DWORD* sortType);
bool AdoRec_SaveAppSetting(const DWORD* sortType);
