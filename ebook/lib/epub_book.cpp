/*
 * Opens a book that lies unpacked in a folder and reads its chapters as plain text. Init() checks
 * the media type, follows the container to the package document and turns the spine into a list,
 * in which a chapter's id is its position. A chapter's href is resolved against the package's
 * folder, held within the tree and parsed into the shared text, headings and title, which the next
 * parse overwrites. The last chapter read whole is remembered, so that asking for it again touches
 * no file.
 */
#include "ebook/lib/epub_book.h"

#include "core/util/log.h"
#include "ebook/lib/book_limits.h"
#include "ebook/lib/book_names.h"
#include "ebook/lib/contained_path.h"
#include "ebook/lib/xml/xml_parser.h"
#include "platform/binary.h"
#include "platform/storage/file.h"
#include "platform/text/case.h"
#include "platform/text/code_page.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kMediaType = "application/epub+zip";
constexpr std::size_t kLongestMediaType = 63;
constexpr std::size_t kLongestListText = 255;
constexpr std::size_t kLongestTitle = 258;

std::optional<std::string> ReadData(qv::File& file)
{
    const std::uint64_t size = file.Size();
    if (size == 0) {
        qv::Log("CQV_EPubBook::ReadData() file is Null!\n");
        return std::nullopt;
    }
    if (size > qv::kLargestBookFile) {
        qv::Log("CQV_EPubBook::ReadData() scData new [%d] return NULL!\r\n", size + 1);
        return std::nullopt;
    }
    std::string data(size, '\0');
    if (!qv::Succeeded(file.ReadExactly({reinterpret_cast<BYTE*>(data.data()), data.size()}),
                       "CQV_EPubBook::ReadData() read file return FALSE!\r\n"))
        return std::nullopt;
    return data;
}

std::optional<std::string> GetFileData(std::u16string_view path)
{
    if (qv::File file(path); file)
        return ReadData(file);
    qv::Log("CQV_EPubBook::GetFileData: Open %s failed!\r\n", path);
    return std::nullopt;
}

/// The tree of a file that could be parsed to its end. It belongs to the parser.
const CQV_XMLElement* GetEPubRoot(CQV_XMLParser& parser, std::u16string_view path)
{
    const auto data = GetFileData(path);
    if (!qv::Succeeded(data.has_value(), "CQV_EPubBook::GetEPubRoot(): GetFileData() return NULL!\r\n"))
        return nullptr;
    // Any result but kComplete is refused, since a list could then lack its tail. The element
    // belongs to `parser`, which the caller has to keep alive while using it.
    return parser.parse(*data) == CQV_XMLParser::kComplete ? parser.GetRootElement() : nullptr;
}

/// Cuts the text at the end of its first line that is not blank.
std::string_view DeleteChangeLine(std::string_view text)
{
    return text.substr(0, text.find_first_of("\r\n", text.find_first_not_of(" \r\n")));
}

/// At most `most` units, without half of a character at the end.
std::u16string CutBetweenCharacters(std::u16string text, std::size_t most)
{
    // The surrogate test counts as 0 or 1: with `most` 255 and a high surrogate at index 254, the
    // text shrinks to 254 units. `most` must be at least 1.
    if (text.size() > most)
        text.resize(most - qv::IsHighSurrogate(text[most - 1]));
    return text;
}

/// The text of the document's first title element, on one line. Nothing when there is no such element.
std::vector<std::pair<DWORD, DWORD>> HeadingsOf(const CQV_XMLParser& parser)
{
    std::vector<std::pair<DWORD, DWORD>> headings;
    for (const auto& [begin, end] : parser.GetHeadings())
        headings.emplace_back(static_cast<DWORD>(begin), static_cast<DWORD>(end));
    return headings;
}

std::optional<std::u16string> FindTitle(const CQV_XMLParser& parser)
{
    const CQV_XMLElement* root = parser.GetRootElement();
    const CQV_XMLElement* element = root ? root->GetElementRoot("title") : nullptr;
    if (!element)
        return std::nullopt;

    std::u16string title;
    // Control characters, spaces and the ideographic space all count as blanks. A run of them
    // becomes one space, and none is written at the start.
    for (const char16_t character : element->GetCHildDataByIdx(0)) {
        if (character > u' ' && character != u'\u3000')
            title += character;
        else if (!title.empty() && title.back() != u' ')
            title += u' ';
    }
    // For a title of blanks alone the search gives npos, and npos + 1 is 0, so the result is an
    // empty title and not nullopt.
    title.resize(title.find_last_not_of(u' ') + 1);
    return CutBetweenCharacters(std::move(title), kLongestTitle);
}

