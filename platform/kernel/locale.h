// The operating system's locale and interface language, one setting each for the whole device.
#pragma once

#include "platform/types.h"

/// The setters refuse only the id 0.
bool SetUserDefaultLCID(DWORD locale);
bool SetSystemDefaultLCID(DWORD locale);
bool SetUserDefaultUILanguage(WORD language);

DWORD GetUserDefaultLCID();
DWORD GetSystemDefaultLCID();
WORD GetUserDefaultUILanguage();
