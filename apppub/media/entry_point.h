// A function of an engine that is loaded by name.
#pragma once

#include "platform/kernel/module.h"

#include <atomic>
#include <type_traits>
#include <utility>

namespace qv {

/// What all entry points share, so that a table of them can be bound in one loop.
class EntryPointBase {
public:
    explicit constexpr EntryPointBase(std::string_view name) : m_name(name) {}

    /// A null module unbinds it.
    void Bind(HMODULE module) { m_address = module ? GetProcAddress(module, m_name) : nullptr; }
    void* Address() const { return m_address; }
    explicit operator bool() const { return Address() != nullptr; }

private:
    std::string_view m_name;
    std::atomic<void*> m_address = nullptr;
};

/// Any thread may call it at any time: while it is unbound it does nothing, and answers `Unbound`.
template <typename Function, auto Unbound = nullptr>
class EntryPoint : public EntryPointBase {
public:
    using EntryPointBase::EntryPointBase;

    template <typename... Arguments>
    auto operator()(Arguments&&... arguments) const
    {
        using Result = std::invoke_result_t<Function*, Arguments...>;
        if (auto* const function = reinterpret_cast<Function*>(Address()))
            return function(std::forward<Arguments>(arguments)...);
        if constexpr (std::is_null_pointer_v<decltype(Unbound)>)
            return Result();
        else
            return Unbound;
    }
};

} // namespace qv
