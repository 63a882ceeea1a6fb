/*
 * Times the library's inflater, XML parser, unpacking and book opening against zlib, libdeflate,
 * expat, the host's unzip and a minimal extractor, or against the same work on another input.
 * Helpers such as Chapter and BookOf make the input from generated prose, the measuring functions
 * run one side in a benchmark loop, and the Comparison constants at the end pair the sides under a
 * label. The sides share folders on the emulated volumes, so functions that unpack inside their
 * loop delete the tree again with the clock paused. A round that fails calls SkipWithError, so
 * that failing early cannot pass for being fast.
 */
#include "ebook/lib/epub_book.h"
#include "ebook/lib/testing/make_book.h"
#include "ebook/lib/xml/xml_parser.h"
#include "ebook/lib/zip/inflate.h"
#include "ebook/lib/zip/unzip.h"
#include "host/bench/compare.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/host_path.h"
#include "platform/storage/mounts.h"
#include "platform/text/format.h"

#include <expat.h>
#include <libdeflate.h>
#define ZLIB_CONST
#include <zlib.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

using qv::platform::Volume;
using qv::platform::VolumeId;

// 4,194,304. The parser and all the books opened here get the same value, so the sides of a
// comparison do not differ in it.
constexpr std::size_t kRoom = 4 << 20;
constexpr int kParagraphs = 2000;
constexpr auto kClock = qv::Comparison::Clock::Processor;

std::string Chapter(int paragraphs)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html><head><title>Tale</title></head><body>\n";
    for (int i = 0; i < paragraphs; ++i) {
        // Each paragraph mixes attributes, a nested element and a character reference into the
        // prose, so the parsers do more than copy text. The runs are numbered 2i + 1 and 2i + 2,
        // which repeats no number within a chapter: paragraph 0 takes 1 and 2, paragraph 1 takes 3
        // and 4.
        text += "<p class=\"text\">" + qv::Prose(200, 2 * i + 1) + "<i>it&#8217;s</i> " + qv::Prose(150, 2 * i + 2)
                + "<a id=\"n" + std::to_string(i) + "\" href=\"notes.xhtml\">note</a></p>\n";
    }
    return text + "</body></html>";
}

/// Each inflater reads the file its own way: in chunks, or whole.
void MeasureInflate(benchmark::State& state, bool (*inflateFile)(qv::File&, std::span<BYTE>))
{
    const std::string text = Chapter(kParagraphs);
    qv::File file(u"\\NandFlash\\stream", qv::File::Mode::Create);
    file.Write(qv::Deflate(text));
    // One buffer of exactly the text's size serves all rounds, so its allocation is not timed.
    qv::Bytes out(text.size());
    for ([[maybe_unused]] auto _ : state) {
        // The write, and then each round, leaves the position past the start, so every round has
        // to go back first.
        if (!file.Seek(0) || !inflateFile(file, out))
            state.SkipWithError("not inflated");
    }
}

bool InflateByUs(qv::File& file, std::span<BYTE> out)
{
    return inflatezip(file, file.Size(), out) == 0;
}

/// As the archive takes all but its largest entries: one read of the whole entry, then one call.
bool InflateWholeByUs(qv::File& file, std::span<BYTE> out)
{
    // Allocated and read anew in each call, just as InflateByLibdeflate does, so that both sides
    // of that comparison pay the same for it.
    qv::Bytes packed(file.Size());
    return file.ReadExactly(packed) && inflatezip(packed, out) == 0;
}

