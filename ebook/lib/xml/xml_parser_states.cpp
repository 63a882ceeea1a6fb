// The syntax: which bytes each state takes, and which state follows.
#include "core/util/log.h"
#include "ebook/lib/xml/xml_parser.h"
#include "platform/text/case.h"

#include <algorithm>
#include <array>

using qv::xml::IsBlank;
using Result = CQV_XMLParser::Result;

namespace {

constexpr std::string_view kCdataKeyword = "[CDATA[";
constexpr std::string_view kDoctypeKeyword = "DOCTYPE";
constexpr std::string_view kCommentOpening = "--";
constexpr std::string_view kUnknownDeclaration = "E_UNKNOWN_ELEMENT, Unknonw element found %d\r\n";
constexpr int kMostFaultsLogged = 20;

// Bytes from 0x80 up are not in the table, so a tag name that begins with a non-ASCII letter fails
// in ReadTagStart.
constexpr auto kNameCharacters = [] {
    std::array<bool, 256> table{};
    for (const BYTE name : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.:"))
        table[name] = true;
    return table;
}();

bool IsNameCharacter(char byte)
{
    return kNameCharacters[static_cast<BYTE>(byte)];
}

/// Whether the text ends in "</name", which may have blanks around the name and its slash.
bool EndsWithClosingTag(std::string_view text, std::string_view name)
{
    // Works backwards and drops one part at a time, blanks first. With the name "script", the text
    // "x</ script " loses the blank, the name, the blank, the slash and the '<'; "a/script" fails
    // at the last part.
    for (const std::string_view part : {name, std::string_view("/"), std::string_view("<")}) {
        while (!text.empty() && IsBlank(text.back()))
            text.remove_suffix(1);
        if (!qv::EndsWithNoCase(text, part))
            return false;
        text.remove_suffix(part.size());
    }
    return true;
}

} // namespace

// Several of the functions peek at once, so a byte of the chunk must be left when this is called.
// A state that runs out of input returns kComplete without a change of state, and its next call
// goes on with what m_token already holds.
Result CQV_XMLParser::Step()
{
    // clang-format off
    switch (m_state) {
    case State::Outside:            return ReadOutside();
    case State::Content:            return ReadContent();
    case State::TagStart:           return ReadTagStart();
    case State::TagName:            return ReadTagName();
    case State::InTag:              return ReadInTag();
    case State::AttributeName:      return ReadAttributeName();
    case State::AfterAttributeName: return ReadAfterAttributeName();
    case State::BeforeValue:        return ReadBeforeValue();
    case State::QuotedValue:
    case State::BareValue:          return ReadValue();
    case State::AfterSlash:         return ReadAfterSlash();
    case State::ClosingTag:         return ReadClosingTag();
    case State::AfterClosingName:   return ReadAfterClosingName();
    case State::AfterBang:          return ReadAfterBang();
    case State::AfterBangDash:      return ReadAfterBangDash();
    case State::Comment:            return ReadComment();
    case State::Declaration:        return ReadDeclaration();
    case State::Doctype:            return ReadDoctype();
    case State::Cdata:              return ReadCdata();
    case State::Instruction:        return ReadInstruction();
    case State::SkippedBlock:       return ReadSkippedBlock();
    }
    // clang-format on
    return kFailed;
}

// Clears what the last state collected. Where the next state still needs m_token, the callers set
// m_state directly instead.
Result CQV_XMLParser::Enter(State state)
{
    m_state = state;
    m_token.clear();
    return kComplete;
}

bool CQV_XMLParser::Accept(char byte)
{
    const bool found = Peek() == byte;
    m_position += found;
    return found;
}

bool CQV_XMLParser::SkipBlanks()
{
    while (m_position < m_chunk.size() && IsBlank(Peek()))
        ++m_position;
    return m_position < m_chunk.size();
}

bool CQV_XMLParser::CollectName()
{
    for (; m_position < m_chunk.size() && IsNameCharacter(Peek()); ++m_position)
        m_token += Peek();
    return m_position < m_chunk.size();
}

/// The terminator is consumed but not collected. It may begin in one chunk and end in the next.
bool CQV_XMLParser::CollectUpTo(std::string_view terminator)
{
    // Looks for the terminator's last byte and then compares the end of all that was collected, so
    // a split does no harm: "a--" in one chunk and ">b" in the next make "a-->", which is cut back
    // to "a". Without a hit, npos is clamped so that the rest of the chunk is taken.
    while (m_position < m_chunk.size()) {
        const std::size_t end = std::min(m_chunk.find(terminator.back(), m_position), m_chunk.size() - 1) + 1;
        m_token.append(m_chunk, m_position, end - m_position);
        m_position = end;
        if (m_token.ends_with(terminator)) {
            m_token.resize(m_token.size() - terminator.size());
            return true;
        }
    }
    return false;
}

Result CQV_XMLParser::Fail(std::string_view message) const
{
    qv::Log(message, m_position);
    return kFailed;
}

Result CQV_XMLParser::StepOver(std::string_view message)
{
    // The limit holds for the log alone: later faults are still stepped over, in the same state
    // and with m_token kept.
    if (++m_faultsLogged <= kMostFaultsLogged)
        qv::Log(message, m_position);
    ++m_position;
    return kComplete;
}

Result CQV_XMLParser::ReadOutside()
{
    if (!SkipBlanks())
        return kComplete;
    if (Accept('<'))
        return Enter(State::TagStart);
    return Fail("E_UNEXPECTED_CDATA, Unexpected charater outside tag %d\r\n");
}

Result CQV_XMLParser::ReadContent()
{
    const std::size_t end = m_chunk.find('<', m_position);
    std::string_view run = m_chunk.substr(m_position, end - m_position);
    m_position += run.size();
    // Only a run that spans chunks is copied.
    if (end == m_chunk.npos || !m_token.empty())
        run = m_token += run;
    if (end == m_chunk.npos)
        return kComplete;

    ++m_position;
    // The run may be a view of m_token, which Enter clears, so the text is handed on first. The
    // state changes even when the result is kStopped, since the '<' is already consumed.
    const Result result = FlushText(run);
    Enter(State::TagStart);
    return result;
}

Result CQV_XMLParser::ReadTagStart()
{
    if (Accept('/'))
        return Enter(State::ClosingTag);
    if (Accept('!'))
        return Enter(State::AfterBang);
    if (Accept('?'))
        return Enter(State::Instruction);
    if (!IsNameCharacter(Peek()))
        return Fail("E_UNEXPECTED_CHAR, Unexpected character at the begining of a tag %d\r\n");
    if (m_open.empty() && m_rootClosed)
        return Fail("E_MULTIPL_ROOT, A second root tag found %d\r\n");
    return Enter(State::TagName);
}

Result CQV_XMLParser::ReadTagName()
{
    if (!CollectName())
        return kComplete;
    if (!IsBlank(Peek()) && Peek() != '/' && Peek() != '>')
        return Fail("E_UNEXPECTED_CHAR, Unexpected character in tag %d\r\n");
    // Kept apart from m_token, which Enter clears; ReadSkippedBlock compares closing tags with it
    // later.
    m_tagName = m_token;
    return Enter(State::InTag);
}

Result CQV_XMLParser::ReadInTag()
{
    if (!SkipBlanks())
        return kComplete;
    if (Accept('>'))
        return OpenTag();
    if (Accept('/'))
        return Enter(State::AfterSlash);
    if (IsNameCharacter(Peek()))
        return Enter(State::AttributeName);
    return StepOver("E_UNEXPECTED_CHAR, Unexpected character in tag, expected attribute or close %d\r\n");
}

Result CQV_XMLParser::ReadAttributeName()
{
    if (!CollectName())
        return kComplete;
    // A stray byte is dropped and the name goes on, so hr"ef is read as href.
    if (!IsBlank(Peek()) && Peek() != '=' && Peek() != '/' && Peek() != '>')
        return StepOver("E_UNEXPECTED_CHAR, Unexpected character in attribute name %d\r\n");
    m_state = State::AfterAttributeName;
    return kComplete;
}

Result CQV_XMLParser::ReadAfterAttributeName()
{
    if (!SkipBlanks())
        return kComplete;
    if (!Accept('='))
        return Enter(State::InTag); // an attribute without a value is dropped
    // The attribute is added here with its name alone, and ReadValue fills in the value of the
    // last one in the list.
    m_attributes.emplace_back().name = m_token;
    return Enter(State::BeforeValue);
}

Result CQV_XMLParser::ReadBeforeValue()
{
    if (!SkipBlanks())
        return kComplete;
    // Noted before Accept moves on. When the byte is no quote it stays unread, so a '>' right
    // after the '=' gives an empty value.
    m_quote = Peek();
    return Enter(Accept('"') || Accept('\'') ? State::QuotedValue : State::BareValue);
}

Result CQV_XMLParser::ReadValue()
{
    if (m_state == State::QuotedValue) {
        if (!CollectUpTo({&m_quote, 1}))
            return kComplete;
    } else if (!IsBlank(Peek()) && Peek() != '>') {
        // A bare value takes a slash too: href=x/> gives the value "x/", and the '>' then opens
        // the element without closing it.
        m_token += m_chunk[m_position++];
        return kComplete;
    }
    // Done once the value is whole, since a reference may be split between two chunks.
    qv::xml::ResolveReferences(m_token, m_codePage, m_entities);
    if (!m_attributes.empty())
        m_attributes.back().value = m_token;
    return Enter(State::InTag);
}

Result CQV_XMLParser::ReadAfterSlash()
{
    if (Accept('>'))
        return OpenAndCloseTag();
    return StepOver("E_UNEXPECTED_CHAR, Unexpected character in tag level after slash %d\r\n");
}

Result CQV_XMLParser::ReadClosingTag()
{
    // The name stays in m_token. No blank may stand before it: in "</ p>" the name is empty and
    // ReadAfterClosingName fails at the p.
    if (CollectName())
        m_state = State::AfterClosingName;
    return kComplete;
}

Result CQV_XMLParser::ReadAfterClosingName()
{
    if (!SkipBlanks())
        return kComplete;
    if (!Accept('>'))
        return Fail("E_UNEXPECTED_CHAR, Unexpected character in closing tag %d\r\n");
    CloseTag();
    return kComplete;
}

Result CQV_XMLParser::ReadAfterBang()
{
    if (Accept('-'))
        return Enter(State::AfterBangDash);
    // A '[' is let through at any point, but a DOCTYPE has to stand before the root element. The
    // byte is left for ReadDeclaration to collect.
    if (Peek() != '[' && (!m_open.empty() || m_rootClosed))
        return Fail("E_UNEXPECTED_CHAR, Unexpected character, expected comment or DOCTYPE %d\r\n");
    return Enter(State::Declaration);
}

Result CQV_XMLParser::ReadAfterBangDash()
{
    if (Accept('-')) {
        // The dashes that open a comment may also close it: "<!-->" and "<!--->" are empty comments.
        Enter(State::Comment);
        m_token = kCommentOpening;
        return kComplete;
    }
    return Fail("E_UNEXPECTED_CHAR, Unexpected character, expecting '-' for comment %d\r\n");
}

Result CQV_XMLParser::ReadComment()
{
    if (!CollectUpTo("-->"))
        return kComplete;
    // The two dashes put in by ReadAfterBangDash are cut off. After "<!--->" a single dash is
    // left, and substr throws for a start past the end, hence the min.
    on_comment(std::string_view(m_token).substr(std::min(m_token.size(), kCommentOpening.size())));
    return ResumeContent();
}

Result CQV_XMLParser::ReadDeclaration()
{
    // One length check serves both keywords: after seven bytes the token is compared with each.
    static_assert(kCdataKeyword.size() == kDoctypeKeyword.size());
    if (Peek() == '>')
        return Fail(kUnknownDeclaration);
    m_token += m_chunk[m_position++];
    if (m_token.size() < kCdataKeyword.size())
        return kComplete;

    if (m_token == kCdataKeyword)
        return Enter(State::Cdata);
    if (!qv::EqualsNoCase(m_token, kDoctypeKeyword))
        return Fail(kUnknownDeclaration);
    // The keyword stays in m_token, where ReadDoctype uses its length to refuse a DOCTYPE with
    // nothing after it.
    m_state = State::Doctype;
    m_openBrackets = 0;
    return kComplete;
}

Result CQV_XMLParser::ReadDoctype()
{
    // The declarations between square brackets have closing angle brackets of their own.
    if (Peek() != '>' || m_openBrackets > 0) {
        // In [<!ENTITY a "b">]> the count is 1 at the first '>', which is collected, and 0 at the
        // second, which ends the declaration.
        m_openBrackets += (Peek() == '[') - (Peek() == ']');
        m_token += m_chunk[m_position++];
        return kComplete;
    }
    if (m_token.size() == kDoctypeKeyword.size())
        return Fail(kUnknownDeclaration);
    ++m_position;
    on_doctype(m_token);
    return ResumeContent();
}

Result CQV_XMLParser::ReadCdata()
{
    if (!CollectUpTo("]]>"))
        return kComplete;
    // Literal text: an ampersand in the section starts no reference. It is decoded before Enter
    // clears m_token.
    const bool hasRoom = on_cdata(qv::xml::DecodeLiteral(m_token, m_codePage));
    Enter(State::Content);
    return hasRoom ? kComplete : kStopped;
}

Result CQV_XMLParser::ReadInstruction()
{
    if (!CollectUpTo("?>"))
        return kComplete;
    if (m_open.empty())
        Processing(m_token);
    return ResumeContent();
}

Result CQV_XMLParser::ReadSkippedBlock()
{
    if (!CollectUpTo(">"))
        return kComplete;
    // Each '>' ends a piece. In "if (a>b)</script>" the piece "if (a" is thrown away and
    // "b)</script" ends the block, so a long script does not pile up in m_token.
    return EndsWithClosingTag(m_token, m_tagName) ? ResumeContent() : Enter(State::SkippedBlock);
}
