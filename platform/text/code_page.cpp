#include "platform/text/code_page.h"

#include "platform/immortal.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <map>
#include <mutex>

namespace {

constexpr unsigned kFirstNonAscii = 0x80;
constexpr char kSubstitute = '?';
constexpr const char* kUtf8 = "UTF-8";

/// One direction of the host's converter.
class Converter {
public:
    Converter(const std::string& to, const std::string& from) : m_handle(iconv_open(to.c_str(), from.c_str())) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_handle);
    }

    bool IsOpen() const { return reinterpret_cast<std::intptr_t>(m_handle) != -1; }

    /// Empty when the character does not convert.
    std::string Convert(std::string character)
    {
        if (!IsOpen())
            return {};
        std::array<char, 16> result;
        char* in = character.data();
        char* out = result.data();
        std::size_t inLeft = character.size();
        std::size_t outLeft = result.size();
        const std::lock_guard lock(m_mutex);
        const bool exact = iconv(m_handle, &in, &inLeft, &out, &outLeft) == 0;
        // Some pages hold a letter back, in case an accent follows.
        iconv(m_handle, nullptr, nullptr, &out, &outLeft);
        return exact ? std::string(result.data(), out) : std::string();
    }

private:
    iconv_t m_handle;
    std::mutex m_mutex;
};

/// The characters above 127 of one code page. A code is a byte, or a pair with its lead byte on top.
/// The host is asked once for each, so that long texts convert at the speed of a table.
class CodePage {
public:
    explicit CodePage(const std::string& name) : m_decoder(kUtf8, name), m_encoder(name, kUtf8) {}

    static CodePage& Get(UINT number)
    {
        static std::mutex mutex;
        auto& pages = qv::platform::Immortal<std::map<UINT, CodePage>>();

        const std::lock_guard lock(mutex);
        const auto load = [&pages](UINT page) -> CodePage& {
            return pages.try_emplace(page, qv::Format("CP%u", page)).first->second;
        };
        CodePage& page = load(number == CP_ACP ? CP_GBK : number);
        return page.m_decoder.IsOpen() ? page : load(CP_WESTERN);
    }

    char16_t Decode(WORD code)
    {
        return Remembered(m_characters[code], [&] {
            std::string bytes;
            AppendCode(bytes, code);
            const std::u16string text = qv::FromUtf8(m_decoder.Convert(bytes));
            return text.size() == 1 && text[0] >= kFirstNonAscii ? text[0] : qv::kReplacementCharacter;
        });
    }

    WORD Encode(char16_t character, bool doubleByte)
    {
        return Remembered(m_codes[character], [&]() -> WORD {
            const std::string bytes = m_encoder.Convert(qv::ToUtf8({&character, 1}));
            if (bytes.size() != (doubleByte ? 2 : 1))
                return kSubstitute;
            return doubleByte ? Pair(bytes[0], bytes[1]) : static_cast<BYTE>(bytes[0]);
        });
    }

    static WORD Pair(char lead, char trail) { return static_cast<BYTE>(lead) << 8 | static_cast<BYTE>(trail); }

    static void AppendCode(std::string& bytes, WORD code)
    {
        if (HIBYTE(code))
            bytes += static_cast<char>(HIBYTE(code));
        bytes += static_cast<char>(LOBYTE(code));
    }

private:
    /// 0 where the host has not been asked yet.
    using Table = std::array<std::atomic<WORD>, 0x10000>;

    static WORD Remembered(std::atomic<WORD>& slot, auto lookUp)
    {
        WORD value = slot.load(std::memory_order_relaxed);
        if (value == 0)
            slot.store(value = lookUp(), std::memory_order_relaxed);
        return value;
    }

    Converter m_decoder;
    Converter m_encoder;
    Table m_characters;
    Table m_codes;
};

} // namespace

std::u16string MultiByteToWideChar(UINT codePage, std::string_view bytes)
{
    if (codePage == CP_UTF8)
        return qv::FromUtf8(bytes);

    const bool doubleByte = qv::IsDoubleByteCodePage(codePage);
    CodePage* page = nullptr; // plain ASCII loads none
    std::u16string text(bytes.size(), u'\0');
    std::size_t length = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<BYTE>(bytes[i]);
        if (byte < kFirstNonAscii) {
            text[length++] = byte;
        } else if (doubleByte && i + 1 == bytes.size()) {
            text[length++] = qv::kReplacementCharacter;
        } else {
            if (!page)
                page = &CodePage::Get(codePage);
            text[length++] = page->Decode(doubleByte ? CodePage::Pair(static_cast<char>(byte), bytes[++i]) : byte);
        }
    }
    text.resize(length);
    return text;
}

std::string WideCharToMultiByte(UINT codePage, std::u16string_view text)
{
    if (codePage == CP_UTF8)
        return qv::ToUtf8(text);

    CodePage* page = nullptr;
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        const char32_t character = qv::TakeCharacter(text);
        if (character < kFirstNonAscii) {
            bytes += static_cast<char>(character);
        } else if (character >= qv::kReplacementCharacter) {
            bytes += kSubstitute;
        } else {
            if (!page)
                page = &CodePage::Get(codePage);
            CodePage::AppendCode(bytes,
                                 page->Encode(static_cast<char16_t>(character), qv::IsDoubleByteCodePage(codePage)));
        }
    }
    return bytes;
}