bool InflateByZlib(qv::File& file, std::span<BYTE> out)
{
    z_stream stream{.next_out = out.data(), .avail_out = static_cast<uInt>(out.size())};
    // Negative window bits tell zlib to expect raw deflate data, with no zlib header before it and
    // no checksum after it.
    inflateInit2(&stream, -MAX_WBITS);
    int result = Z_OK;
    // The body refills the input and the loop's step inflates it. Replacing a chunk loses nothing:
    // the output has room for the whole text, so inflate returns Z_OK only once it has used up its
    // input. When the file runs out too early, inflate makes no progress and returns Z_BUF_ERROR,
    // which ends the loop as a failure.
    for (std::array<BYTE, 16384> chunk; result == Z_OK; result = inflate(&stream, Z_NO_FLUSH)) {
        stream.avail_in = file.Read(chunk);
        stream.next_in = chunk.data();
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

/// The fastest decoder we know of, given the whole entry at once: one read of it, then one call.
bool InflateByLibdeflate(qv::File& file, std::span<BYTE> out)
{
    // Made at the first call and kept for the rest of the run, so that the rounds do not pay for
    // setting it up.
    static libdeflate_decompressor* const decompressor = libdeflate_alloc_decompressor();
    qv::Bytes packed(file.Size());
    std::size_t size = 0;
    // Asking libdeflate for the size turns a short output into a success, so the size has to be
    // compared here.
    return file.ReadExactly(packed)
           && libdeflate_deflate_decompress(decompressor, packed.data(), packed.size(), out.data(), out.size(), &size)
                  == LIBDEFLATE_SUCCESS
           && size == out.size();
}

void Parse(benchmark::State& state, int paragraphs)
{
    const std::string chapter = Chapter(paragraphs);
    std::u16string text;
    for ([[maybe_unused]] auto _ : state) {
        // A new parser in each round, as on expat's side, where creating and freeing the parser is
        // timed too.
        if (CQV_XMLParser().parse(chapter, &text, kRoom) != CQV_XMLParser::kComplete)
            state.SkipWithError("not parsed");
    }
}

/// It builds no tree, and collects the text as the bytes that it is.
void ParseByExpat(benchmark::State& state)
{
    const std::string chapter = Chapter(kParagraphs);
    std::string text;
    for ([[maybe_unused]] auto _ : state) {
        // Clearing keeps the memory already allocated, so later rounds append without growing the
        // string again.
        text.clear();
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &text);
        // Handlers that do nothing, set so that expat still has to prepare each element's name and
        // attributes for a caller.
        XML_SetElementHandler(
            parser, [](void*, const char*, const char**) {}, [](void*, const char*) {});
        XML_SetCharacterDataHandler(
            parser, [](void* out, const char* run, int size) { static_cast<std::string*>(out)->append(run, size); });
        // The last argument marks this as the final piece; without it expat would accept a
        // document that stops halfway.
        if (XML_Parse(parser, chapter.data(), static_cast<int>(chapter.size()), true) != XML_STATUS_OK)
            state.SkipWithError("not parsed");
        XML_ParserFree(parser);
    }
}

void OpenBook(benchmark::State& state, std::size_t chapters)
{
    auto files = qv::EpubFiles(std::vector<std::string>(chapters));
    // Leaves the package but drops the chapters it lists. The number of chapters must still come
    // out right, yet no thousands of chapter files are written, and the loop measures how opening
    // grows with the list.
    std::erase_if(files, [](const qv::ZipMember& file) { return file.name.ends_with(".xhtml"); });
    qv::ReplaceFile(u"\\NandFlash\\a.epub", qv::MakeZip(files));
    ZipFileToDisk(u"\\NandFlash\\a.epub", u"\\NandFlash\\tree\\");
    for ([[maybe_unused]] auto _ : state) {
        if (CQV_EPubBook book; !book.Init(u"\\NandFlash\\tree\\", u"", kRoom) || book.GetTotal() != chapters)
            state.SkipWithError("not opened");
    }
}

/// Deletes a tree through the file calls, so that the volume counts what it gives back.
void DeleteTree(const std::u16string& folder)
{
    // The entries go first, because RemoveDirectory takes only an empty folder. `folder` must end
    // with a separator, as names are appended to it directly; the recursion adds one for the same
    // reason.
    for (const qv::FileInfo& entry : qv::FindFiles(folder + u"*.*")) {
        const std::u16string path = folder + entry.name;
        if (entry.IsFolder())
            DeleteTree(path + u'\\');
        else
            DeleteFile(path);
    }
    RemoveDirectory(folder);
}

/// Unpacks a book of many small entries onto a volume that already holds `others` files.
void UnpackBeside(benchmark::State& state, std::u16string_view volume, int others)
{
    constexpr int kEntries = 5000;
    // With 20,000 other files this makes forty folders: files 0 to 499 go to Library\000, and the
    // last one to Library\039.
    constexpr int kPerFolder = 500;
    const std::u16string root = std::u16string(volume) + u"\\";
    const std::u16string book = root + u"many.epub";
    // The side that unpacks onto the card needs this before it uses any path there.
    Volume::Get(VolumeId::Card).SetMounted(true);
    // The archive is written last, so finding it means that the other files are in place too, and
    // a repeated run goes straight to unpacking.
    if (!qv::PathExists(book)) {
        for (int i = 0; i < others; ++i) {
            const std::u16string folder = root + qv::Format(u"Library\\%03d\\", i / kPerFolder);
            // True for the first file of each folder only: file 500 makes Library\001, and files
            // 501 to 999 find it there.
            if (i % kPerFolder == 0 && !qv::CreateDirectories(folder))
                throw std::runtime_error("the library's folders were not made");
            qv::File(folder + qv::Format(u"%05d.txt", i), qv::File::Mode::Create).Write("x");
        }
        std::vector<qv::ZipMember> entries;
        entries.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i)
            entries.push_back({.name = qv::Format("OEBPS/%02d/%04d.xhtml", i / 100, i), .content = qv::Prose(300, i)});
        // The entries fill fifty folders of a hundred files; the last is OEBPS/49/4999.xhtml.
        qv::ReplaceFile(book, qv::MakeZip(entries));
    }

    const std::u16string tree = root + u"tree\\";
    for ([[maybe_unused]] auto _ : state) {
        if (ZipFileToDisk(book, tree) != 0)
            state.SkipWithError("not unpacked");
        state.PauseTiming();
        // Without this, later rounds would write over existing files instead of creating them,
        // which is other work than the first round's.
        DeleteTree(tree);
        state.ResumeTiming();
    }
}

