/*
 * Turns the data files into a tree of files, groups and records, and answers searches by walking
 * it. Init reads each file's bytes and passes them to LoadFile, which calls ParseRecord
 * repeatedly, moving on by the bytes each item consumed. Search trims the key and lets SearchInfo
 * descend from the root, gathering hits in one comma-separated string. Init replaces the whole
 * tree, so references into the old one do not survive it.
 */
#include "reference/finder/finder_data.h"

#include "apppub/pub/directories.h"
#include "apppub/pub/pub.h"
#include "core/state/core_param.h"
#include "core/util/log.h"
#include "platform/storage/file.h"
#include "platform/text/code_page.h"

namespace qv::finder {
namespace {

// The place and code limits count bytes in the file, before conversion; the key's limit counts
// UTF-16 units.
constexpr std::size_t kLongestPlace = 255;
constexpr std::size_t kLongestCode = 31;
constexpr std::size_t kLongestKey = 63;
constexpr std::size_t kFields = 3;

bool IsLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

std::u16string Wide(std::string_view bytes)
{
    return MultiByteToWideChar(Core_GetDefCodePage(), bytes);
}

void Append(std::u16string& result, std::u16string_view text)
{
    if (!result.empty())
        result += u',';
    result += text;
}

std::u16string_view Trimmed(std::u16string_view text)
{
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

int CQV_FinderElement::MatchPlace(std::u16string_view place, std::u16string_view key)
{
    if (place == key)
        return 1;
    // An empty key would be found in every place; SearchInfo turns it away before it gets here.
    return place.size() >= key.size() && place.find(key) != std::u16string_view::npos ? 2 : 0;
}

bool CQV_FinderElement::SearchInfo(std::u16string_view key, FINDER_TYPE type, std::u16string& result, bool found) const
{
    if (key.empty()) {
        Log("CQV_FinderElement::SearchInfo() wrong information to be searched!\r\n");
        return false;
    }
    const std::u16string& area = m_szData[FINDER_DIST_CODE];
    const std::u16string& post = m_szData[FINDER_POSTCODE];
    // File and group nodes carry no codes, so they give no hit themselves and only their children
    // are searched.
    if (!area.empty() || !post.empty()) {
        // A key equal to the code gives the place, and a key found in the place gives the code: in
        // an area code search of "Haidian 100080 010", "010" appends "Haidian" and "Haidi" appends
        // "010". A record without an area code is compared by its postcode instead, but then has
        // no area code to give for its place.
        const std::u16string& compared = type == FINDER_TYPE_POSTCODE ? post : (area.empty() ? post : area);
        const std::u16string& wanted = type == FINDER_TYPE_POSTCODE ? post : area;
        if (!compared.empty() && compared == key) {
            Append(result, m_szData[FINDER_PLACE]);
            found = true;
        } else if (MatchPlace(m_szData[FINDER_PLACE], key) != 0 && !wanted.empty()) {
            Append(result, wanted);
            found = true;
        }
    }
    for (const CQV_FinderElement& child : m_Children)
        found = child.SearchInfo(key, type, result, found);
    return found;
}

// Reads one item from start, whose first byte that is neither a space nor a line end decides its
// kind. For "Haidian 100080 010\r\n" it stops after the '\r' with 19 bytes consumed; the '\n' is
// skipped as the next item begins.
FinderItem CQV_FinderData::ParseRecord(std::string_view data, std::size_t start)
{
    FinderItem item;
    std::array<std::string, kFields> fields;
    std::size_t field = 0;
    std::size_t at = start;
    for (; at < data.size(); ++at) {
        const char byte = data[at];
        if (item.kind == FinderItem::Nothing) {
            if (byte == '[') {
                item.kind = FinderItem::Group;
                continue;
            }
            if (byte == ' ' || IsLineEnd(byte))
                continue;
            item.kind = FinderItem::Record;
        }
        // A group's name runs to the ']', spaces and line ends included, or to the end of the data
        // if there is none.
        if (item.kind == FinderItem::Group) {
            if (byte == ']') {
                ++at;
                break;
            }
            if (fields[0].size() < kLongestPlace)
                fields[0] += byte;
            continue;
        }
        if (byte == ' ') {
            // Several spaces in a row separate fields like a single one.
            if (fields[field].empty())
                continue;
            if (++field == kFields) {
                ++at;
                break;
            }
            continue;
        }
        if (IsLineEnd(byte)) {
            ++at;
            break;
        }
        // Bytes beyond the limit are dropped but still consumed, so the next field starts in the
        // right place.
        if (fields[field].size() < (field == FINDER_PLACE ? kLongestPlace : kLongestCode))
            fields[field] += byte;
    }
    item.consumed = at - start;
    for (std::size_t i = 0; i < kFields; ++i)
        item.fields[i] = Wide(fields[i]);
    return item;
}

std::optional<CQV_FinderElement> CQV_FinderData::LoadFile(std::string_view data)
{
    // Anything from the first zero byte on is ignored.
    data = data.substr(0, data.find('\0'));
    CQV_FinderElement file;
    for (std::size_t at = 0; at < data.size();) {
        FinderItem item = ParseRecord(data, at);
        // Advancing by at least one byte guarantees that the loop ends.
        at += std::max<std::size_t>(item.consumed, 1);
        if (item.kind == FinderItem::Group) {
            // A group followed by another group must hold a record, or the whole file is refused.
            if (!file.m_Children.empty() && file.m_Children.back().m_Children.empty()) {
                Log("CQV_FinderElement::AddSpace() uTotal is 0!\r\n");
                return std::nullopt;
            }
            // Records that come before the first group have no parent and are skipped.
            file.m_Children.push_back({.m_szData = {std::move(item.fields[0])}});
        } else if (item.kind == FinderItem::Record && !file.m_Children.empty()) {
            auto& [place, second, third] = item.fields;
            CQV_FinderElement record;
            record.m_szData[FINDER_PLACE] = std::move(place);
            // With three fields the postcode comes before the area code; with two, the single code
            // is the area code and the postcode stays empty.
            if (!third.empty()) {
                record.m_szData[FINDER_DIST_CODE] = std::move(third);
                record.m_szData[FINDER_POSTCODE] = std::move(second);
            } else {
                record.m_szData[FINDER_DIST_CODE] = std::move(second);
            }
            file.m_Children.back().m_Children.push_back(std::move(record));
        }
    }
    // The last group may be empty; it is then left out.
    if (!file.m_Children.empty() && file.m_Children.back().m_Children.empty())
        file.m_Children.pop_back();
    if (file.m_Children.empty())
        return std::nullopt;
    return file;
}

std::optional<std::string> CQV_FinderData::ReadData(std::string_view path)
{
    const std::u16string relative = Wide(path);
    // Without a backslash rfind gives npos, and adding 1 wraps to 0, so the whole path is the
    // name.
    const std::u16string name = relative.substr(relative.rfind(u'\\') + 1);
    // The full relative path under the flash directory is tried first, then the bare file name in
    // the toolbox directory.
    for (const std::u16string& full :
         {CQV_Pub::GetAppPath(NAND_FLASH_DIR, relative), CQV_Pub::GetAppPath(SYS_TOOLBOX_DIR, name)}) {
        if (auto bytes = qv::ReadWholeText(full))
            return bytes;
    }
    Log("CQV_FinderData::ReadData() Open file %s faile!\r\n", path);
    return std::nullopt;
}

bool CQV_FinderData::Init()
{
    m_Root = {};
    // Each file keeps its own slot in the order of kFiles; one that fails to load leaves an empty
    // node there.
    m_Root.m_Children.resize(std::size(kFiles));
    bool loaded = false;
    for (std::size_t file = 0; file < std::size(kFiles); ++file) {
        const auto data = ReadData(kFiles[file]);
        if (!data)
            continue;
        if (auto node = LoadFile(*data)) {
            m_Root.m_Children[file] = std::move(*node);
            loaded = true;
        }
    }
    return loaded;
}

bool CQV_FinderData::Search(std::u16string_view key, FINDER_TYPE type, std::u16string& result) const
{
    // The key is cut to 63 units before trimming, so leading blanks count towards the limit. Hits
    // are appended to whatever result already holds.
    const std::u16string_view trimmed = Trimmed(key.substr(0, kLongestKey));
    return m_Root.SearchInfo(trimmed, type, result, false);
}

} // namespace qv::finder
