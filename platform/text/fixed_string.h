// Text of bounded length that lies inside its record, as shared memory needs it.
#pragma once

#include "platform/types.h"

#include <string>
#include <string_view>

namespace qv {

/// Holds at most Size - 1 characters and a terminator; longer text is cut. All zero is empty.
template <std::size_t Size, typename Char = WCHAR>
class FixedString {
public:
    using View = std::basic_string_view<Char>;
    static constexpr std::size_t kCapacity = Size - 1;

    constexpr FixedString() = default;
    constexpr explicit FixedString(View text) { *this = text; }

    constexpr FixedString& operator=(View text)
    {
        text = text.substr(0, kCapacity);
        for (std::size_t i = 0; i < text.size(); ++i)
            m_text[i] = text[i];
        m_text[text.size()] = Char{};
        return *this;
    }

    constexpr operator View() const { return m_text; }
    constexpr View view() const { return m_text; }
    std::basic_string<Char> str() const { return m_text; }
    constexpr const Char* c_str() const { return m_text; }
    constexpr bool empty() const { return m_text[0] == Char{}; }
    constexpr std::size_t size() const { return view().size(); }
    constexpr void clear() { m_text[0] = Char{}; }

    friend constexpr bool operator==(const FixedString& a, const FixedString& b) { return a.view() == b.view(); }
    friend constexpr bool operator==(const FixedString& a, View b) { return a.view() == b; }

private:
    Char m_text[Size]{};
};

using FixedPath = FixedString<MAX_PATH>;

} // namespace qv