/// A book of that many chapters of that much text, made once.
std::u16string BookOf(int chapters, std::size_t size)
{
    // The name tells only the number of chapters, and a book that exists is used as it is. Callers
    // that ask for the same number must therefore ask for the same size as well, or the second
    // gets the first one's book.
    std::u16string book = qv::Format(u"\\NandFlash\\book%d.epub", chapters);
    if (!qv::PathExists(book)) {
        std::vector<std::string> bodies;
        bodies.reserve(chapters);
        for (int i = 0; i < chapters; ++i)
            bodies.push_back("<p>" + qv::Prose(size, i) + "</p>");
        qv::ReplaceFile(book, qv::MakeZip(qv::EpubFiles(bodies)));
    }
    return book;
}

/// A book of the size of a novel: sixty chapters, a megabyte of text in all.
std::u16string Novel()
{
    constexpr int kChapters = 60;
    constexpr std::size_t kChapterSize = 16'000;
    return BookOf(kChapters, kChapterSize);
}

/// Books of many small files, as some publishers split theirs.
constexpr std::size_t kSmallChapter = 1'500;

// Shared by the functions below that unpack or open a book, each of which deletes it before it
// returns. The separator at the end is the one that DeleteTree needs.
constexpr std::u16string_view kTree = u"\\NandFlash\\novel\\";

/// The reader's first open of a book: it unpacks the whole of it, then reads its package from there.
void OpenFirst(benchmark::State& state, const std::u16string& book)
{
    for ([[maybe_unused]] auto _ : state) {
        // Stamped as the reader's cache unpacks.
        if (CQV_EPubBook opened;
            ZipFileToDisk(book, kTree, qv::File::Stamps::Host) != 0 || !opened.Init(std::u16string(kTree), u"", kRoom))
            state.SkipWithError("not opened");
        // The book was declared in the if statement and is destroyed by now, within the timed part
        // and before its files go.
        state.PauseTiming();
        DeleteTree(std::u16string(kTree));
        state.ResumeTiming();
    }
}

