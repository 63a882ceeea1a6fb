/*
 * Checks the inflater, its prefix code tables and the unpacker against data built on the spot.
 * Inflate() runs one raw stream through a file on the simulated device, and Unpack() stores an
 * archive at kZip and unpacks it under kTree. The device belongs to the fixture, so files and
 * settings carry over between the steps of a test but not to the next test. Refused archives are
 * judged by the result, the reason in the log and what is absent from the flash.
 */
#include "ebook/lib/testing/make_book.h"
#include "ebook/lib/zip/huffman_table.h"
#include "ebook/lib/zip/inflate.h"
#include "ebook/lib/zip/unzip.h"
#include "host/simulator/fixture/device.h"
#include "platform/storage/file.h"
#include "platform/text/code_page.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <algorithm>
#include <random>

namespace {

using namespace std::string_literals;

constexpr std::u16string_view kZip = u"\\NandFlash\\a.zip";
constexpr std::u16string_view kTree = u"\\NandFlash\\out\\tree\\";

class Zip : public testing::Test {
protected:
    // Empty when inflatezip reports failure. Other bytes follow the stream in the file, so reading
    // past the given length meets foreign data instead of the file's end.
    std::optional<std::string> Inflate(const std::string& stream, std::size_t size)
    {
        device.Put("NandFlash/stream", stream + "what follows the entry");
        qv::File file(u"\\NandFlash\\stream");
        qv::Bytes out(size);
        return inflatezip(file, stream.size(), out) == 0 ? std::optional<std::string>(qv::AsChars(out)) : std::nullopt;
    }

    int Unpack(const std::string& zip)
    {
        EXPECT_TRUE(qv::ReplaceFile(kZip, zip));
        return ZipFileToDisk(kZip, kTree);
    }

