// The latest values of a series. It is plain data, so it can lie in shared memory.
#pragma once

#include <algorithm>
#include <array>
#include <span>

namespace qv {

template <typename T, std::size_t Capacity>
class Ring {
public:
    void Add(const T& value) { m_values[m_added++ % Capacity] = value; }
    void Clear() { m_added = 0; }

    std::size_t Size() const { return std::min(m_added, Capacity); }
    /// Age 0 is the newest value.
    const T& Back(std::size_t age = 0) const { return m_values[(m_added - 1 - age) % Capacity]; }

    /// Never for an empty sequence.
    bool EndsWith(std::span<const T> sequence) const
    {
        if (sequence.empty() || sequence.size() > Size())
            return false;
        std::size_t age = sequence.size();
        for (const T& value : sequence) {
            if (value != Back(--age))
                return false;
        }
        return true;
    }

private:
    std::array<T, Capacity> m_values{};
    std::size_t m_added = 0;
};

} // namespace qv