/// The least that unpacking a book in-process takes: one read(2) of the archive, its central directory, zlib's
/// inflate of each entry in one call, the CRC, and open(2) and write(2) of each file, with mkdir(2) of a folder where
/// the first file in it finds none. It trusts the archive, which is ours.
class LeastExtractor {
public:
    // Finds the end record, then walks the central directory; each entry is unpacked, checked
    // against its CRC and written. `tree` must end with a slash, as names are appended to it
    // directly. A failure stops the walk and leaves the files written so far.
    static bool Extract(const std::string& archive, const std::string& tree)
    {
        std::vector<BYTE> zip;
        if (!ReadAll(archive, zip) || zip.size() < kEndSize)
            return false;
        // The end record may be followed by a comment, so the search starts at the last place it
        // can be and steps back. Without a comment the first look finds it: in an archive of 1,000
        // bytes, at 978.
        std::size_t end = zip.size() - kEndSize;
        while (end > 0 && std::memcmp(&zip[end], "PK\5\6", 4) != 0)
            --end;
        std::size_t header = U32(zip, end + kDirectoryOffset);
        const std::size_t entries = U16(zip, end + kEntriesOffset);
        std::vector<BYTE> content;
        for (std::size_t i = 0; i < entries; ++i) {
            const std::size_t nameLength = U16(zip, header + kNameLength);
            const std::string name(reinterpret_cast<const char*>(&zip[header + kHeaderSize]), nameLength);
            const std::size_t local = U32(zip, header + kLocalOffset);
            // The local header repeats the name and has an extra field of its own, whose length
            // may differ from the one in the directory. So the local lengths count here: a header
            // at 100 with a name of 20 bytes and no extra field puts the data at 150.
            const std::size_t data =
                local + kLocalSize + U16(zip, local + kLocalNameLength) + U16(zip, local + kLocalNameLength + 2);
            // Sets the length that Inflate must fill exactly. The vector is reused, so it
            // allocates only for an entry larger than those before it.
            content.resize(U32(zip, header + kSizeOffset));
            // Sizes and CRC come from the central directory, since a local header may leave them
            // zero and have them follow the data.
            if (!Inflate(U16(zip, header + kMethodOffset),
                         std::span(zip).subspan(data, U32(zip, header + kPackedOffset)), content)
                || crc32(0, content.data(), content.size()) != U32(zip, header + kCrcOffset)
                || !Write(tree + name, content))
                return false;
            // Directory headers vary in length: one with a name of 20 bytes, no extra field and no
            // comment takes 46 + 20 = 66 bytes.
            header += kHeaderSize + nameLength + U16(zip, header + kExtraLength) + U16(zip, header + kCommentLength);
        }
        return true;
    }

private:
    // Sizes and field offsets of the ZIP format. The first three belong to the end record, those
    // from kHeaderSize to kLocalOffset to a directory header, and the next two to a local header.
    static constexpr std::size_t kEndSize = 22;
    static constexpr std::size_t kEntriesOffset = 10;
    static constexpr std::size_t kDirectoryOffset = 16;
    static constexpr std::size_t kHeaderSize = 46;
    static constexpr std::size_t kMethodOffset = 10;
    static constexpr std::size_t kCrcOffset = 16;
    static constexpr std::size_t kPackedOffset = 20;
    static constexpr std::size_t kSizeOffset = 24;
    static constexpr std::size_t kNameLength = 28;
    static constexpr std::size_t kExtraLength = 30;
    static constexpr std::size_t kCommentLength = 32;
    static constexpr std::size_t kLocalOffset = 42;
    static constexpr std::size_t kLocalSize = 30;
    static constexpr std::size_t kLocalNameLength = 26;
    static constexpr WORD kStored = 0;

    // Little-endian, and the shift binds tighter than the |: the bytes 34 12 give 0x1234.
    static std::size_t U16(const std::vector<BYTE>& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }
    static std::size_t U32(const std::vector<BYTE>& bytes, std::size_t at)
    {
        // U16 returns a std::size_t, so the upper half is shifted without overflowing an int.
        return U16(bytes, at) | U16(bytes, at + 2) << 16;
    }

