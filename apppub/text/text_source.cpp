/*
 * Turns stretches of a text, held in memory or read from a file, into blocks of characters with an
 * address for each. The encoding is judged from the file's first bytes and handed to the source,
 * which then counts addresses in units: two bytes for UTF-16, one byte otherwise. Each read clamps
 * its range, fetches the units and passes them to the Unicode or the ANSI decoder, which both fill
 * a block through the same builder. A read that stops before its end holds back a character that
 * may be cut, so the next one can start at the block's last address.
 */
#include "apppub/text/text_source.h"

#include "core/util/log.h"
#include "platform/binary.h"
#include "platform/storage/file.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace qv::text {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::size_t kJudgedBytes = 256;
constexpr std::size_t kLongestUtf8 = 4;
constexpr char kFullWidthBlankByte = '\xA1';

bool IsHigh(char byte)
{
    return static_cast<BYTE>(byte) >= 0x80;
}

bool IsControl(char32_t character)
{
    return character < ' ' && !IsLineEnd(character);
}

// The count of leading one bits gives a character's length: 0xE4 has three, so two continuation
// bytes must follow. A character cannot begin with a zero byte, a continuation byte, 0xFE or 0xFF.
bool IsUtf8(std::string_view bytes)
{
    constexpr int kLongestLead = 6;
    const auto continues = [](char byte) { return std::countl_one(static_cast<BYTE>(byte)) == 1; };
    bool seenSequence = false;
    while (!bytes.empty()) {
        const int ones = std::countl_one(static_cast<BYTE>(bytes[0]));
        if (bytes[0] == 0 || ones == 1 || ones > kLongestLead)
            return false;
        const std::size_t length = std::max(ones, 1);
        // The judged bytes may stop inside a character. A final E4 B8 lacks its third byte, and
        // passes only if a complete multi-byte character came earlier.
        if (length > bytes.size() || !std::ranges::all_of(bytes.substr(1, length - 1), continues))
            return length >= bytes.size() && seenSequence;
        seenSequence |= length > 1;
        bytes.remove_prefix(length);
    }
    return true;
}

/// How many characters the text begins with that are below 0x80.
template <typename View>
std::size_t AsciiLength(View text)
{
    std::size_t length = 0;
    if constexpr (sizeof text[0] == 1) {
        // A word at a time, where none of its bytes has the high bit.
        constexpr std::uint64_t kHighBits = 0x8080808080808080;
        for (std::uint64_t word = 0; text.size() - length >= sizeof word; length += sizeof word) {
            std::memcpy(&word, text.data() + length, sizeof word);
            if ((word & kHighBits) != 0)
                break;
        }
    }
    // Finds the exact end inside the word that stopped the loop above, or in a tail shorter than a
    // word. A negative char widens to a huge char32_t, so bytes from 0x80 up fail the test even
    // where char is signed.
    while (length < text.size() && static_cast<char32_t>(text[length]) < 0x80)
        ++length;
    return length;
}

// The address at m_count is already written: it is where the next character begins. Callers must
// add no more characters than the units announced, since writes go by index into storage sized
// once.
class BlockBuilder {
public:
    /// Every character takes at least one unit, so room for `units` of them is made at once.
    BlockBuilder(DWORD address, std::size_t units) : m_address(address)
    {
        m_block.characters.resize(units);
        m_block.addresses.resize(units + 1);
        m_block.addresses.front() = address;
    }

    void Add(char32_t character, std::size_t units)
    {
        m_block.characters[m_count] = IsControl(character) ? U' ' : character;
        m_address += static_cast<DWORD>(units);
        m_block.addresses[++m_count] = m_address;
    }

