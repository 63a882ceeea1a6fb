#include "apppub/text/input/pinyin_table.h"

#include "apppub/pub/pub.h"
#include "core/state/core_param.h"
#include "core/util/log.h"
#include "platform/storage/file.h"
#include "platform/text/code_page.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <limits>

namespace qv {
namespace {

constexpr std::string_view kFileFlag = "QVPY";
constexpr std::size_t kSyllableField = PinyinTable::kLongestSyllable + 1;
constexpr std::size_t kMostSyllables = std::numeric_limits<WORD>::max();

bool IsLetter(WCHAR c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

/// Takes everything before the first character that `ends` off the text.
template <typename Predicate>
std::u16string_view TakeUntil(std::u16string_view& text, Predicate ends)
{
    const std::u16string_view taken(text.begin(), std::ranges::find_if(text, ends));
    text.remove_prefix(taken.size());
    return taken;
}

/// Steps over filler, and then over the mark if that comes next.
bool Accept(std::u16string_view& text, WCHAR mark)
{
    TakeUntil(text, [](WCHAR c) { return IsLetter(c) || c == u'=' || c == u'"'; });
    if (!text.starts_with(mark))
        return false;
    text.remove_prefix(1);
    return true;
}

bool CheckFlag(ByteReader& reader)
{
    const std::string_view flag = reader.Chars(kFileFlag.size());
    if (!reader.Ok())
        Log("CQV_ImPinYin: CheckFlag: Read file error!\r\n");
    else if (flag != kFileFlag)
        Log("CQV_ImPinYin: CheckFlag: File flag error!\r\n");
    return flag == kFileFlag;
}

std::nullopt_t Damaged(std::string_view field)
{
    Log("LoadPYInputMethod: Read %s error!\r\n", field);
    return std::nullopt;
}

bool ProcessPYData(std::u16string_view textPath, std::u16string_view dataPath)
{
    const auto text = ReadWholeText(textPath);
    const auto table = text ? PinyinTable::FromText(*text, Core_GetDefCodePage()) : std::nullopt;
    if (text && !table) {
        Log("ProcessPYData: Read file error!\r\n");
        return false;
    }
    if (table && ReplaceFile(dataPath, table->ToData()))
        return true;
    Log("ProcessPYData: Open file %s error!\r\n", table ? dataPath : textPath);
    return false;
}

} // namespace

std::optional<PinyinTable> PinyinTable::FromText(std::string_view text, UINT codePage)
{
    const std::u16string wide = MultiByteToWideChar(codePage, text);
    std::u16string_view rest = wide;
    PinyinTable table;
    while (!Accept(rest, u'=') && !Accept(rest, u'"')) {
        if (rest.empty())
            return table.m_entries.empty() ? std::nullopt : std::optional(std::move(table));
        const auto syllable = TakeUntil(rest, [](WCHAR c) { return !IsLetter(c); });
        if (syllable.size() > kLongestSyllable || !Accept(rest, u'=') || !Accept(rest, u'"'))
            break;
        const auto characters = TakeUntil(rest, [](WCHAR c) { return c < 0x80 || c == u'\uFFFD'; });
        if (!rest.starts_with(u'"') || table.m_entries.size() == kMostSyllables)
            break;
        rest.remove_prefix(1);
        table.m_entries.push_back({ToUtf8(syllable), std::u16string(characters)});
    }
    return std::nullopt;
}

std::optional<PinyinTable> PinyinTable::FromData(ByteSpan data)
{
    ByteReader reader(data);
    if (!CheckFlag(reader))
        return std::nullopt;
    const std::size_t count = reader.U16();
    if (!reader.Ok())
        return Damaged("m_PYData.wTotalCom");
    const DWORD total = reader.U32();
    if (!reader.Ok())
        return Damaged("m_PYData.dwDataSize");

    std::vector<DWORD> starts(count + 1);
    std::ranges::generate(starts, [&] { return reader.U32(); });
    if (!reader.Ok() || !std::ranges::is_sorted(starts) || starts.back() != total)
        return Damaged("m_PYData.dwIndex");

    PinyinTable table;
    table.m_entries.resize(count);
    for (Entry& entry : table.m_entries)
        entry.syllable = reader.PaddedChars(kSyllableField).substr(0, kLongestSyllable);
    if (!reader.Ok())
        return Damaged("szTemp");

    const std::u16string characters = reader.Wide(total);
    if (!reader.Ok())
        return Damaged("m_PYData.lpData");
    for (std::size_t i = 0; i < count; ++i)
        table.m_entries[i].characters = characters.substr(starts[i], starts[i + 1] - starts[i]);
    return table;
}

Bytes PinyinTable::ToData() const
{
    ByteWriter starts, syllables, characters;
    DWORD total = 0;
    for (const Entry& entry : m_entries) {
        starts.U32(total);
        syllables.PaddedChars(entry.syllable, kSyllableField);
        characters.Wide(entry.characters);
        total += static_cast<DWORD>(entry.characters.size());
    }
    ByteWriter file;
    file.Chars(kFileFlag).U16(static_cast<WORD>(m_entries.size())).U32(total);
    return file.Put(starts.Data()).U32(total).Put(syllables.Data()).Put(characters.Data()).Data();
}

std::u16string PinyinTable::Candidates(std::string letters) const
{
    const auto isAmong = [&](std::string_view set) { return set.find(letters.front()) != set.npos; };
    if (letters.empty())
        return {};
    if (letters.size() == 1 && !isAmong("aeo"))
        letters += isAmong("xjqr") ? 'i' : 'a';
    const auto found = std::ranges::find(m_entries, letters, &Entry::syllable);
    return found == m_entries.end() ? std::u16string() : found->characters;
}

std::optional<PinyinTable> LoadPYInputMethod()
{
    const std::u16string path = CQV_Pub::GetAppPath(SYS_APP_DIR, u"Input_PinYin.dat");
    if (const auto data = ReadWholeFile(path))
        if (auto table = PinyinTable::FromData(*data))
            return table;

    if (!Succeeded(ProcessPYData(CQV_Pub::GetAppPath(SYS_APP_DIR, u"Input_PinYin.txt"), path),
                   "LoadPYInputMethod: ProcessPYData() failed!\r\n"))
        return std::nullopt;
    if (const auto data = ReadWholeFile(path))
        return PinyinTable::FromData(*data);
    Log("LoadPYInputMethod: Open %s failed!\r\n", path);
    return std::nullopt;
}

} // namespace qv
