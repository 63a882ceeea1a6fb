// Between the byte encodings of files and the system's 16-bit text. No conversion fails, and a NUL
// is a character like any other.
#pragma once

#include "platform/types.h"

#include <string>
#include <string_view>

/// The platform's own code page, which is CP_GBK.
inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_GBK = 936;
inline constexpr UINT CP_BIG5 = 950;
/// Stands in for every code page that is not known.
inline constexpr UINT CP_WESTERN = 1252;
inline constexpr UINT CP_UTF8 = 65001;

/// What is bad or cut becomes U+FFFD. In a double-byte page every byte above 127 begins a pair, and
/// every pair gives one character above 127, so positions in the text map back to the bytes.
std::u16string MultiByteToWideChar(UINT codePage, std::string_view bytes);

/// A character that the code page lacks becomes '?'.
std::string WideCharToMultiByte(UINT codePage, std::u16string_view text);

namespace qv {

constexpr bool IsDoubleByteCodePage(UINT codePage)
{
    return codePage == CP_ACP || codePage == CP_GBK || codePage == CP_BIG5;
}

} // namespace qv