    qv::LocalDevice device;
};

/// Bytes so unevenly frequent that they get codes of every length.
std::string Skewed(std::size_t size)
{
    std::mt19937 random;
    std::geometric_distribution byte(0.08);
    std::string data(size, 0);
    for (char& c : data)
        c = static_cast<char>(byte(random));
    return data;
}

/// Runs that repeat a few bytes, of every period shorter than a word and many lengths, between pieces of text.
std::string Periodic()
{
    std::string data;
    // Lengths run 3, 40, 77 up to 595; those beyond 258, deflate's longest match, take more than
    // one.
    for (std::size_t length = 3; length < 600; length += 37) {
        for (std::size_t period = 2; period < 8; ++period) {
            data += qv::Prose(20, static_cast<int>(length + period));
            // The run continues the text just before it, so a match at distance `period` covers it
            // from its first byte. With period 3 after abc it is abcabc and so on.
            const std::string run = data.substr(data.size() - period);
            for (std::size_t i = 0; i < length; ++i)
                data += run[i % period];
        }
    }
    return data;
}

TEST_F(Zip, InflatesEveryKindOfBlock)
{
    const std::string mixed = qv::Prose(40'000) + qv::Deflate(qv::Prose(300'000)) + qv::Prose(40'000);
    for (const std::string& data :
         {""s, "a"s, std::string(100'000, 'z'), qv::Prose(200'000), Skewed(200'000), Periodic(), mixed}) {
        for (const auto& [level, fixed] : {std::pair{0, false}, {1, false}, {9, false}, {6, true}})
            EXPECT_TRUE(Inflate(qv::Deflate(data, level, fixed), data.size()) == data) << data.size() << " " << level;
    }
}

TEST_F(Zip, WritesNothingPastTheOutputWhereverTheLastMatchEndsAndWhateverItsDistance)
{
    // Copies write whole steps past a match, which must stay within the output however near its end.
    const std::string text = qv::Prose(3000);
    constexpr std::size_t kGuard = 64;
    for (const std::size_t distance : {1, 2, 3, 7, 9, 20, 300}) {
        for (const std::size_t tail : {3, 17, 40, 258, 300, 1000}) {
            std::string data = text;
            // Reads from the growing end, so a tail longer than the distance repeats itself:
            // distance 2 and tail 3 after xy add xyx.
            for (std::size_t i = 0; i < tail; ++i)
                data += data[data.size() - distance];
            const std::string stream = qv::Deflate(data, 9);
            qv::Bytes window(data.size() + kGuard, '#');
            const auto out = std::span(window).first(data.size());
            EXPECT_EQ(inflatezip(qv::AsBytes(stream), out), 0);
            EXPECT_EQ(qv::AsChars(window), data + std::string(kGuard, '#')) << distance << " " << tail;
        }
    }
}

TEST_F(Zip, RefusesAStreamThatIsBrokenOrNotTheSizeItClaims)
{
    const std::string text = qv::Prose(3000);
    // A stream must give exactly the size asked for and be used up to its last byte, whether
    // stored or compressed.
    for (const int level : {0, 6}) {
        const std::string stream = qv::Deflate(text, level);
        EXPECT_FALSE(Inflate(stream, text.size() - 1));
        EXPECT_FALSE(Inflate(stream, text.size() + 1));
        EXPECT_FALSE(Inflate(stream + '\0', text.size()));
        EXPECT_FALSE(Inflate(stream.substr(0, stream.size() - 1), text.size()));
    }
    EXPECT_FALSE(Inflate("", 0));
    // 0x07 is 111 in binary: the lowest bit marks the last block and the two above it give the
    // type.
    EXPECT_FALSE(Inflate("\x07", 0)) << "block type 3";
    // The length is 0x0001, low byte first, so its complement would be 0xFFFE, not 0xFFFF.
    EXPECT_FALSE(Inflate("\x01\x01\x00\xFF\xFFx"s, 1)) << "the stored length and its complement disagree";
    // Fixed codes: the literal a, a match of length 3 at distance 1, then the end code. The copy
    // reads bytes that it has just written itself.
    EXPECT_EQ(Inflate("\x4B\x04\x02\x00"s, 4), "aaaa");
    EXPECT_FALSE(Inflate("\x4B\x04\x42\x00"s, 4)) << "the same with distance 2, before the start";
}

/// For each 15 bits, lowest first, the symbol whose code they begin with, found as the format defines the codes; -1
/// where none.
std::vector<int> SymbolsOfCodes(const std::vector<BYTE>& lengths)
{
    std::vector<int> symbols(1u << qv::zip::kLongestCode, -1);
    // Codes count up in symbol order within a length and gain a zero bit at the next length.
    // Lengths {2, 1, 2} give symbol 1 the code 0, and symbols 0 and 2 the codes 10 and 11.
    unsigned code = 0;
    for (unsigned length = 1; length <= qv::zip::kLongestCode; ++length, code <<= 1) {
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
            if (lengths[symbol] != length)
                continue;
            // A code is sent highest bit first while the table is indexed lowest bit first, so the
            // code is mirrored: 110 becomes 011.
            unsigned reversed = 0;
            for (unsigned bit = 0; bit < length; ++bit)
                reversed |= (code >> bit & 1) << (length - 1 - bit);
            // The bits above the code belong to whatever follows, so the symbol fills each slot
            // that ends in it: 3 at length 3 fills 3, 11, 19 and so on.
            for (std::size_t bits = reversed; bits < symbols.size(); bits += 1u << length)
                symbols[bits] = static_cast<int>(symbol);
            ++code;
        }
    }
    return symbols;
}

TEST_F(Zip, APrefixCodesTableFindsEachSymbolByItsCodeAndNothingWhereNoneBegins)
{
    using qv::zip::PrefixCode;
    using qv::zip::TableEntry;
    std::vector<TableEntry> meanings;
    for (unsigned symbol = 0; symbol < qv::zip::kMostSymbols; ++symbol)
        meanings.push_back(TableEntry::Meaning(symbol, TableEntry::kLiteral));

    std::vector<BYTE> everyLength; // 1 to 15 bits, the last twice
    for (BYTE length = 1; length <= 15; ++length)
        everyLength.push_back(length);
    everyLength.push_back(15);
    // In units of 1/2048 these lengths use 512, 576, 520, 180 and 40, together 1828, so the code
    // is incomplete.
    std::vector<BYTE> skewed(280, 0); // many codes of each length around the root's, some longer
    for (std::size_t symbol = 0; symbol < skewed.size(); ++symbol)
        skewed[symbol] = symbol < 2 ? 3 : symbol < 20 ? 6 : symbol < 150 ? 9 : symbol < 240 ? 10 : 11;
    std::vector<BYTE> holed = everyLength; // one 9-bit code and both 15-bit codes missing
    holed[8] = holed[14] = holed[15] = 0;
    // The kind follows from the sum of 1/2^length over the symbols in use: {2, 2, 2, 2} makes 1,
    // {0, 0, 1, 0} makes 1/2 and {1, 2, 2, 2} makes 5/4. Length 0 means no code.
    const struct {
        std::vector<BYTE> lengths;
        PrefixCode kind;
    } cases[] = {
        {everyLength, PrefixCode::Complete},
        {skewed, PrefixCode::Incomplete},
        {holed, PrefixCode::Incomplete},
        {{0, 0, 1, 0}, PrefixCode::Incomplete},
        {{2, 2, 2, 2}, PrefixCode::Complete},
        {{0, 0, 0}, PrefixCode::Empty},
        {{1, 2, 2, 2}, PrefixCode::Oversubscribed},
    };
    // Codes found from a root at `rootAt` in `table` by something other than their own.
    const auto wrongCodes = [](const std::vector<TableEntry>& table, std::size_t rootAt, unsigned rootBits,
                               const std::vector<BYTE>& lengths) {
        const std::vector<int> symbols = SymbolsOfCodes(lengths);
        int wrong = 0;
        for (unsigned bits = 0; bits < symbols.size(); ++bits) {
            TableEntry entry = table[rootAt + (bits & ((1u << rootBits) - 1))];
            // A sub-table's position counts from the start of the allocation, not from rootAt, and
            // the bits after the root's choose the entry.
            if (entry.Is(TableEntry::kSubTable))
                entry = table[entry.Value() + (bits >> rootBits & ((1u << entry.CodeBits()) - 1))];
            const int symbol = symbols[bits];
            // Where no code begins, the entry must say so; elsewhere Bits() must be the whole code
            // length, root part included.
            if (symbol < 0 ? !entry.Is(TableEntry::kInvalid)
                           : !entry.Is(TableEntry::kLiteral) || entry.Value() != unsigned(symbol)
                                 || entry.Bits() != lengths[symbol])
                ++wrong;
        }
        return wrong;
    };
    // Each code is made second, in an allocation that a code with sub-tables shares, and over what a table before
    // it left.
    constexpr unsigned kFirstRootBits = 10;
    constexpr std::size_t kSecondRoot = 1u << kFirstRootBits;
    for (const auto& [lengths, kind] : cases) {
        for (const unsigned rootBits : {7u, 10u}) {
            // Room for both roots, 1152 or 2048 entries. With a non-zero fill, a slot left
            // unwritten does not look cleared.
            std::vector<TableEntry> table(kSecondRoot + (1u << rootBits), TableEntry{12345});
            ASSERT_EQ(qv::zip::BuildTable(table, 0, everyLength, meanings, kFirstRootBits), PrefixCode::Complete);
            ASSERT_EQ(qv::zip::BuildTable(table, kSecondRoot, lengths, meanings, rootBits), kind) << lengths.size();
            // Checked after the second build, to catch writes into the first code's root or
            // sub-tables.
            EXPECT_EQ(wrongCodes(table, 0, kFirstRootBits, everyLength), 0) << lengths.size() << " symbols after";
            // Oversubscribed codes overlap, so a slot has no single right symbol to compare with.
            if (kind != PrefixCode::Oversubscribed) {
                EXPECT_EQ(wrongCodes(table, kSecondRoot, rootBits, lengths), 0)
                    << lengths.size() << " symbols, root " << rootBits;
            }
        }
    }
}

TEST_F(Zip, UnpacksFilesFoldersAndEmptyFiles)
{
    const std::string text = qv::Prose(50'000);
    ASSERT_EQ(Unpack(qv::MakeZip({{"a/b/text", text}, {"c/d/empty", ""}, {"e/f/", ""}, {"a/../stored", "plain", 0}},
                                 std::string(2000, 'c'))),
              0);
    EXPECT_EQ(device.Read("NandFlash/out/tree/a/b/text"), text);
    EXPECT_EQ(device.Read("NandFlash/out/tree/stored"), "plain");
    EXPECT_TRUE(qv::File(u"\\NandFlash\\out\\tree\\c\\d\\empty"));
    EXPECT_TRUE(device.Exists("NandFlash/out/tree/e/f/."));

    ASSERT_EQ(Unpack(qv::MakeZip({{"stored", "another archive under the same name"}})), 0);
    EXPECT_EQ(device.Read("NandFlash/out/tree/stored"), "another archive under the same name");
}

TEST_F(Zip, UnpacksEntriesWhereverTheyFallInWhatIsReadAtOnceAndThoseTooLargeForIt)
{
    constexpr int kEntries = 40;
    std::vector<qv::ZipMember> members;
    members.reserve(kEntries + 1);
    for (int i = 0; i < kEntries; ++i)
        members.push_back({.name = std::to_string(i), .content = qv::Prose(7000, i), .method = WORD(i % 2 ? 8 : 0)});
    members.push_back({.name = "large", .content = qv::Prose(1'500'000), .method = 0});
    ASSERT_EQ(Unpack(qv::MakeZip(members)), 0);
    for (const qv::ZipMember& member : members)
        EXPECT_EQ(device.Read("NandFlash/out/tree/" + member.name), member.content) << member.name;
}

TEST_F(Zip, GivesEachEntryAFileOfItsOwnInWhateverScriptItIsNamed)
{
    // Bit 11 of an entry's flags declares a UTF-8 name. With it clear, the unpacker has to settle
    // the code page some other way.
    constexpr WORD kUtf8Names = 1 << 11;
    const std::vector<std::u16string> japanese{u"一.xhtml", u"二.xhtml", u"三.xhtml", u"七.xhtml", u"章/十.xhtml"};
    const std::vector<std::u16string> chinese{u"第一章.xhtml", u"第二章.xhtml", u"目录/封面.xhtml"};
    const std::tuple<std::vector<std::u16string>, UINT, WORD> cases[] = {
        {japanese, CP_UTF8, kUtf8Names},
        {japanese, CP_UTF8, 0},
        {chinese, CP_GBK, 0},
    };
    for (const auto& [names, codePage, flags] : cases) {
        // Each member contains its own name, so two names that end up in one file show as wrong
        // content.
        std::vector<qv::ZipMember> members;
        for (const std::u16string& name : names)
            members.push_back(
                {.name = WideCharToMultiByte(codePage, name), .content = qv::ToUtf8(name), .flags = flags});
        ASSERT_EQ(Unpack(qv::MakeZip(members)), 0) << codePage << " " << flags;
        for (std::u16string name : names) {
            const std::string content = qv::ToUtf8(name);
            std::ranges::replace(name, u'/', u'\\');
            EXPECT_EQ(qv::ReadWholeText(std::u16string(kTree) + name), content) << codePage << " " << flags;
        }
    }
}

TEST_F(Zip, LeavesOutEntriesTooLargeForABookToReadAndRefusesABookThatWouldFillTheFlash)
{
    // Each deflates to a thousandth of its size.
    const std::string huge((64 << 20) + 1, '\0');
    ASSERT_EQ(Unpack(qv::MakeZip({{"a/huge", huge}, {"a/text", "kept"}, {"b/huge", huge}})), 0);
    EXPECT_EQ(device.Read("NandFlash/out/tree/a/text"), "kept");
    EXPECT_FALSE(device.Exists("NandFlash/out/tree/a/huge"));
    EXPECT_FALSE(device.Exists("NandFlash/out/tree/b/huge"));

    // Three claims of 60 MiB, each smaller than the entries left out above, make 180 MiB together.
    // The contents are 11 bytes long, so it is the claims that count.
    std::vector<qv::ZipMember> large{{"first", "refused before anything is written"}};
    for (int i = 0; i < 3; ++i)
        large.push_back({.name = qv::Format("%d", i), .content = "claims more", .size = 60 << 20});
    EXPECT_EQ(Unpack(qv::MakeZip(large)), -1);
    EXPECT_NE(device.Log().find("more than a book"), std::string::npos);
    EXPECT_FALSE(device.Exists("NandFlash/out/tree/first"));
}

/// The same archive with other entry counts in its end record.
std::string WithCounts(std::string zip, WORD onThisDisk, WORD total)
{
    // The size without an archive comment, so this works only for archives that have none.
    constexpr std::size_t kEndRecordSize = 22;
    constexpr std::size_t kCountsOffset = 8;
    zip.replace(zip.size() - kEndRecordSize + kCountsOffset, 4,
                {char(onThisDisk), char(onThisDisk >> 8), char(total), char(total >> 8)});
    return zip;
}

TEST_F(Zip, RefusesDamagedAndHostileArchives)
{
    const std::string good = qv::MakeZip({{"x", "content"}});
    // Each archive is paired with text that must appear in the log. The content is 7 bytes, so a
    // claim of 8 is one too many, and 1 MiB is more than deflate, at about 1032 to 1, can make of
    // so few.
    const std::pair<std::string, const char*> cases[] = {
        {"", "Empty file"},
        {good.substr(0, good.size() - 1), "Reading ECD"},
        {qv::MakeZip({}), "span disks"},
        {WithCounts(good, 4, 1), "span disks"},
        {good.substr(30), "Reading central directory"},
        {qv::MakeZip({{"../x", "evil"}}), "../x leaves the folder"},
        {qv::MakeZip({{"a\\..\\..\\x", "evil"}}), "..\\x leaves the folder"},
        {qv::MakeZip({{"x", "one"}, {"X", "other"}}), "x and X are one file"},
        {qv::MakeZip({{"x/", ""}, {"x", "other"}}), "x/ and x are one file"},
        {qv::MakeZip({{"x\x80y", "one"}, {"x\x80z", "other"}}), "are one file"},
        {qv::MakeZip({{std::string(300, 'n'), "long"}}), "lstrlen(szDir) == 0"},
        {qv::MakeZip({{.name = "x", .content = "content", .crc = 1}}), "Wrong CRC"},
        {qv::MakeZip({{.name = "x", .content = "content", .size = 8}}), "Inflating compressed data"},
        {qv::MakeZip({{.name = "x", .content = "content", .size = 1 << 20}}), "Entry too large"},
        {qv::MakeZip({{.name = "x", .content = "content", .method = 0, .size = 8}}), "Wrong uncompressed size"},
        {qv::MakeZip({{.name = "x", .content = "content", .method = 12}}), "method unsupported"},
        {qv::MakeZip({{.name = "x", .content = "content", .versionNeeded = 45}}), "Version too new"},
    };
    for (const auto& [zip, reason] : cases) {
        EXPECT_EQ(Unpack(zip), -1) << reason;
        EXPECT_NE(device.Log().find(reason), std::string::npos) << reason;
    }
    // Both names that climb out would land at out/x. The check of tree/x must precede the next
    // archive, which does create it.
    EXPECT_FALSE(device.Exists("NandFlash/out/x"));
    EXPECT_FALSE(device.Exists("NandFlash/out/tree/x"));

    // 3 halved and rounded down equals the total of 1, whereas the 4 refused above halves to 2.
    EXPECT_EQ(Unpack(WithCounts(good, 3, 1)), 0) << "some makers count every entry twice, and half is rounded down";

    // The archive itself deflates to little; it is the 2,000,000 unpacked bytes that do not fit.
    // The setting stays on the device, so this comes last.
    device.Set("flash-free", "1000000");
    EXPECT_EQ(Unpack(qv::MakeZip({{"x", std::string(2'000'000, 'x')}})), -1);
}

TEST_F(Zip, FindsOneEntryByNameOrChecksum)
{
    constexpr DWORD kCrc = 0xCBF43926;
    qv::ReplaceFile(kZip, qv::MakeZip({{"other", "other"}, {"OEBPS/Content.OPF", "123456789"}}));
    // The name matches without its folder and in any letter case; the other key is the checksum in
    // hexadecimal.
    for (const char* name : {"content.opf", "cbf43926"}) {
        qv::Bytes data;
        EXPECT_EQ(load_zipped_file(kZip, name, data), 0);
        EXPECT_EQ(qv::AsChars(data), "123456789");
    }

    DWORD size = 0;
    DWORD crc = 0;
    EXPECT_EQ(checksum_zipped_file(kZip, "missing", size, crc), -1);
    EXPECT_EQ(checksum_zipped_file(kZip, "CONTENT.opf", size, crc), 0);
    EXPECT_EQ(crc, kCrc);
    // The name is unknown again, but crc still holds the value from the call before, and that
    // finds the entry. Clearing size in the argument proves that the 9 comes from this call.
    EXPECT_EQ(checksum_zipped_file(kZip, "missing", size = 0, crc), 0);
    EXPECT_EQ(size, 9u);
}

} // namespace
