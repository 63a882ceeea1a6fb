/*
 * Drives a parse from begin() through any number of parse_chunk() calls to end(), or all at once
 * through parse(). The state, the stack of open elements and the tree last from chunk to chunk,
 * while the chunk and the output are borrowed for one call. Tags go through Push() and Pop(),
 * which keep the stack that on_tag_open() and on_cdata() consult. Text passes from FlushText() to
 * on_cdata(), which records titles in the tree and writes body text to the output.
 */
#include "ebook/lib/xml/xml_parser.h"

#include "core/util/log.h"
#include "platform/text/case.h"
#include "platform/text/unicode.h"

#include <algorithm>

using Result = CQV_XMLParser::Result;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::u16string_view kParagraphIndent = u"\u3000\u3000";

// Far beyond any book, even one that never closes its list items; they bound what a hostile one can cost.
constexpr std::size_t kDeepestTree = 50'000;
// Counted over the whole document, closed elements included.
constexpr std::size_t kMostElements = 2'000'000;

/// Asked several times of every tag, and nearly always settled by the length.
bool IsSameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && (a == b || qv::EqualsNoCase(a, b));
}

} // namespace

Result CQV_XMLParser::parse(std::string_view text, std::u16string* out, std::size_t len)
{
    if (!begin())
        return kStopped;
    const Result result = parse_chunk(text, out, len);
    // Logs what was left unfinished, but its verdict does not change the result.
    end();
    return result;
}

bool CQV_XMLParser::begin()
{
    if (!on_document_begin())
        return false;
    Enter(State::Outside);
    m_chunkStart = {};
    m_attributes.clear();
    // Open elements point into both the tree and the counts, so the three are emptied together.
    m_open.clear();
    m_openCounts.clear();
    m_elementCount = 0;
    m_rootClosed = false;
    m_XMLTree.reset();
    m_skipWhitespaces = true;
    m_faultsLogged = 0;
    return true;
}

Result CQV_XMLParser::parse_chunk(std::string_view text, std::u16string* out, std::size_t len)
{
    m_chunk = text.substr(0, text.find('\0'));
    m_position = m_state == State::Outside && m_chunk.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    m_out = out;
    // One place of len is held back: 100 allows 99 characters, and 0 or 1 allows none.
    m_outLimit = len > 0 ? len - 1 : 0;
    m_codePageFound = false;
    // Headings are offsets into the output, which starts afresh with each chunk.
    m_headings.clear();
    if (out)
        out->clear();

    Result result = kComplete;
    while (result == kComplete && m_position < m_chunk.size())
        result = Step();

    // Counts only what was consumed, and must run before the chunk is let go.
    m_chunkStart.Advance(m_chunk.substr(0, m_position));
    m_chunk = {};
    m_out = nullptr;
    return result;
}

bool CQV_XMLParser::end()
{
    switch (m_state) {
    case State::Outside:
        return on_document_end();
    case State::Content:
        // An & after the last ; is an entity cut short: "&amp; b &co" ends in one, "&amp; b" does
        // not.
        if (const std::size_t last = m_token.find_last_of("&;"); last != m_token.npos && m_token[last] == '&')
            qv::Log("E_INVALID_ENTITY, Entity not finished, missing ';'\r\n");
        else
            qv::Log("E_TAG_NOT_CLOSED, Open tag missing close tag\r\n");
        break;
    case State::AfterBang:
    case State::AfterBangDash:
    case State::Comment:
    case State::Cdata:
        qv::Log("E_BLOCK_NOT_CLOSED, Comment, DOCTYPE, CDATA or processing instruction not closed\r\n");
        break;
    case State::Declaration:
    case State::Doctype:
    case State::Instruction:
    case State::SkippedBlock:
        qv::Log("E_INTERNAL, XML document not finished\r\n");
        break;
    default:
        qv::Log("E_TAG_NOT_FINISHED, Tag not finished or is invalid\r\n");
    }
    return false;
}

