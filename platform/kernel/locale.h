// The operating system's locale. The device has one user, so the three setters set the same thing.
#pragma once

#include "platform/types.h"

/// They refuse only the id 0.
bool SetUserDefaultLCID(DWORD locale);
bool SetSystemDefaultLCID(DWORD locale);
bool SetUserDefaultUILanguage(WORD language);

DWORD GetUserDefaultLCID();