/// One attribute of an element's children, looked up by another. Of equal keys the first holds.
class ChildIndex {
public:
    ChildIndex(const CQV_XMLElement* parent, std::string_view keyAttribute, std::string_view valueAttribute)
    {
        if (!parent)
            return;
        m_values.reserve(parent->GetChildrenNum());
        for (const auto& child : parent->GetChildren()) {
            // Keys are lower-cased here and in Find(), so that ids and hrefs match whatever their
            // case. A child that lacks either attribute is left out.
            const auto key = child->GetVariable(keyAttribute);
            const auto value = child->GetVariable(valueAttribute);
            if (key && value)
                m_values.try_emplace(qv::ToLower(*key), *value);
        }
    }

    std::string Find(std::string_view key) const
    {
        const auto found = m_values.find(qv::ToLower(key));
        return std::string(found == m_values.end() ? std::string_view() : found->second);
    }

private:
    // The values are views, so the element tree must outlive the index; Find() hands out a copy.
    std::unordered_map<std::string, std::string_view> m_values;
};

} // namespace

bool CQV_EPubBook::Init(std::u16string_view rootDir, std::u16string_view epubPath, std::size_t dispLen)
{
    // The remembered chapter has to go too, or an id of the new book could be answered with the
    // old text. The arguments must not view this object's own strings, which are cleared before
    // they are copied.
    UnInit();
    m_rootDir = rootDir;
    m_epubPath = epubPath;
    m_dispLen = dispLen;

    if (!qv::Succeeded(IsEpub(), "CQV_EPubBook::Init: IsEpub() return FALSE!\r\n"))
        return false;
    const auto packagePath = GetRootPath();
    if (!qv::Succeeded(packagePath.has_value(), "CQV_EPubBook::Init: GetRootPath() return FALSE!\r\n"))
        return false;
    m_valid = GetList(*packagePath);
    qv::Succeeded(m_valid, "CQV_EPubBook::Init: GetList() return FALSE!\r\n");
    return m_valid;
}

bool CQV_EPubBook::IsEpub() const
{
    qv::File file(m_rootDir + u"mimetype");
    if (!qv::Succeeded(file.IsOpen(), "CQV_EPubBook::IsEpub: open file failed!\r\n"))
        return false;
    std::array<BYTE, kLongestMediaType> buffer;
    const std::string_view text = qv::AsChars(std::span(buffer).first(file.Read(buffer)));
    // The text ends at a NUL or at the first line break after some content. A trailing CR LF does
    // no harm, but a leading one stays and makes the comparison fail.
    return qv::EqualsNoCase(DeleteChangeLine(text.substr(0, text.find('\0'))), kMediaType);
}

/// Where the package document lies within the tree.
std::optional<std::u16string> CQV_EPubBook::GetRootPath() const
{
    CQV_XMLParser parser;
    const CQV_XMLElement* container = GetEPubRoot(parser, m_rootDir + u"META-INF\\container.xml");
    if (!qv::Succeeded(container != nullptr, "CQV_EPubBook::GetRootPath(): GetEPubRoot() return NULL!\r\n"))
        return std::nullopt;
    const auto path = container->GetVariable("rootfile", "full-path", std::size_t{0});
    return path ? qv::ContainedPath(qv::DecodeName(*path, parser.GetCodePage() == CP_UTF8)) : std::nullopt;
}

bool CQV_EPubBook::GetList(std::u16string_view packagePath)
{
    m_contentDir = m_rootDir;
    // For OEBPS\book.opf this adds OEBPS\. Without a separator rfind() gives npos, npos + 1 wraps
    // to 0, and the content folder is the root itself.
    m_contentDir += packagePath.substr(0, packagePath.rfind(u'\\') + 1);

    CQV_XMLParser parser;
    const CQV_XMLElement* package = GetEPubRoot(parser, std::u16string(m_rootDir).append(packagePath));
    m_utf8Package = parser.GetCodePage() == CP_UTF8;
    return qv::Succeeded(package != nullptr, "CQV_EPubBook::GetList(): GetEPubRoot() return NULL!\r\n")
           && qv::Succeeded(GetListData(*package), "CQV_EPubBook::GetList(): GetListData() return FALSE!\r\n");
}