std::vector<std::string> CQV_XMLParser::get_tag_stack() const
{
    std::vector<std::string> names;
    for (const OpenElement& element : m_open)
        names.push_back(element.name);
    return names;
}

void CQV_XMLParser::Place::Advance(std::string_view text)
{
    // With any \n in the text, \r is not counted, so \r\n makes one line; a text with \r alone is
    // counted by those.
    const char lineEnd = text.find('\n') == text.npos ? '\r' : '\n';
    for (std::size_t at; (at = text.find(lineEnd)) != text.npos; text.remove_prefix(at + 1)) {
        ++line;
        column = 0;
    }
    column += static_cast<int>(text.size());
}

void CQV_XMLParser::report(int code, std::string_view text)
{
    Place place = m_chunkStart;
    place.Advance(m_chunk.substr(0, m_position));
    on_error(code, place.line, place.column, text);
    m_status = 1;
}

void CQV_XMLParser::on_error(int, int, int, std::string_view text)
{
    qv::Log("error:%s\r\n", text);
}

Result CQV_XMLParser::OpenTag()
{
    // These are not pushed, so they reach neither the stack nor the tree.
    if (IsSameName(m_tagName, "script") || IsSameName(m_tagName, "style")) {
        ClearAttribute();
        return Enter(State::SkippedBlock);
    }
    return Push() == kComplete ? Enter(State::Content) : kFailed;
}

Result CQV_XMLParser::OpenAndCloseTag()
{
    if (const Result pushed = Push(); pushed != kComplete)
        return pushed;
    on_tag_close(get_tag());
    Pop();
    m_rootClosed = m_open.empty();
    return ResumeContent();
}

void CQV_XMLParser::CloseTag()
{
    const bool innermost = !m_open.empty() && IsSameName(get_tag(), m_token);
    if (!innermost && !CheckExistTag(m_token)) {
        Enter(State::Content);
        return;
    }
    on_tag_close(get_tag());
    // Ends because CheckExistTag found the name on the stack. With div, b and i open, a closing
    // div pops i and b here and div below.
    while (!innermost && !IsSameName(get_tag(), m_token))
        Pop();
    Pop();
    ResumeContent();
}

bool CQV_XMLParser::CheckExistTag(std::string_view name)
{
    // Elements are counted when a mismatched closing tag first asks. New ones arrive on top
    // uncounted, so the walk can stop at the first that has a count. The pointers kept need a map
    // whose values stay put when names are added.
    for (auto element = m_open.rbegin(); element != m_open.rend() && !element->count; ++element)
        element->count = &++m_openCounts[qv::ToLower(element->name)];
    const auto count = m_openCounts.find(qv::ToLower(name));
    return count != m_openCounts.end() && count->second > 0;
}

Result CQV_XMLParser::Push()
{
    // A copy, since push_back may move the stack. The new element inherits its parent's node,
    // depth and flags.
    const Nesting nesting = m_open.empty() ? Nesting{} : m_open.back();
    if (nesting.treeDepth >= kDeepestTree || ++m_elementCount > kMostElements)
        return Fail("E_TOO_LARGE, Too many or too deeply nested elements %d\r\n");
    m_open.push_back({nesting, std::move(m_tagName)});

    // Runs after the push, because it works on the top of the stack.
    const bool accepted = on_tag_open(m_attributes);
    ClearAttribute();
    return accepted ? kComplete : kStopped;
}

void CQV_XMLParser::Pop()
{
    if (std::size_t* count = m_open.back().count)
        --*count;
    m_open.pop_back();
}

