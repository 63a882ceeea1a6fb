// State that programs still reach from the destructors of their statics, and from threads at exit.
#pragma once

#include <cstddef>
#include <memory>

namespace qv::platform {

/// The process's one T, made on first use and never destroyed.
template <typename T>
T& Immortal()
{
    alignas(T) static std::byte storage[sizeof(T)];
    static T& instance = *std::construct_at(reinterpret_cast<T*>(storage));
    return instance;
}

} // namespace qv::platform