    static bool ReadAll(const std::string& path, std::vector<BYTE>& bytes)
    {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (file < 0 || fstat(file, &status) != 0)
            return false;
        bytes.resize(status.st_size);
        // A single call is the measure here, so a short read counts as a failure and is not
        // continued.
        const bool whole = read(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        close(file);
        return whole;
    }

    static bool Inflate(std::size_t method, std::span<const BYTE> packed, std::vector<BYTE>& content)
    {
        if (method == kStored) {
            std::ranges::copy(packed, content.begin());
            return packed.size() == content.size();
        }
        z_stream stream{.next_in = packed.data(),
                        .avail_in = static_cast<uInt>(packed.size()),
                        .next_out = content.data(),
                        .avail_out = static_cast<uInt>(content.size())};
        inflateInit2(&stream, -MAX_WBITS);
        // Z_FINISH promises that all input and all room for output are there, so one call must
        // reach the end. No room left over means that the entry is as long as the directory says.
        const bool done = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0;
        inflateEnd(&stream);
        return done;
    }

    static bool Write(const std::string& path, const std::vector<BYTE>& content)
    {
        int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // Only a missing folder is worth a second try; any other error would come back the same.
        if (file < 0 && errno == ENOENT && MakeFolders(path.substr(0, path.rfind('/'))))
            file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file < 0)
            return false;
        const bool whole = write(file, content.data(), content.size()) == static_cast<ssize_t>(content.size());
        // The close stands first so that it happens even after a short write.
        return close(file) == 0 && whole;
    }

    static bool MakeFolders(const std::string& folder)
    {
        // Tries the deepest folder first and climbs only where a parent is missing. For a/b with
        // neither there, mkdir of a/b gives ENOENT, the recursion makes a, and then a/b is tried
        // again. A folder that exists already counts as made.
        if (mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST)
            return true;
        return errno == ENOENT && MakeFolders(folder.substr(0, folder.rfind('/'))) && mkdir(folder.c_str(), 0755) == 0;
    }
};

void ExtractLeast(benchmark::State& state, const std::u16string& book)
{
    const std::string archive = qv::platform::HostPath(book).value_or("");
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        // DeleteTree removed the folder itself along with its contents, so each round makes it
        // again, outside the timed part.
        if (!CreateDirectory(kTree))
            state.SkipWithError("no folder to unpack into");
        // Extract joins the tree and an entry's name without a separator, so the slash is added
        // here.
        const std::string tree = qv::platform::HostPath(kTree).value_or("") + "/";
        state.ResumeTiming();
        if (!LeastExtractor::Extract(archive, tree))
            state.SkipWithError("not unpacked");
        state.PauseTiming();
        DeleteTree(std::u16string(kTree));
        state.ResumeTiming();
    }
}

/// Every later open, from what the first one unpacked.
void OpenFromCache(benchmark::State& state)
{
    // Unpacked once, before the loop, so that the rounds time nothing but opening.
    ZipFileToDisk(Novel(), kTree);
    for ([[maybe_unused]] auto _ : state) {
        if (CQV_EPubBook opened; !opened.Init(std::u16string(kTree), u"", kRoom))
            state.SkipWithError("not opened");
    }
    DeleteTree(std::u16string(kTree));
}

/// The same book unpacked by the host's unzip, started without a shell.
void Unzip(benchmark::State& state)
{
    const std::string book = qv::platform::HostPath(Novel()).value_or("");
    if (!CreateDirectory(kTree))
        state.SkipWithError("no folder to unpack into");
    const std::string tree = qv::platform::HostPath(kTree).value_or("");
    for ([[maybe_unused]] auto _ : state) {
        // -q keeps unzip silent, and -o overwrites without asking, so no prompt can hold up a
        // round. The null pointer ends the list, as posix_spawnp requires.
        std::array<const char*, 7> arguments{"unzip", "-q", "-o", book.c_str(), "-d", tree.c_str(), nullptr};
        pid_t child = 0;
        int status = 0;
        // The wait is part of the timed work, as the child does the unpacking. A status other than
        // 0 covers both an exit with an error and an end by a signal.
        if (posix_spawnp(&child, "unzip", nullptr, nullptr, const_cast<char* const*>(arguments.data()), environ) != 0
            || waitpid(child, &status, 0) != child || status != 0)
            state.SkipWithError("not unpacked");
        state.PauseTiming();
        DeleteTree(std::u16string(kTree));
        if (!CreateDirectory(kTree))
            state.SkipWithError("no folder to unpack into");
        state.ResumeTiming();
    }
    // The last round made an empty folder for a next one that did not come.
    DeleteTree(std::u16string(kTree));
}