    /// Characters below 0x80, each of one unit, in loops simple enough to take many at a step.
    template <typename View>
    void AddAscii(View run)
    {
        constexpr std::size_t kStep = 16;
        char32_t* characters = m_block.characters.data() + m_count;
        // One entry further on than the characters, as each address written is the one after its
        // character. From address 100, a run of 20 writes 101 to 116 in one step and 117 to 120 in
        // the last loop.
        DWORD* addresses = m_block.addresses.data() + m_count + 1;
        // Counted now, because the steps below shorten the run.
        m_count += run.size();
        // Steps of a fixed length, which the compiler does many characters at a time.
        for (; run.size() >= kStep; run.remove_prefix(kStep)) {
            for (std::size_t i = 0; i < kStep; ++i) {
                const auto character = static_cast<char32_t>(run[i]);
                characters[i] = IsControl(character) ? U' ' : character;
                addresses[i] = m_address + static_cast<DWORD>(i + 1);
            }
            characters += kStep;
            addresses += kStep;
            m_address += kStep;
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            const auto character = static_cast<char32_t>(run[i]);
            characters[i] = IsControl(character) ? U' ' : character;
            addresses[i] = m_address + static_cast<DWORD>(i + 1);
        }
        m_address += static_cast<DWORD>(run.size());
    }

    Block Take()
    {
        // Characters of several units leave room unused, which is cut off before the block is
        // moved out.
        m_block.characters.resize(m_count);
        m_block.addresses.resize(m_count + 1);
        return std::move(m_block);
    }

private:
    Block m_block;
    DWORD m_address;
    std::size_t m_count = 0;
};

/// Leaves the last `spare` units alone, unless a character reaches into them.
template <typename View>
Block DecodeUnicode(View text, DWORD address, std::size_t spare)
{
    BlockBuilder block(address, text.size());
    while (text.size() > spare) {
        // Most books are mostly ASCII, which is its own character in either form.
        if (static_cast<char32_t>(text.front()) < 0x80) {
            // At least 1, since the front is ASCII and lies before the spare units, so the loop
            // always advances.
            const std::size_t run = AsciiLength(text.substr(0, text.size() - spare));
            block.AddAscii(text.substr(0, run));
            text.remove_prefix(run);
            continue;
        }
        const std::size_t before = text.size();
        const char32_t character = TakeCharacter(text);
        block.Add(character, before - text.size());
    }
    return block.Take();
}

Block DecodeAnsi(std::string bytes, DWORD address, const AnsiRules& rules, bool isLast)
{
    const bool pairs = IsDoubleByteCodePage(rules.codePage);
    if (pairs && !isLast)
        bytes.resize(WholeDoubleByteLength(bytes));
    // Done before the conversion and without changing the length, so the addresses still match the
    // file.
    rules.Blank(bytes);
    BlockBuilder block(address, bytes.size());
    std::size_t left = bytes.size();
    for (const char16_t character : MultiByteToWideChar(rules.codePage, bytes)) {
        // Lengths are inferred from the converted characters: in a double-byte page, an ASCII
        // letter and a two-byte character at address 10 give addresses 10, 11 and 13. The limit
        // keeps a lone lead byte from pushing the last address past the end.
        const std::size_t units = std::min<std::size_t>(pairs && character >= 0x80 ? 2 : 1, left);
        block.Add(character, units);
        left -= units;
    }
    return block.Take();
}

} // namespace

Encoding DetectEncoding(std::string_view bytes)
{
    if (bytes.size() < kUtf8Mark.size())
        return {};
    if (bytes.starts_with(kUtf8Mark))
        return {TXTDSP_CODE_UTF8, kUtf8Mark.size()};
    if (bytes.starts_with(kUtf16Mark))
        return {TXTDSP_CODE_UNICODE, kUtf16Mark.size()};
    // Pure ASCII passes as UTF-8 as well.
    return {IsUtf8(bytes) ? TXTDSP_CODE_UTF8 : TXTDSP_CODE_ANSI};
}

std::optional<Encoding> DetectEncoding(const File& file)
{
    Bytes start(std::min<std::uint64_t>(file.Size(), kJudgedBytes));
    if (file.ReadAt(0, start) != start.size()) {
        Log("GetFileCodeType: read file Error!\r\n");
        return std::nullopt;
    }
    return DetectEncoding(AsChars(start));
}

