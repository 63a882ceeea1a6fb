// From the bytes of a document to characters: code pages, line breaks and character references.
#pragma once

#include "platform/types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv::xml {

/// The code page of a document that calls itself UTF-16.
inline constexpr UINT kDeclaredUtf16 = 0xFEFF;

constexpr bool IsBlank(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

/// Entities beyond those of XML and HTML, by name.
using Entities = std::map<std::string, std::u16string, std::less<>>;

/// "utf-8", "gb2312", "utf-16" and "windows-NNNN" are known.
std::optional<UINT> CodePageByName(std::string_view name);
/// The code page after `key` and '=' in a text such as: version="1.0" encoding="utf-8".
std::optional<UINT> DeclaredCodePage(std::string_view text, std::string_view key);

/// Every line break becomes one line feed.
std::u16string DecodeLiteral(std::string_view bytes, UINT codePage);
/// The same, and references become their characters. An ampersand that begins no known reference stays as it is.
void AppendText(std::u16string& text, std::string_view bytes, UINT codePage, const Entities& entities);
/// Replaces the references in an attribute value, which stays in its code page.
void ResolveReferences(std::string& value, UINT codePage, const Entities& entities);

} // namespace qv::xml
