/*
 * Reads an LRC file into lines sorted by time and finds the line for a moment of the song. Parse
 * starts a fresh song, ReadLines cuts and decodes the text, and AnalyseLine takes each line apart
 * into bracketed tags. A tag fills the header while that lasts, or gives a time stamp for Insert,
 * which ends the header. Insert keeps the lines in order, and the binary search in Find relies on
 * that.
 */
#include "audio/lib/lyric.h"

#include "core/state/core_param.h"
#include "core/util/log.h"
#include "platform/storage/file.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"

#include <algorithm>

namespace {

constexpr std::size_t kMostLines = 5000;
constexpr std::size_t kLongestLine = 511;
constexpr std::size_t kLongestTag = 29;
constexpr std::size_t kLongestCodePageText = 126;
/// More than the most lines of the greatest length.
constexpr std::uint64_t kLargestFile = 8 << 20;
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

/// The text between a pair of brackets, and what follows up to the next pair.
struct Tag {
    std::u16string_view content;
    std::u16string_view text;
};

// "[00:12.00][01:30.50]La" gives two tags, the first with an empty text and the second with "La".
// The results are views into the line, which must outlive them.
std::vector<Tag> SplitTags(std::u16string_view line)
{
    std::vector<Tag> tags;
    for (;;) {
        // Without an opening bracket the second search starts at npos and fails too, so one test
        // covers both.
        const std::size_t open = line.find(u'['), close = line.find(u']', open);
        if (close == line.npos)
            return tags;
        // The text of the tag before ran to the end of the line until now; it is cut at this
        // bracket.
        if (!tags.empty())
            tags.back().text = line.substr(0, open);
        tags.push_back({line.substr(open + 1, close - open - 1), line.substr(close + 1)});
        line.remove_prefix(close + 1);
    }
}

bool StartsWithDigit(std::u16string_view text)
{
    return !text.empty() && text[0] >= u'0' && text[0] <= u'9';
}

/// As far as there are digits, and at most kMostDigits.
std::int64_t NumberOf(std::u16string_view text)
{
    constexpr std::size_t kMostDigits = 9;
    constexpr int kBase = 10;
    text.remove_prefix(std::min(text.find_first_not_of(u" \t"), text.size()));
    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+'))
        text.remove_prefix(1);
    std::int64_t number = 0;
    // Nine digits at most keep the later sums in milliseconds far from overflowing 64 bits.
    for (text = text.substr(0, kMostDigits); StartsWithDigit(text); text.remove_prefix(1))
        number = number * kBase + (text[0] - u'0');
    return negative ? -number : number;
}

/// "mm:ss.xx" in milliseconds; minutes and fraction may be missing.
std::optional<std::int64_t> GetStartTime(std::u16string_view stamp)
{
    constexpr int kSecondsPerMinute = 60;
    constexpr int kMsPerSecond = 1000;
    // Indexed by the number of digits in the fraction: ".5", ".50" and ".500" all make 500 ms.
    constexpr int kFractionUnit[] = {0, 100, 10, 1};
    const std::size_t colon = stamp.rfind(u':');
    const std::u16string_view minutes = colon == stamp.npos ? u"" : stamp.substr(0, colon);
    const std::u16string_view seconds = stamp.substr(colon + 1);
    const std::size_t point = seconds.rfind(u'.');
    const std::u16string_view fraction = point == seconds.npos ? u"" : seconds.substr(point + 1);
    // This also turns away tags that are no stamps, such as "ar:Name".
    if ((!minutes.empty() && !StartsWithDigit(minutes)) || !StartsWithDigit(seconds))
        return std::nullopt;

    const int unit = fraction.size() < std::size(kFractionUnit) ? kFractionUnit[fraction.size()] : 0;
    // "01:30.50" gives (1 * 60 + 30) * 1000 + 50 * 10 = 90500.
    return (NumberOf(minutes) * kSecondsPerMinute + NumberOf(seconds)) * kMsPerSecond + NumberOf(fraction) * unit;
}

} // namespace

CQV_Lyric::CQV_Lyric() : m_codePage(static_cast<WORD>(Core_GetDefCodePage())) {}

bool CQV_Lyric::Load(std::u16string_view path, LONG extraOffset)
{
    UnLoad();
    qv::File file(path);
    if (!file)
        return false;
    // Of a larger file, only the first 8 MiB are read.
    qv::Bytes bytes(std::min(file.Size(), kLargestFile));
    if (!qv::Succeeded(bytes.size() >= kUtf16Mark.size() && file.ReadExactly(bytes),
                       "CQV_Lyric::Load: read file %s failed!\r\n", path))
        return false;
    Parse(bytes, extraOffset);
    return true;
}

void CQV_Lyric::Parse(qv::ByteSpan file, LONG extraOffset)
{
    // The members not named here return to their defaults, which empties the lines and opens the
    // header again.
    m_song = {.loadOffset = extraOffset, .valid = true};
    qv::ByteReader in(file);
    // Lines are decoded before they are taken apart: in GBK, a bracket may be the second half of a character.
    if (in.Accept(kUtf16Mark))
        ReadLines<WCHAR>(in.Wide(in.Remaining() / sizeof(WCHAR)), kLongestLine,
                         [](std::u16string_view line) { return line; });
    else
        ReadLines(qv::AsChars(file), kLongestCodePageText,
                  [this](std::string_view line) { return MultiByteToWideChar(m_codePage, line); });
}

