/*
 * Loads, edits and saves an INI text that an IniStore holds together with its index. Loading turns
 * the bytes of a file into the held text, lookups ask the index, and saving turns the text back
 * into bytes. An edit does not change the text in place: the index builds a complete new one,
 * which the store then takes over. What the index returns points into the held text, so it is
 * copied while the store is still locked.
 */
#include "core/ini/ini.h"

#include "core/ini/ini_store.h"
#include "core/util/log.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/text/code_page.h"
#include "platform/text/unicode.h"

#include <mutex>

namespace qv {
namespace {

constexpr char16_t kByteOrderMark = u'\uFEFF';
/// A row of numbers takes no more once it is longer than this.
constexpr std::size_t kLongestRow = 960;
/// Anything larger is not an INI file, whatever its name.
constexpr std::size_t kLargestFile = 16 << 20;

// A UTF-16 file is held as UTF-8, so that one parser serves both kinds and the shared copy is small.

std::string Utf8FromFile(std::span<const BYTE> bytes)
{
    // The bytes FE FF give 0xFEFF and mean big-endian. FF FE, or no mark at all, is read as
    // little-endian.
    const bool bigEndian = bytes.size() >= 2 && (bytes[0] << 8 | bytes[1]) == kByteOrderMark;
    // An odd last byte is dropped.
    std::u16string text(bytes.size() / 2, u'\0');
    // As an index, bigEndian counts as 0 or 1 and selects the low byte: for the big-endian pair 00
    // 41 that is the second one, which gives 0x0041.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i + bigEndian] | bytes[2 * i + !bigEndian] << 8);
    return ToUtf8(std::u16string_view(text).substr(text.starts_with(kByteOrderMark)));
}

std::vector<BYTE> FileFromUtf8(std::string_view text)
{
    std::vector<BYTE> bytes;
    // The file gets a mark and little-endian units, whichever byte order it was loaded with.
    for (const char16_t unit : kByteOrderMark + FromUtf8(text))
        bytes.insert(bytes.end(), {LOBYTE(unit), HIBYTE(unit)});
    return bytes;
}

IniIndex::Brackets ToBrackets(std::string_view pair)
{
    // Anything but exactly two characters falls back on the defaults of Brackets, [ and ].
    return pair.size() == 2 ? IniIndex::Brackets{pair[0], pair[1]} : IniIndex::Brackets{};
}

} // namespace

IniFile::IniFile(Encoding encoding, std::string_view brackets)
    : m_encoding(encoding), m_store(std::make_unique<IniStore>(ToBrackets(brackets)))
{
}

IniFile::~IniFile() = default;

bool IniFile::Open(std::u16string_view path)
{
    // Each failure ends in Close below, so a text that was open before does not stay readable as
    // if it came from the new path.
    if (path.empty())
        Log("Ini::Open: szIniPath is NULL!\r\n");
    else if (const auto contents = ReadWholeFile(path, kLargestFile); contents && Load(*contents, path))
        return true;
    else
        Log("Ini::Open %s failed!\r\n", path);
    Close();
    return false;
}

bool IniFile::Create(std::u16string_view path)
{
    // Nothing reaches the disk before the first save, so that a power cut before it cannot leave a new,
    // empty file that reads as a missing one. A path that Save could not write fails now rather than then.
    const std::size_t slash = path.find_last_of(u"\\/");
    // A bare name, or one directly under the root, has no folder to check. For
    // \NandFlash\Bench.ini the last separator is at 10 and \NandFlash is checked.
    const bool inFolder = slash == path.npos || slash == 0 || IsFolder(path.substr(0, slash));
    if (!path.empty() && inFolder && !IsFolder(path) && Load({}, path))
        return true;
    Log("Ini::Create %s failed!\r\n", path);
    Close();
    return false;
}

bool IniFile::Load(std::span<const BYTE> contents)
{
    // The path is empty here, so a later Save has no file of its own to fall back on and needs a
    // path.
    return Load(contents, {});
}

bool IniFile::Load(std::span<const BYTE> contents, std::u16string_view path)
{
    // Converted before the lock is taken, so that other threads do not wait for it.
    std::string text =
        m_encoding == Encoding::Utf16 ? Utf8FromFile(contents) : std::string(contents.begin(), contents.end());
    const std::lock_guard lock(*m_store);
    // The old text goes first: the shared pool need not hold both.
    m_store->Clear();
    // Clear and Set run under one lock, so no other holder of it sees the gap between them. If Set
    // fails, the earlier text is not brought back.
    return m_store->Set(std::move(text), std::u16string(path));
}

bool IniFile::Save(std::u16string_view path) const
{
    // Held until the file is written, so that no edit comes between fetching the text and storing
    // it.
    const std::lock_guard lock(*m_store);
    if (path.empty())
        path = m_store->Path();
    const std::string_view text = m_store->Text();
    const auto contents =
        m_encoding == Encoding::Utf16 ? FileFromUtf8(text) : std::vector<BYTE>(text.begin(), text.end());
    // Without the IsOpen test, saving a closed object could overwrite an existing file.
    if (m_store->IsOpen() && ReplaceFile(path, contents))
        return true;
    Log("Ini::Save %s failed!\r\n", path);
    return false;
}

void IniFile::Close()
{
    const std::lock_guard lock(*m_store);
    m_store->Clear();
}

void IniFile::SetMemoryFunc(SharedIniText& slot, Allocate allocate, Free free)
{
    m_store->Share(slot, allocate, free);
}

bool IniFile::IsValid() const
{
    const std::lock_guard lock(*m_store);
    return m_store->IsOpen();
}

std::u16string IniFile::GetIniPath() const
{
    const std::lock_guard lock(*m_store);
    return m_store->Path();
}

int IniFile::GetIndexNum() const
{
    const std::lock_guard lock(*m_store);
    return static_cast<int>(m_store->Index().SectionCount());
}

int IniFile::FindIndex(std::string_view section) const
{
    const std::lock_guard lock(*m_store);
    const auto position = m_store->Index().FindSection(section);
    return position ? static_cast<int>(*position) : -1;
}

// Lists one name for each header: a name that occurs twice is listed twice, while FindIndex gives
// only its first position.
std::vector<std::string> IniFile::GetIndexNames() const
{
    const std::lock_guard lock(*m_store);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < m_store->Index().SectionCount(); ++i)
        names.emplace_back(m_store->Index().SectionName(i));
    return names;
}

