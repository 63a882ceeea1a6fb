/*
 * Tests the parser through the text it writes, the positions of headings, the tree it builds and
 * its return value: 1 for a document read to its end, 0 when the output ran full, -1 at a fault.
 * BodyText() wraps a fragment in a body and gives room enough that nothing is cut. Tests that feed
 * chunks use end() to learn whether something was left unfinished.
 */
#include "ebook/lib/xml/xml_parser.h"
#include "platform/text/unicode.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

constexpr std::size_t kRoom = 1 << 20;

std::string BodyText(const std::string& body, const std::string& prolog = "<html>")
{
    std::u16string text;
    EXPECT_EQ(CQV_XMLParser().parse(prolog + "<body>" + body + "</body></html>", &text, kRoom), 1) << prolog << body;
    return qv::ToUtf8(text);
}

std::string Repeated(std::string_view text, int count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

TEST(XmlParser, WritesEveryRunOfTheBodyOnALineOfItsOwn)
{
    // Script and style content is dropped, blank runs give no line, and a p element adds two
    // ideographic spaces. In the last row the two bytes of an incomplete character give one U+FFFD
    // each.
    const std::pair<const char*, const char*> cases[] = {
        {"<div>Aa</div>Bb", "Aa\nBb"},
        {"<p>One &amp; two</p>", "　　One & two"},
        {"<p><i>I</i> am<b>.</b></p>", "I\n am\n."},
        {"a<br/>b<br />c<br>d", "a\nb\nc\nd"},
        {"\n\tindented<div>\n\t \r\n</div>", "\n\tindented"},
        {"a\r\nb\rc\n<b>d</b>", "a\nb\nc\nd"},
        {"don&#8217;t&#x2019;&#146; &eacute;&mdash;&#x1F600;", "don’t’’ é—😀"},
        {"AT&T &unknown; &#; &#0;&#99999999999; &", "AT&T &unknown; &#; \uFFFD\uFFFD &"},
        {"a<script>if (a<b) x('</b>');<< / SCRIPT >b<style>p>a{}</style>c", "a\nb\nc"},
        {"a<!-- <b> -- > --><![CDATA[<&amp;>]]]>", "a\n<&amp;>]"},
        {"a<!-->b<!--->c<!---->d", "a\nb\nc\nd"},
        {"<div><p>a</div>b</span>c</P >d", "　　a\nb\nc\nd"},
        {"a<?page encoding=\"gb2312\"?>é", "a\né"},
        {"<a title='1>2' href=x?y=z checked \"junk>a</a>", "a"},
        {"cut \xE4\xB8<b>bad \xFF</b>", "cut \uFFFD\uFFFD\nbad \uFFFD"},
    };
    for (const auto& [body, text] : cases)
        EXPECT_EQ(BodyText(body), text);
    // The byte order mark, the doctype with its inner declaration and the head's title must all
    // stay out of the text.
    EXPECT_EQ(BodyText("x", "\xEF\xBB\xBF<!doctype html [<!ENTITY a 'b'>]><html><head><title>Tt</title></head>"), "x");
}

TEST(XmlParser, TellsWhereTheHeadingsOfTheTextAre)
{
    using Headings = std::vector<std::pair<std::size_t, std::size_t>>;
    std::u16string text;
    CQV_XMLParser parser;
    ASSERT_EQ(parser.parse("<html><head><title>T</title></head><body><h1>One <em>two</em></h1><p>Text</p>"
                           "<header>Not one</header><H3>Three</H3><hr/><h7>No</h7></body></html>",
                           &text, kRoom),
              1);
    EXPECT_EQ(qv::ToUtf8(text), "One \ntwo\n　　Text\nNot one\nThree\nNo");
    // The first heading is 4 characters, a line break and 3 more, hence 0 to 8. Three starts at
    // 24, after the line break that follows "Not one". The header, hr and h7 elements merely look
    // like headings.
    EXPECT_EQ(parser.GetHeadings(), (Headings{{0, 8}, {24, 29}})) << "a heading's runs make one";

    ASSERT_EQ(parser.parse("<FictionBook><body><section><title><p>Part one</p></title><p>Text</p></section></body>"
                           "</FictionBook>",
                           &text, kRoom),
              1);
    EXPECT_EQ(parser.GetHeadings(), (Headings{{0, 10}})) << qv::ToUtf8(text);

    ASSERT_EQ(parser.parse("<body><h2>Cut short</h2></body>", &text, 5), 0);
    EXPECT_EQ(parser.GetHeadings(), (Headings{{0, 4}}));
    ASSERT_EQ(parser.parse("<body>Plain</body>", &text, kRoom), 1);
    EXPECT_THAT(parser.GetHeadings(), testing::IsEmpty());
}

TEST(XmlParser, FindsTheCodePage)
{
    // A declaration outranks a meta element, and the first meta element outranks the second. In
    // the last two rows bytes that are valid UTF-8 win over the encoding that is named.
    const char* cases[][3] = {
        {"<?xml version='1.0' encoding='windows-1251'?><html>", "<p>\xC4\xE0&#233;</p>", "Даé"},
        {"<html><meta charset=\"GB2312\"/><meta charset=\"utf-8\"/>", "<p>\xD6\xD0</p>", "　　中"},
        {"<html><meta charset=gb2312>", "\xD6\xD0", "中"},
        {"<html><meta content=\"text/html; charset=gb2312\">", "\xD6\xD0", "中"},
        {"<?xml encoding=\"utf-8\"?><html><meta charset=\"gb2312\"/>", "中", "中"},
        {"<html><meta charset=\"Windows-1252\"/>", "é", "é"},
        {"<?xml encoding=\"UTF-16\"?><html>", "é", "é"},
    };
    for (const auto& [prolog, body, text] : cases)
        EXPECT_EQ(BodyText(body, prolog), text) << prolog;
}

TEST(XmlParser, StopsAtFaultsThatItCannotStepOver)
{
    for (const char* text : {"text", "<a>1 < 2</a>", "<a*>", "<a></a b>", "<a/><b/>", "<!DOCTYPE>", "<!ELEMENT a>",
                             "<!-x-->", "<a><!DOCTYPE a></a>", "\xFF\xFE<"})
        EXPECT_EQ(CQV_XMLParser().parse(text), -1) << text;

    // No chunk is wrong by itself, as more could follow; it takes end() to tell.
    for (const char* unfinished : {"<a>text", "<a>&am", "<a b='", "<!-- ", "<a><script>"}) {
        CQV_XMLParser parser;
        parser.begin();
        EXPECT_EQ(parser.parse_chunk(unfinished), 1);
        EXPECT_FALSE(parser.end()) << unfinished;
    }
}

TEST(XmlParser, StopsWhenTheOutputIsFullWithoutSplittingACharacter)
{
    std::u16string text;
    EXPECT_EQ(CQV_XMLParser().parse("<body>0123456789</body>", &text, 11), 1);
    EXPECT_EQ(CQV_XMLParser().parse("<body>0123456789</body>", &text, 5), 0);
    EXPECT_EQ(text, u"0123");
    // Three digits and a surrogate pair need 5 units, but a limit of 5 allows 4, so the last
    // character is left out whole.
    EXPECT_EQ(CQV_XMLParser().parse("<body>012😀</body>", &text, 5), 0);
    EXPECT_EQ(text, u"012");
}

TEST(XmlParser, RefusesEndlessNestingButNotALongBookThatClosesNothing)
{
    EXPECT_EQ(CQV_XMLParser().parse("<body>" + Repeated("<div>", 100'000)), -1);
    // The body and 49,999 div elements make 50,000 open ones. The br is one more, and counts
    // although it closes at once.
    EXPECT_EQ(CQV_XMLParser().parse("<body>" + Repeated("<div>", 49'999) + "<br/>"), -1) << "an empty element";

    CQV_XMLParser parser;
    // The 40,000 li elements stay open and nest; if the br and p in each added levels too, the
    // limit would be passed. The closing tags that match nothing must leave the stack alone.
    const std::string sloppy = "<body>" + Repeated("<li>a<br><p>", 40'000) + Repeated("</none>", 100'000) + "<end/>";
    EXPECT_EQ(parser.parse(sloppy), 1);
    EXPECT_EQ(parser.GetRootElement()->GetElementRoot("end")->GetDeep(), 40'001);
}

TEST(XmlParser, AClosingTagEndsOnlyWhatIsStillOpen)
{
    CQV_XMLParser parser;
    // The closing U ends u together with the b and i inside it, so the later closing b and i match
    // nothing. The closing B then ends em and b, which leaves top, a and end.
    parser.parse("<top><u><b></none><i></U><a></b></i><b><em></none></B><end>");
    EXPECT_THAT(parser.get_tag_stack(), ElementsAre("top", "a", "end"));
}

TEST(XmlParser, TakesADocumentInPiecesAndReportsItsPlace)
{
    struct Recorder : CQV_XMLParser {
        std::vector<std::string> events;
        bool on_comment(std::string_view text) override { return events.emplace_back(text), true; }
        bool on_cdata(std::u16string_view text) override { return events.push_back(qv::ToUtf8(text)), true; }
        void on_error(int, int line, int column, std::string_view) override
        {
            events.push_back(std::to_string(line) + ":" + std::to_string(column));
        }
    } parser;
    parser.add_entity("me", u"myself");
    parser.begin();
    // Feeding single bytes puts chunk borders inside the tags, the comment and the entity, which
    // must come out whole all the same.
    for (const char& byte : std::string_view("<top a='1'>\n<!--note-->&me;<b>"))
        ASSERT_EQ(parser.parse_chunk({&byte, 1}), 1);
    parser.report(0, "here");

    // The second line has 11 characters of comment, 4 of entity and 3 of tag, hence column 18.
    EXPECT_THAT(parser.events, ElementsAre("note", "myself", "2:18"));
    EXPECT_THAT(parser.get_tag_stack(), ElementsAre("top", "b"));
    EXPECT_EQ(parser.GetRootElement()->GetVariable("a"), "1");
    EXPECT_EQ(parser.get_status(), 1);
}

TEST(XmlElement, FindsAttributesByNamePositionAndMatch)
{
    CQV_XMLParser parser;
    parser.parse("<r id='old' ID = \"new\"><title>A &amp; B</title><p><list>"
                 "<item id='a' href=\"a.html?x=y&amp;z\"/><gap/><item id='b' href='first'/><item id='B' href='second'/>"
                 "</list></p></r>");
    const CQV_XMLElement& root = *parser.GetRootElement();
    const CQV_XMLElement& list = *root.GetElementRoot("LIST");

    EXPECT_EQ(list.GetParent(), &root);
    EXPECT_EQ(root.GetVariableRoot("item"), &list);
    EXPECT_EQ(root.GetVariable("id"), "new");
    EXPECT_EQ(list.GetVariable("item", "href", std::size_t{0}), "a.html?x=y&z");
    // Positions count the item elements alone, so gap takes none: a is 0, b is 1 and B is 2.
    EXPECT_EQ(list.GetVariable("item", "href", 2), "second");
    EXPECT_EQ(root.GetVariable("item", "href", 2), std::nullopt);
    // Matching ignores case, so B finds the earlier b.
    EXPECT_EQ(root.GetVariable("item", "id", "B", "href"), "first");
    EXPECT_EQ(root.GetVariable("item", "id", "c", "href"), std::nullopt);
    EXPECT_EQ(root.GetData("title", 0), u"A & B");
}

} // namespace
