/*
 * Loads the dictionary's index and words, and finds entries by word or by number. Open reads the
 * info file first, since its word count sizes the offset table of the word file, and opens the
 * explanation file last. IsValid looks only at that last file, so a load that broke off halfway
 * does not count as open. A search picks the range of the first letter and halves it until one
 * number is left.
 */
#include "apppub/dictionary/edict.h"

#include "apppub/dictionary/explanation.h"
#include "apppub/pub/pub.h"
#include "core/util/log.h"
#include "core/util/string_util.h"
#include "platform/binary.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"

#include <algorithm>

namespace {

constexpr std::size_t kWordCountOffset = 36562;
constexpr std::size_t kExplanationBytes = 1024;

qv::File OpenPart(std::u16string_view folder, std::u16string_view name)
{
    const std::u16string path = std::u16string(folder).append(name);
    qv::File file(path);
    // Only logs a failure; the closed file is still returned, and callers have to test it.
    qv::Succeeded(file.IsOpen(), "CQV_EDict::Dict_Init Open file %s failed!\r\n", path);
    return file;
}

std::optional<qv::Bytes> SafeReadFile(const qv::File& file, std::uint64_t offset, std::size_t size)
{
    qv::Bytes bytes(size);
    // A short read counts as a failure, so callers get exactly the bytes they asked for or none.
    if (file.ReadAt(offset, bytes) == size)
        return bytes;
    qv::Log("CQV_EDict::SafeReadFile: fread file lGetSize != dwCount error!\r\n");
    return std::nullopt;
}

} // namespace

bool CQV_EDict::Init(EDICT_TYPE type)
{
    if (IsValid())
        return true;
    m_type = type;
    return Open(CQV_Pub::GetAppDir(SYS_APP_DIR));
}

bool CQV_EDict::Open(std::u16string_view folder)
{
    if (IsValid())
        return true;
    std::size_t wordCount = 0;
    if (LoadInfo(OpenPart(folder, u"EDict_Info.bin"), wordCount)
        && LoadWords(OpenPart(folder, u"EDict_Word.bin"), wordCount))
        m_explanations = OpenPart(folder, u"EDict_Explain.bin");
    // Drops the index and words of a load that failed partway, so that GetWordTotal gives 0 again.
    if (!IsValid())
        UnInit();
    return IsValid();
}

bool CQV_EDict::LoadInfo(const qv::File& file, std::size_t& wordCount)
{
    const auto bytes = file ? SafeReadFile(file, 0, kWordCountOffset + sizeof(WORD) + sizeof(DWORD)) : std::nullopt;
    if (!bytes)
        return false;
    qv::ByteReader info(*bytes);
    for (DWORD& start : m_letterStarts)
        start = info.U16();
    info.Seek(kWordCountOffset);
    wordCount = info.U16();

    const DWORD base = m_letterStarts.front();
    // Later code relies on these checks. Sorted starts give no reversed range, the last bound
    // keeps the search inside the word table, and a count of at least one lets FindWordIndex
    // subtract 1 from the total.
    if (wordCount == 0 || !std::ranges::is_sorted(m_letterStarts) || m_letterStarts.back() - base > wordCount) {
        qv::Log("CQV_EDict::Init: the letter index does not fit the words!\r\n");
        return false;
    }
    // Makes the numbers count from 0: starts of 1, 500 and 900 become 0, 499 and 899.
    for (DWORD& start : m_letterStarts)
        start -= base;
    return true;
}

bool CQV_EDict::LoadWords(const qv::File& file, std::size_t wordCount)
{
    // One offset more than there are words, so that the last word has an end too.
    const auto offsets = file ? SafeReadFile(file, 0, (wordCount + 1) * sizeof(DWORD)) : std::nullopt;
    if (!offsets)
        return false;
    qv::ByteReader reader(*offsets);
    // Offsets of 400, 405 and 409 become 0, 5 and 9, for words of 5 and 4 bytes.
    const DWORD base = reader.U32();
    m_wordStarts = {0};
    while (reader.Remaining() > 0) {
        const DWORD end = reader.U32() - base;
        // An offset that goes backwards gives a huge length too.
        if (end - m_wordStarts.back() > kLongestWord) {
            qv::Log("CQV_EDict::Init: word %d is damaged!\r\n", GetWordTotal());
            return false;
        }
        m_wordStarts.push_back(end);
    }

    // The text of the words follows directly after the offset table.
    const auto words = SafeReadFile(file, offsets->size(), m_wordStarts.back());
    if (words)
        m_words = qv::AsChars(*words);
    return words.has_value();
}

std::string_view CQV_EDict::WordBytes(DWORD number) const
{
    // The number must be below GetWordTotal, which callers ensure; the extra last entry makes
    // number + 1 valid.
    return std::string_view(m_words).substr(m_wordStarts[number], m_wordStarts[number + 1] - m_wordStarts[number]);
}

DWORD CQV_EDict::FindWordIndex(std::u16string_view word) const
{
    std::u16string trimmed(word.substr(0, kLongestWord));
    CQV_String::LTrim(trimmed);
    CQV_String::RTrim(trimmed);
    const std::string wanted = qv::ToLower(WideCharToMultiByte(CP_GBK, trimmed));
    if (!IsValid() || wanted.empty() || wanted[0] < 'a' || wanted[0] > 'z')
        return kNoWord;

    const int letter = wanted[0] - 'a';
    // When every word of the letter comes before the wanted one, the search returns the end of the
    // range, which is the next letter's first word. After the last letter that can be the total
    // itself, hence the limit.
    return std::min(GetWordFirstIdx(wanted, m_letterStarts[letter], m_letterStarts[letter + 1]), GetWordTotal() - 1);
}

DWORD CQV_EDict::GetWordFirstIdx(std::string_view word, DWORD first, DWORD end) const
{
    // The range excludes its end. From 10 to 14 the middle is 12; if that word is smaller, 13 is
    // tried next, and if that one is not, the result is 13. Among equal words the first wins.
    while (first < end) {
        const DWORD middle = (first + end) / 2;
        if (qv::CompareNoCase(WordBytes(middle), word) < 0)
            first = middle + 1;
        else
            end = middle;
    }
    return first;
}

std::optional<std::u16string> CQV_EDict::GetWordByIdx(DWORD number) const
{
    if (number >= GetWordTotal())
        return std::nullopt;
    return MultiByteToWideChar(CP_GBK, WordBytes(number));
}

std::optional<EDICT_EXPLANATION> CQV_EDict::GetExplainByIdx(DWORD number) const
{
    if (number >= GetWordTotal())
        return std::nullopt;
    // Reads this entry's offset and the next one, which is its end: number 3 takes the 8 bytes
    // from 12 on. Unlike the words' offsets, these are used as file positions without a base.
    const auto range = SafeReadFile(m_explanations, number * sizeof(DWORD), 2 * sizeof(DWORD));
    if (!range)
        return std::nullopt;
    qv::ByteReader reader(*range);
    const DWORD start = reader.U32();
    const DWORD end = reader.U32();
    // Without this test the unsigned difference would wrap to a huge length, and unrelated bytes
    // would be read as the explanation.
    if (end < start) {
        qv::Log("CQV_EDict::GetExplainByIdx: explanation %d is damaged!\r\n", number);
        return std::nullopt;
    }
    // A longer explanation is cut off at kExplanationBytes.
    const auto bytes = SafeReadFile(m_explanations, start, std::min<std::size_t>(end - start, kExplanationBytes));
    if (!bytes)
        return std::nullopt;
    return qv::ParseExplanation(qv::AsChars(*bytes));
}