bool CQV_XMLParser::on_tag_open(std::span<const CQV_XMLElement::Variable> attributes)
{
    if (m_open.empty())
        return false;
    OpenElement& element = m_open.back();
    // A paragraph or break gets no node of its own and keeps the inherited one, so its children
    // hang from the element around it.
    if (IsSameName(element.name, "p")) {
        m_indentPending = true;
        return true;
    }
    if (IsSameName(element.name, "br")) {
        m_skipWhitespaces = true;
        return true;
    }

    // Of several elements at the top only the last one stays. A paragraph at the top gives a root without a name.
    if (m_open.size() == 1 || !m_XMLTree)
        m_XMLTree = std::make_unique<CQV_XMLElement>(m_open.size() == 1 ? element.name : std::string_view());
    CQV_XMLElement& parent = element.node ? *element.node : *m_XMLTree;
    element.node = m_open.size() == 1 ? &parent : &parent.AddChild(element.name);
    element.node->AddVariable(attributes);
    ++element.treeDepth;
    element.inBody |= IsSameName(element.name, "body");
    // Assigned, not accumulated, so another element inside a title ends it, while a paragraph
    // returned early above and keeps it.
    element.inTitle = IsSameName(element.name, "title");
    const std::string_view name = element.name;
    // A FictionBook titles its sections in the body.
    element.inHeading |= (name.size() == 2 && (name[0] == 'h' || name[0] == 'H') && name[1] >= '1' && name[1] <= '6')
                         || (element.inBody && element.inTitle);

    if (!m_codePageFound && !attributes.empty())
        UseCodePage(element.node->GetCodePage());
    return true;
}

void CQV_XMLParser::Processing(std::string_view instruction)
{
    UseCodePage(qv::xml::DeclaredCodePage(instruction, "encoding"));
}

void CQV_XMLParser::UseCodePage(std::optional<UINT> codePage)
{
    m_codePage = codePage.value_or(m_codePage);
    m_codePageFound |= codePage.has_value();
}

/// Whether the run is worth writing. The tabs that indent the source never are.
bool CQV_XMLParser::check_whitespaces(std::string_view bytes) const
{
    if (!std::ranges::all_of(bytes, qv::xml::IsBlank))
        return true;
    return !m_skipWhitespaces && !bytes.starts_with("\n\t") && !bytes.starts_with("\r\n\t");
}

void CQV_XMLParser::AddExternChar()
{
    if (m_indentPending && (m_codePage == CP_UTF8 || m_codePage == CP_GBK))
        m_run += kParagraphIndent;
}

Result CQV_XMLParser::FlushText(std::string_view bytes)
{
    bool hasRoom = true;
    if (!bytes.empty() && check_whitespaces(bytes)) {
        m_run.clear();
        AddExternChar();
        qv::xml::AppendText(m_run, bytes, m_codePage, m_entities);
        hasRoom = on_cdata(m_run);
    }
    // Cleared even when the run was empty or dropped, so an indent does not wait for later text.
    m_indentPending = false;
    return hasRoom ? kComplete : kStopped;
}

bool CQV_XMLParser::on_cdata(std::u16string_view text)
{
    if (m_open.empty() || text.empty())
        return true;
    const OpenElement& element = m_open.back();
    if (element.inTitle)
        element.node->AddData(std::u16string(text));
    if (!element.inBody || !m_out)
        return true;

    if (!m_out->empty() && m_out->back() != u'\n')
        *m_out += u'\n';
    const std::size_t begin = m_out->size();
    *m_out += text.substr(0, m_outLimit + 1);
    // At most one character beyond the limit was appended, enough to tell an overflow from an
    // exact fit.
    const bool hasRoom = m_out->size() <= m_outLimit;
    if (!hasRoom) {
        m_out->resize(m_outLimit);
        // A cut between the halves of a surrogate pair would leave an invalid character at the
        // end.
        if (!m_out->empty() && qv::IsHighSurrogate(m_out->back()))
            m_out->pop_back();
    }
    // The runs of one heading, each on a line of its own, make one.
    if (element.inHeading && m_out->size() > begin) {
        // Only the line feed lies between runs that join: after a heading at 0 to 4, text from 5
        // to 8 extends it to 0 to 8.
        if (!m_headings.empty() && m_headings.back().second + 1 >= begin)
            m_headings.back().second = m_out->size();
        else
            m_headings.emplace_back(begin, m_out->size());
    }
    return hasRoom;
}
