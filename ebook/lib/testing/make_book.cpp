/*
 * Builds ZIP archives, the files of a book and filler text in memory for tests. EpubFiles() gives
 * the members of a book, MakeZip() packs members with Deflate(), and a member's optional size and
 * checksum let a test write headers that contradict the data.
 */
#include "ebook/lib/testing/make_book.h"

#include "platform/binary.h"
#include "platform/text/format.h"

#define ZLIB_CONST
#include <zlib.h>

#include <random>

namespace qv {

std::string Deflate(std::string_view data, int level, bool fixedCodes)
{
    z_stream stream{};
    // Negative window bits give a stream without zlib's header and checksum, which is what a ZIP
    // entry holds.
    deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, fixedCodes ? Z_FIXED : Z_DEFAULT_STRATEGY);
    // The bound covers the worst case, so a single deflate() call with Z_FINISH can end the
    // stream.
    Bytes out(deflateBound(&stream, data.size()));
    stream.next_in = AsBytes(data).data();
    stream.avail_in = data.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    return std::string(AsChars(out).substr(0, stream.total_out));
}

std::string MakeZip(const std::vector<ZipMember>& members, std::string_view comment)
{
    ByteWriter zip;
    ByteWriter directory;
    for (const ZipMember& member : members) {
        const std::string data = member.method == Z_DEFLATED ? Deflate(member.content) : member.content;
        ByteWriter fields;
        // These 26 bytes stand alike in the local header and in the directory entry, so a false
        // size or crc is claimed in both; the packed size is the real one.
        fields.U16(member.versionNeeded).U16(member.flags).U16(member.method).U32(0);
        fields.U32(member.crc.value_or(crc32(0, AsBytes(member.content).data(), member.content.size())));
        fields.U32(data.size()).U32(member.size.value_or(member.content.size())).U16(member.name.size()).U16(0);

        // Written before the local header, while zip.Size() is still the offset at which that
        // header will start.
        directory.Chars("PK\1\2").U16(20).Put(fields.Data()).Zeros(10).U32(zip.Size()).Chars(member.name);
        zip.Chars("PK\3\4").Put(fields.Data()).Chars(member.name).Chars(data);
    }
    const std::size_t directoryOffset = zip.Size();
    zip.Put(directory.Data()).Chars("PK\5\6").U32(0).U16(members.size()).U16(members.size());
    zip.U32(directory.Size()).U32(directoryOffset).U16(comment.size()).Chars(comment);
    return std::string(AsChars(zip.Data()));
}

std::vector<ZipMember> EpubFiles(const std::vector<std::string>& bodies, std::string_view guide)
{
    std::vector<ZipMember> files{
        {"mimetype", "application/epub+zip", 0},
        {"META-INF/container.xml",
         "<container><rootfiles><rootfile full-path=\"OEBPS/book.opf\"/></rootfiles></container>"},
    };
    std::string manifest;
    std::string spine;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        manifest += Format("<item id=\"id%d\" href=\"c%d.xhtml\" media-type=\"application/xhtml+xml\"/>", i, i);
        spine += Format("<itemref idref=\"id%d\"/>", i);
        files.push_back({Format("OEBPS/c%d.xhtml", i),
                         Format("<html><head><title>Title %d</title></head><body>", i) + bodies[i] + "</body></html>"});
    }
    // The package has to stay the last member: MakeNamedBook() in the tests removes it by popping
    // the back.
    files.push_back({"OEBPS/book.opf", "<package><manifest>" + manifest + "</manifest><spine>" + spine
                                           + "</spine><guide>" + std::string(guide) + "</guide></package>"});
    return files;
}

std::string Prose(std::size_t size, unsigned seed)
{
    constexpr std::string_view kLetters = "eeeeetttaaaooiinnsshhrrdlcumwfgypbvk";
    constexpr unsigned kVocabulary = 3000;
    std::minstd_rand random(seed);
    std::string text;
    while (text.size() < size) {
        // The lower a word's number, the more often it is used.
        std::minstd_rand word(random() % (random() % (random() % kVocabulary + 1) + 1) * 7919 + 1);
        // The generator is seeded from the word's number, so the same number spells the same word
        // again, with 2 to 8 letters.
        for (auto length = 2 + word() % 7; length > 0; --length)
            text += kLetters[word() % kLetters.size()];
        text += ' ';
    }
    text.resize(size);
    return text;
}

} // namespace qv