const qv::Comparison kInflate(
    "inflater / zlib", 0.85, [](auto& state) { MeasureInflate(state, InflateByUs); },
    [](auto& state) { MeasureInflate(state, InflateByZlib); }, kClock);
// The two are close, so each is measured in many short rounds, the best of which are compared.
const qv::Comparison kInflateFastest(
    "inflater / libdeflate", 1, [](auto& state) { MeasureInflate(state, InflateWholeByUs); },
    [](auto& state) { MeasureInflate(state, InflateByLibdeflate); }, kClock, {.count = 41, .leastSeconds = 0.025});
const qv::Comparison kParse(
    "XML parser / expat", 2, [](auto& state) { Parse(state, kParagraphs); }, ParseByExpat, kClock);
// The parser against itself, on 2,000 paragraphs and on 200. Time that grows with the length gives
// about 10, while time that grows with its square would give about 100.
const qv::Comparison kLongChapter(
    "ten times the chapter", 12, [](auto& state) { Parse(state, kParagraphs); },
    [](auto& state) { Parse(state, kParagraphs / 10); }, kClock);
// The same test of growth for opening a book, with 2,000 chapters against 200.
const qv::Comparison kLongSpine(
    "ten times the spine", 12, [](auto& state) { OpenBook(state, 2000); }, [](auto& state) { OpenBook(state, 200); },
    kClock);
// The sides use different volumes, so the 20,000 files of the one are never beside the other's
// tree. Both unpack the same 5,000 entries.
const qv::Comparison kUnpackBesideMany(
    "unpack 5,000 entries beside 20,000 files / beside none", 1.2,
    [](auto& state) { UnpackBeside(state, u"\\NandFlash", 20'000); },
    [](auto& state) { UnpackBeside(state, u"\\Storage Card", 0); }, kClock);

// The clock is left at its default, unlike above: unzip works in a child process, and this
// process's own processor time would miss that.
const qv::Comparison kFirstOpen(
    "first open of an EPUB / unzip -q", 1.1, [](auto& state) { OpenFirst(state, Novel()); }, Unzip);
// Only the first side also opens the book, so the ratio includes reading the package.
const qv::Comparison kFirstOpenNovel(
    "first open of a novel / an in-process extractor", 1.2, [](auto& state) { OpenFirst(state, Novel()); },
    [](auto& state) { ExtractLeast(state, Novel()); });
// Making thousands of files swings with what the rest of the machine asks of its file system, which three rounds of
// one or a few unpackings each would catch: so each side is measured in many short rounds, and the best compared.
constexpr qv::Rounds kManyFiles{.count = 15, .leastSeconds = 0.05};
// BookOf runs before the timed loop and makes the archive only if it is not there yet, so both
// sides unpack the same file.
const qv::Comparison kFirstOpenThousand(
    "first open of an EPUB of 1,000 files / an in-process extractor", 1.2,
    [](auto& state) { OpenFirst(state, BookOf(1'000, kSmallChapter)); },
    [](auto& state) { ExtractLeast(state, BookOf(1'000, kSmallChapter)); }, qv::Comparison::Clock::Wall, kManyFiles);
const qv::Comparison kFirstOpenMany(
    "first open of an EPUB of 5,000 files / an in-process extractor", 1.2,
    [](auto& state) { OpenFirst(state, BookOf(5'000, kSmallChapter)); },
    [](auto& state) { ExtractLeast(state, BookOf(5'000, kSmallChapter)); }, qv::Comparison::Clock::Wall, kManyFiles);
// This one has no second side: it is set against a fixed time in seconds, 0.15e-3 being 0.15 ms.
const qv::Comparison kCachedOpen("later open of an EPUB, from its cache / 0.15 ms", 0.15e-3, OpenFromCache);

} // namespace
