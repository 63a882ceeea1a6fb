// Engines and resource libraries, loaded by name.
#pragma once

#include "platform/types.h"

#include <span>
#include <string_view>

/// A bare name ("NTDV.dll") is an engine of the operating-system image; a device path is a resource
/// library. Null when it is missing or damaged. A freed module's handle is harmless and never reused.
HMODULE LoadLibrary(std::u16string_view nameOrPath);
bool FreeLibrary(HMODULE module);

/// An engine's extern "C" entry point, or null.
void* GetProcAddress(HMODULE module, std::string_view name);

template <typename Function>
Function* GetProcAddress(HMODULE module, std::string_view name)
{
    return reinterpret_cast<Function*>(GetProcAddress(module, name));
}

/// The bytes of a numbered resource, valid until the library is freed; empty when there is none.
std::span<const BYTE> FindResource(HMODULE module, UINT id);

namespace qv::platform {

/// Makes an engine ("NTDV.dll") or an entry point of that name look missing to the whole device.
void SetMissingFromImage(std::string_view name, bool missing);

} // namespace qv::platform