bool IniFile::DeleteIndex(std::string_view section)
{
    const std::lock_guard lock(*m_store);
    // The result is a string of its own, so it does not depend on the text that Set replaces.
    auto text = m_store->Index().WithoutSection(section);
    return text && m_store->Set(std::move(*text), m_store->Path());
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const
{
    const std::lock_guard lock(*m_store);
    // The view is turned into a string before the lock is released, since a later edit may replace
    // the text it points into.
    return std::optional<std::string>(m_store->Index().FindValue(section, key));
}

std::u16string IniFile::Decode(std::string_view value, UINT codePage) const
{
    // The text of a UTF-16 file is held as UTF-8, so the code page matters for byte files only.
    return m_encoding == Encoding::Utf16 ? FromUtf8(value) : MultiByteToWideChar(codePage, value);
}

bool IniFile::ReadSize(std::string_view section, std::string_view key, QV_SIZE& size) const
{
    return Section(section).Read(key, size);
}

bool IniFile::ReadPos(std::string_view section, std::string_view key, QV_POS& position) const
{
    return Section(section).Read(key, position);
}

bool IniFile::ReadRect(std::string_view section, std::string_view key, QV_RECT& rect) const
{
    return Section(section).Read(key, rect);
}

bool IniFile::ReadMatrix(std::string_view section, std::string_view key, QV_MATRIX& matrix) const
{
    return Section(section).Read(key, matrix);
}

bool IniFile::ReadColor(std::string_view section, std::string_view key, COLORREF& color) const
{
    return Section(section).ReadColor(key, color);
}

bool IniFile::ReadTxtParam(std::string_view section, std::string_view key, QV_TXT_PARAM& style) const
{
    return Section(section).Read(key, style);
}

std::u16string IniFile::ReadText(std::string_view section, std::string_view key, UINT codePage) const
{
    return Section(section).Text(key, codePage);
}

bool IniFile::WriteNumbers(std::string_view section, std::string_view key, std::span<const std::int64_t> numbers)
{
    std::string row;
    for (const std::int64_t number : numbers) {
        // Tested before a number is added, so a row of exactly 960 characters still takes one
        // more. Numbers after that are left out without changing the result.
        if (row.size() > kLongestRow)
            break;
        row += Format(row.empty() ? "%d" : ",%d", number);
    }
    // With no numbers there is nothing to write, and an existing value stays as it is.
    return !row.empty() && WriteText(section, key, row);
}

bool IniFile::WriteText(std::string_view section, std::string_view key, std::u16string_view text, UINT codePage)
{
    // Only encodes the text; the overload for bytes does the edit.
    return WriteText(section, key, m_encoding == Encoding::Utf16 ? ToUtf8(text) : WideCharToMultiByte(codePage, text));
}

bool IniFile::WriteText(std::string_view section, std::string_view key, std::string_view text)
{
    const std::lock_guard lock(*m_store);
    // Copies the whole text for each write. The copy reaches the store only if a file is open and
    // the names were accepted.
    auto edited = m_store->Index().WithValue(section, key, text);
    return m_store->IsOpen() && edited && m_store->Set(std::move(*edited), m_store->Path());
}

} // namespace qv
