/*
 * Builds a complete PDF file in memory from page sizes and drawing operators. The objects are
 * first collected in the order of their numbers, then written one after another while their
 * offsets go into the cross-reference table. The fixed objects come first, so that pages can name
 * their parent and resources by constant numbers.
 */
#include "platform/engines/pdf/testing/make_pdf.h"

#include "platform/text/format.h"

namespace qv {

std::string MakePdf(const std::vector<PdfTestPage>& pages)
{
    // Objects count from 1: the catalogue, the list of pages, the resources, and then two for each page.
    std::vector<std::string> objects{
        "<</Type/Catalog/Pages 2 0 R>>",
        "",
        "<</Font<</Latin<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>"
        "/Chinese<</Type/Font/Subtype/Type0/BaseFont/Song/Encoding/UniGB-UTF16-H/DescendantFonts["
        "<</Type/Font/Subtype/CIDFontType0/BaseFont/Song/FontDescriptor<</FontName/Song/Flags 6>>"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(GB1)/Supplement 4>>>>]>>>>>>",
    };
    std::string kids;
    for (const PdfTestPage& page : pages) {
        // The page's own number; its content takes the next. The first page is 4 with content 5,
        // the second 6 with 7.
        const std::size_t number = objects.size() + 1;
        kids += Format("%d 0 R ", number);
        objects.push_back(Format("<</Type/Page/Parent 2 0 R/Resources 3 0 R/MediaBox[0 0 %f %f]/Contents %d 0 R>>",
                                 page.width, page.height, number + 1));
        objects.push_back(Format("<</Length %d>>\nstream\n", page.content.size()) + page.content + "\nendstream");
    }
    // Filled in late, because it lists the numbers of all pages.
    objects[1] = Format("<</Type/Pages/Count %d/Kids[%s]>>", pages.size(), kids);

    std::string file = "%PDF-1.4\n";
    std::string index = Format("xref\n0 %d\n0000000000 65535 f \n", objects.size() + 1);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the offset of its first byte: 9 for the
        // first, after the header line. The format requires entries of exactly 20 bytes, hence the
        // space before the line end.
        index += Format("%010d 00000 n \n", file.size());
        file += Format("%d 0 obj\n", i + 1) + objects[i] + "\nendobj\n";
    }
    // The size of the file without the index is the offset at which the index starts, as startxref
    // demands.
    return file + index
           + Format("trailer\n<</Size %d/Root 1 0 R>>\nstartxref\n%d\n%%%%EOF\n", objects.size() + 1, file.size());
}

} // namespace qv