template <typename Char, typename Decode>
void CQV_Lyric::ReadLines(std::basic_string_view<Char> text, std::size_t longestText, Decode decode)
{
    // find_first_of takes this as a zero-terminated set, so the NUL ends the set and is not itself
    // searched for.
    constexpr Char kLineEnds[] = {'\r', '\n', '\0'}; // a carriage return or a line feed
    while (!text.empty() && m_song.lines.size() < kMostLines) {
        const std::size_t end = std::min(text.find_first_of(kLineEnds), text.size());
        // A line's text stops at a NUL, and what follows it up to the line's end is dropped.
        const std::basic_string_view<Char> line = text.substr(0, end);
        // The length is cut before decoding, so it counts bytes for code page text. The decoded
        // string lives until the call returns, long enough for the views that AnalyseLine takes of
        // it.
        AnalyseLine(decode(line.substr(0, std::min({line.find(Char()), end, kLongestLine}))), longestText);
        // In a file with CR LF, the LF leaves an empty line behind, which has no tags and does
        // nothing.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

void CQV_Lyric::AnalyseLine(std::u16string_view line, std::size_t longestText)
{
    const std::vector<Tag> tags = SplitTags(line);
    for (auto tag = tags.begin(); tag != tags.end(); ++tag) {
        // The cut applies to header values too: after "ar:" there is room for 26 characters.
        const std::u16string_view content = tag->content.substr(0, kLongestTag);
        if (content.size() < 2 || (m_song.inHeader && CheckTag(content)))
            continue;
        // Stamps that stand side by side share the text after the last of them.
        const auto withText = std::find_if(tag, tags.end() - 1, [](const Tag& later) { return !later.text.empty(); });
        if (const auto stamp = GetStartTime(content))
            Insert(*stamp, withText->text.substr(0, longestText));
    }
}

// Compares only the start of the tag, in any case of letters. True means that the tag is used up
// and is not tried as a stamp.
bool CQV_Lyric::CheckTag(std::u16string_view content)
{
    LYRIC_HEADER& header = m_song.header;
    std::u16string offset;
    const std::pair<std::u16string_view, std::u16string*> known[] = {{u"ar", &header.artist}, {u"ti", &header.title},
                                                                     {u"al", &header.album},  {u"by", &header.author},
                                                                     {u"offset", &offset},    {u"key", &header.key}};
    for (const auto& [name, value] : known) {
        if (!qv::StartsWithNoCase(content, name))
            continue;
        *value = content.substr(std::min(name.size() + 1, content.size()));
        if (value == &offset)
            header.offset = NumberOf(offset);
        return true;
    }
    return false;
}

void CQV_Lyric::Insert(std::int64_t stamp, std::u16string_view text)
{
    // Comes before the return below, so even a stamp without text ends the header. The offset can
    // then no longer change, and all lines are shifted by the same amount.
    m_song.inHeader = false;
    // Stamps without text are dropped until there is a first line; later ones are kept and show an
    // empty line.
    if (m_song.lines.empty() && text.empty())
        return;
    // With an offset of 500, a stamp of 12000 becomes 11500, and one of 300 becomes 0 instead of
    // wrapping to a huge time.
    const auto time =
        static_cast<DWORD>(std::clamp<std::int64_t>(stamp - m_song.loadOffset - m_song.header.offset, 0, UINT32_MAX));
    m_song.lines.insert(m_song.lines.begin() + static_cast<std::ptrdiff_t>(Find(time)), {time, std::u16string(text)});
}

std::size_t CQV_Lyric::Find(DWORD time, std::size_t start) const
{
    const auto& lines = m_song.lines;
    // The search covers all lines, and `start` only raises the result. Both parts are at most the
    // number of lines, which stands for no later line.
    return std::max<std::size_t>(std::ranges::upper_bound(lines, time, {}, &LineLyric::time) - lines.begin(),
                                 std::min(start, lines.size()));
}

bool CQV_Lyric::GetItemByID(DWORD index, LineLyric& line) const
{
    if (index >= GetTotalNum())
        return false;
    line = m_song.lines[index];
    return true;
}

DWORD CQV_Lyric::GetTimeByID(DWORD index) const
{
    // The test for an empty list comes first, since 0 - 1 would wrap.
    return m_song.lines.empty() ? 0 : m_song.lines[std::min(index, GetTotalNum() - 1)].time;
}

int CQV_Lyric::GetItemIDByTime(DWORD time, DWORD start) const
{
    // The line before the first later one is being sung. With lines at 1000 and 5000, time 3000
    // gives 1 - 1 = 0, and time 500 gives -1, which is kNoLine. Time 0 has no line, even if one
    // starts there.
    return time == 0 ? kNoLine : static_cast<int>(Find(time, start)) - 1;
}
