// Reads XML and XHTML in one pass: builds the element tree, finds the code page, and writes the text of the body,
// each run between two tags on a line of its own.
//
// It is as tolerant as books need it to be: it repairs unbalanced closing tags, skips scripts and styles, and takes
// attribute values without quotes. A derived class may take over the tree or the text by way of the on_ callbacks.
#pragma once

#include "ebook/lib/xml/xml_element.h"
#include "ebook/lib/xml/xml_text.h"
#include "platform/text/code_page.h"

#include <unordered_map>

class CQV_XMLParser {
public:
    /// Stopped means that the output is full, or that a callback has had enough.
    enum Result { kFailed = -1, kStopped = 0, kComplete = 1 };

    CQV_XMLParser() = default;
    virtual ~CQV_XMLParser() = default;

    /// A whole document: begin, parse_chunk, end.
    Result parse(std::string_view text, std::u16string* out = nullptr, std::size_t len = 0);

    bool begin();
    /// Reads up to the end of the text or its first NUL. `out` is emptied and gets at most `len` - 1 characters.
    Result parse_chunk(std::string_view text, std::u16string* out = nullptr, std::size_t len = 0);
    /// False, with the reason in the log, when the document is unfinished.
    bool end();

    void add_entity(std::string_view name, std::u16string_view text) { m_entities[std::string(name)] = text; }
    /// Whether runs of nothing but blanks are dropped. Every document begins with this on.
    void set_skip_whitespaces(bool skip) { m_skipWhitespaces = skip; }
    bool get_skip_whitespaces() const { return m_skipWhitespaces; }

    UINT GetCodePage() const { return m_codePage; }
    /// Where the text written by the last parse_chunk has its headings: [begin, end) of their characters, in order.
    const std::vector<std::pair<std::size_t, std::size_t>>& GetHeadings() const { return m_headings; }
    /// Null before the first element. Paragraphs and breaks are not in the tree.
    const CQV_XMLElement* GetRootElement() const { return m_XMLTree.get(); }

    /// The innermost open element; empty when there is none.
    std::string_view get_tag() const { return m_open.empty() ? std::string_view() : m_open.back().name; }
    /// The open elements, the innermost last.
    std::vector<std::string> get_tag_stack() const;
    void ClearAttribute() { m_attributes.clear(); }

    /// Passes an error to on_error, with the place that has been reached.
    void report(int code, std::string_view text);
    /// 1 once an error has been reported.
    int get_status() const { return m_status; }

protected:
    /// The tag is get_tag(). False ends the parse.
    virtual bool on_tag_open(std::span<const CQV_XMLElement::Variable> attributes);
    /// A run of text. False when the output is full.
    virtual bool on_cdata(std::u16string_view text);
    virtual bool on_tag_close(std::string_view /*name*/) { return true; }
    virtual bool on_comment(std::string_view /*text*/) { return true; }
    virtual bool on_processing(std::string_view /*text*/) { return true; }
    virtual bool on_doctype(std::string_view /*text*/) { return true; }
    virtual bool on_document_begin() { return true; }
    virtual bool on_document_end() { return true; }
    virtual void on_error(int code, int line, int column, std::string_view text);

private:
    enum class State {
        Outside,
        Content,
        TagStart,
        TagName,
        InTag,
        AttributeName,
        AfterAttributeName,
        BeforeValue,
        QuotedValue,
        BareValue,
        AfterSlash,
        ClosingTag,
        AfterClosingName,
        AfterBang,
        AfterBangDash,
        Comment,
        Declaration,
        Doctype,
        Cdata,
        Instruction,
        SkippedBlock,
    };

    /// What an element hands down to those inside it.
    struct Nesting {
        /// Its own node, or that of the nearest ancestor in the tree.
        CQV_XMLElement* node = nullptr;
        std::size_t treeDepth = 0;
        bool inBody = false;
        bool inTitle = false;
        bool inHeading = false; ///< h1 to h6
    };

    struct OpenElement : Nesting {
        std::string name;
        /// In m_openCounts; null until it has been counted.
        std::size_t* count = nullptr;
    };

    struct Place {
        int line = 1;
        int column = 0;
        void Advance(std::string_view text);
    };

    // One function for each state. It takes as much of the chunk as belongs to the state, and returns kComplete to
    // go on. These are in xml_parser_states.cpp.
    Result Step();
    Result ReadOutside();
    Result ReadContent();
    Result ReadTagStart();
    Result ReadTagName();
    Result ReadInTag();
    Result ReadAttributeName();
    Result ReadAfterAttributeName();
    Result ReadBeforeValue();
    Result ReadValue();
    Result ReadAfterSlash();
    Result ReadClosingTag();
    Result ReadAfterClosingName();
    Result ReadAfterBang();
    Result ReadAfterBangDash();
    Result ReadComment();
    Result ReadDeclaration();
    Result ReadDoctype();
    Result ReadCdata();
    Result ReadInstruction();
    Result ReadSkippedBlock();

    // These return false when the chunk ends first.
    bool SkipBlanks();
    bool CollectName();
    bool CollectUpTo(std::string_view terminator);

    char Peek() const { return m_chunk[m_position]; }
    bool Accept(char byte);
    Result Enter(State state);
    Result ResumeContent() { return Enter(m_open.empty() ? State::Outside : State::Content); }
    /// Both log the message with the position; Fail ends the parse, and StepOver drops the byte.
    Result Fail(std::string_view message) const;
    Result StepOver(std::string_view message);

    // What the states have read becomes tree and text. These are in xml_parser.cpp.
    Result OpenTag();
    Result OpenAndCloseTag();
    void CloseTag();
    /// Failed when the document is too large, stopped when on_tag_open refuses the element.
    Result Push();
    void Pop();
    bool CheckExistTag(std::string_view name);
    Result FlushText(std::string_view bytes);
    bool check_whitespaces(std::string_view bytes) const;
    void AddExternChar();
    void Processing(std::string_view instruction);
    void UseCodePage(std::optional<UINT> codePage);

    // The chunk being read.
    std::string_view m_chunk;
    std::size_t m_position = 0;
    Place m_chunkStart;
    std::u16string* m_out = nullptr;
    std::vector<std::pair<std::size_t, std::size_t>> m_headings;
    std::size_t m_outLimit = 0;

    State m_state = State::Outside;
    /// What the state has collected so far.
    std::string m_token;
    /// The run of text that is being handed on.
    std::u16string m_run;
    std::string m_tagName;
    std::vector<CQV_XMLElement::Variable> m_attributes;
    char m_quote = 0;
    int m_openBrackets = 0;

    std::vector<OpenElement> m_open;
    /// How often each name, in lower case, is open: a stray closing tag is known as such without a search.
    /// Only such a tag brings the counts up to date, so a sound document never pays for them.
    std::unordered_map<std::string, std::size_t> m_openCounts;
    std::size_t m_elementCount = 0;
    bool m_rootClosed = false;
    std::unique_ptr<CQV_XMLElement> m_XMLTree;

    qv::xml::Entities m_entities;
    UINT m_codePage = CP_UTF8;
    bool m_codePageFound = false;
    bool m_skipWhitespaces = false;
    bool m_indentPending = false;
    int m_faultsLogged = 0;
    int m_status = 0;
};