bool CQV_EPubBook::GetListData(const CQV_XMLElement& package)
{
    const CQV_XMLElement* spine = package.GetElementRoot("spine");
    const CQV_XMLElement* manifest = package.GetElementRoot("manifest");
    const CQV_XMLElement* guide = package.GetElementRoot("guide");
    if (!qv::Succeeded(spine != nullptr, "CQV_EPubBook::GetListData():Get pOrder return FALSE\r\n")
        || !qv::Succeeded(manifest != nullptr, "CQV_EPubBook::GetListData():Get pPath new return FALSE\r\n"))
        return false;
    // A book may go without its guide: the chapters are then listed without titles.
    qv::Succeeded(guide != nullptr, "CQV_EPubBook::GetListData():Get pTitle return FALSE\r\n");
    if (!qv::Succeeded(spine->GetChildrenNum() != 0, "CQV_EPubBook::GetListData() title total is NULL!\r\n"))
        return false;

    const ChildIndex hrefs(manifest, "id", "href");
    const ChildIndex titles(guide, "href", "title");
    if (const CQV_XMLElement* order = spine->GetVariableRoot("itemref")) {
        for (const auto& reference : order->GetChildren()) {
            // A reference without an idref is skipped. One whose id the manifest lacks is kept
            // with an empty href, so it holds its number and fails on reading.
            if (const auto id = reference->GetVariable("idref")) {
                const std::string href = hrefs.Find(*id);
                // An empty href is not looked up, as it could match a guide entry whose own href
                // is empty.
                m_listItem.push_back({href, href.empty() ? href : titles.Find(href)});
            }
        }
    }
    return true;
}

std::u16string CQV_EPubBook::GetListByID(UINT id) const
{
    if (id >= GetTotal())
        return {};
    const Chapter& chapter = m_listItem[id];
    return CutBetweenCharacters(chapter.title.empty() ? qv::DecodeHref(chapter.href, m_utf8Package)
                                                      : qv::FromUtf8(chapter.title),
                                kLongestListText);
}

std::string CQV_EPubBook::GetFilePathByID(UINT id) const
{
    return id < GetTotal() ? m_listItem[id].href : std::string();
}

bool CQV_EPubBook::GetFileDataWithLen(UINT id, std::size_t len)
{
    if (id >= GetTotal())
        return false;
    // `len` plays no part here: the remembered text is whole and may be longer than was asked for.
    if (id == m_cachedChapter)
        return true;

    const std::u16string href = qv::DecodeHref(m_listItem[id].href, m_utf8Package);
    const auto path = qv::ContainedPath(m_contentDir.substr(m_rootDir.size()) + href);
    if (href.empty() || !path) {
        qv::Log("CQV_EPubBook::GetFileDataWithLen: Chapter %d is not in the book!\r\n", id);
        return false;
    }
    const auto data = GetFileData(m_rootDir + *path);
    // Nothing has been changed up to here, so a file that cannot be read leaves the previous
    // chapter's text in place and still remembered.
    if (!data)
        return false;

    CQV_XMLParser parser;
    const CQV_XMLParser::Result result = parser.parse(*data, &m_text, std::min(len, m_dispLen));
    m_headings = HeadingsOf(parser);
    m_title = FindTitle(parser).value_or(u"");
    // The parse has overwritten m_text, so the old chapter must be forgotten before the check
    // below can return.
    m_cachedChapter.reset();
    if (!parser.GetRootElement() || result == CQV_XMLParser::kFailed)
        return false;
    // A text that was cut by the limit is not remembered, so that a later call with a larger `len`
    // parses the file again.
    if (result == CQV_XMLParser::kComplete && !m_text.empty())
        m_cachedChapter = id;
    return true;
}

bool CQV_EPubBook::GetFileDataBytePath(std::u16string_view path, std::u16string& out, std::size_t len,
                                       std::u16string* title, std::vector<std::pair<DWORD, DWORD>>* headings)
{
    out.clear();
    if (title)
        title->clear();
    if (headings)
        headings->clear();

    const auto data = GetFileData(path);
    CQV_XMLParser parser;
    if (!data || parser.parse(*data, &out, len) == CQV_XMLParser::kFailed)
        return false;
    // Filled in before the title is looked at, because a missing title makes the result false
    // although the text and headings hold.
    if (headings)
        *headings = HeadingsOf(parser);
    if (!title)
        return true;

    const auto found = FindTitle(parser);
    *title = found.value_or(u"");
    return found.has_value();
}
