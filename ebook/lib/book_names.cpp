#include "ebook/lib/book_names.h"

#include "core/state/core_param.h"
#include "platform/text/code_page.h"
#include "platform/text/unicode.h"

#include <charconv>

namespace qv {
namespace {

constexpr std::size_t kEscapeLength = 3;
constexpr int kHexadecimal = 16;

/// The bytes of a URL with every "%XX" in place of the byte that it stands for; a '%' without two hexadecimal
/// digits after it stays as it is.
std::string Unescape(std::string_view url)
{
    std::string bytes;
    bytes.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = url.data() + i + 1;
        if (url[i] == '%' && i + kEscapeLength <= url.size()
            && std::from_chars(digits, digits + 2, byte, kHexadecimal).ptr == digits + 2) {
            bytes += static_cast<char>(byte);
            i += kEscapeLength - 1;
        } else {
            bytes += url[i];
        }
    }
    return bytes;
}

} // namespace

bool IsUtf8(std::string_view bytes)
{
    // What is ill-formed comes back as U+FFFD, and so not as it went in.
    return ToUtf8(FromUtf8(bytes)) == bytes;
}

std::u16string DecodeName(std::string_view bytes, bool saidUtf8)
{
    return saidUtf8 && IsUtf8(bytes) ? FromUtf8(bytes) : MultiByteToWideChar(Core_GetDefCodePage(), bytes);
}

std::u16string DecodeHref(std::string_view href, bool utf8Document)
{
    return DecodeName(Unescape(href.substr(0, href.find('#'))), utf8Document);
}

} // namespace qv
