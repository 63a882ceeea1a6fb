/*
 * Parses arbitrary bytes into a text of limited room, aborts if the text reaches that limit, and
 * runs lookups on whatever tree came out.
 */
#include "ebook/lib/xml/xml_parser.h"
#include "platform/binary.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const BYTE* data, std::size_t size)
{
    constexpr std::size_t kRoom = 200;
    CQV_XMLParser parser;
    std::u16string text;
    parser.parse(qv::AsChars({data, size}), &text, kRoom);
    if (text.size() >= kRoom)
        std::abort();

    if (const CQV_XMLElement* root = parser.GetRootElement()) {
        root->GetVariable("a", "b", 1);
        root->GetVariable("a", "b", "c", "d");
        root->GetData("title", 0);
    }
    return 0;
}