void AnsiRules::Blank(std::string& bytes) const
{
    const bool pairs = IsDoubleByteCodePage(codePage);
    const auto isBlanked = [this](int code) { return std::ranges::find(blanked, code) != blanked.end(); };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<BYTE>(bytes[i]);
        if (!IsHigh(bytes[i])) {
            // The increment in the condition steps over the second byte, so it is never judged as
            // a character of its own. With 0xA3A4 blanked, A3 A4 becomes A1 A1.
            if (IsControl(byte) || isBlanked(byte))
                bytes[i] = ' ';
        } else if (pairs && ++i < bytes.size() && isBlanked(byte << 8 | static_cast<BYTE>(bytes[i]))) {
            bytes[i - 1] = bytes[i] = kFullWidthBlankByte;
        }
    }
}

std::size_t WholeDoubleByteLength(std::string_view bytes)
{
    std::size_t length = 0;
    while (length < bytes.size())
        length += IsHigh(bytes[length]) ? 2 : 1;
    // A lead byte without its partner carries the length one past the end: 41 B0 counts 1, then 3,
    // and gives 1. The bytes must start on a character boundary.
    return length > bytes.size() ? length - 2 : length;
}

TextSource::TextSource(std::u16string_view text)
    : m_text(std::make_shared<std::u16string>(text)), m_end(static_cast<DWORD>(text.size()))
{
}

TextSource::TextSource(std::shared_ptr<const File> file, Encoding encoding, AnsiRules ansi)
    : m_file(std::move(file)), m_type(encoding.type), m_ansi(std::move(ansi))
{
    // The ANSI decoder allows for two bytes a character at most, so UTF-8 has to take the other
    // path.
    if (m_type == TXTDSP_CODE_ANSI && m_ansi.codePage == CP_UTF8)
        m_type = TXTDSP_CODE_UTF8;
    const DWORD unit = m_type == TXTDSP_CODE_UNICODE ? sizeof(WCHAR) : 1;
    // An odd last byte of a UTF-16 file is left out, and addresses stop at the largest DWORD.
    m_end = static_cast<DWORD>(std::min<std::uint64_t>(m_file->Size() / unit, ~DWORD{}));
    // The mark's length is in bytes: 2 become one UTF-16 unit, 3 stay three UTF-8 units.
    m_begin = std::min(encoding.markLength / unit, m_end);
}

std::uint64_t TextSource::FileSize() const
{
    return m_file ? m_file->Size() : 0;
}

std::optional<std::string> TextSource::ReadBytes(std::uint64_t offset, std::size_t count) const
{
    std::string bytes(count, 0);
    if (m_file->ReadAt(offset, {reinterpret_cast<BYTE*>(bytes.data()), count}) == count)
        return bytes;
    Log("ReLoadPartEBook: Read %s file error!\r\n", m_type == TXTDSP_CODE_ANSI ? "ASCII" : "Unicode");
    return {};
}

std::optional<Block> TextSource::Read(DWORD from, DWORD end, DWORD units) const
{
    end = std::min(end, m_end);
    // A default source ends at 0 and so returns here, before the file pointer it lacks is needed.
    if (from >= end)
        return Block{.addresses = {from}};
    const std::size_t count = std::min(units, end - from);
    const bool isLast = count == end - from;
    if (m_text)
        return DecodeUnicode(std::u16string_view(*m_text).substr(from, count), from, isLast ? 0 : 1);

    // Wide enough that doubling a large UTF-16 address cannot overflow.
    const std::uint64_t unit = m_type == TXTDSP_CODE_UNICODE ? sizeof(WCHAR) : 1;
    auto bytes = ReadBytes(from * unit, count * unit);
    if (!bytes)
        return {};
    if (m_type == TXTDSP_CODE_UNICODE)
        return DecodeUnicode<std::u16string_view>(ByteReader(AsBytes(*bytes)).Wide(count), from, isLast ? 0 : 1);
    // With more than three bytes left, even a four-byte character is whole. UTF-16 spares one unit
    // for the same reason, a surrogate pair being two.
    if (m_type == TXTDSP_CODE_UTF8)
        return DecodeUnicode<std::string_view>(*bytes, from, isLast ? 0 : kLongestUtf8 - 1);
    return DecodeAnsi(std::move(*bytes), from, m_ansi, isLast);
}

} // namespace qv::text
