// The memory that all processes of a device share, at the same address in each of them.
//
// What lies here is plain data and atomics, and may point at other shared data: no virtual tables,
// function pointers or heap pointers.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace qv {

enum class SharedLifetime {
    /// Made once per power-on, and kept over a reboot: the platform's own state.
    Device,
    /// Made anew whenever no live process holds it: a library's shared section. These point into
    /// each other, so a process holds them all, from its first use of one until it ends.
    WhileHeld,
};

/// Finds the named block, or makes it: zeroed, then initialised once, before any process sees it.
void* SharedBlock(std::string_view name, std::size_t size, SharedLifetime lifetime, void (*initialise)(void*));

/// The one T of the device. Keep the reference in a function's static:
///     static Keys& keys = qv::Shared<Keys>("keys", qv::SharedLifetime::Device);
template <typename T>
T& Shared(std::string_view name, SharedLifetime lifetime)
{
    return *static_cast<T*>(
        SharedBlock(name, sizeof(T), lifetime, [](void* at) { std::construct_at(static_cast<T*>(at)); }));
}

} // namespace qv
