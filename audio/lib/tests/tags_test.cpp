/*
 * Checks the tag parsers on three levels: genre texts, the raw items that TagReader finds, and the
 * few fields that the library keeps for a song. The helpers build small tags byte by byte, and
 * Items and Summary turn results into one text to compare. The last case has ffmpeg write real
 * files, checks them through both readers, and then feeds damaged copies to the parsers.
 */
#include "audio/lib/id3_manage.h"
#include "audio/lib/song_tags.h"
#include "audio/lib/tags/asf.h"
#include "audio/lib/tags/genres.h"
#include "audio/lib/tags/tag_reader.h"
#include "audio/lib/tags/tag_stream.h"
#include "audio/lib/tests/songs.h"
#include "host/simulator/fixture/device.h"
#include "platform/text/code_page.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <gmock/gmock.h>

#include <random>

using namespace songs;
using namespace std::string_literals;

namespace {

/// Every item as "type.field=value", in the reader's order.
std::string Items(std::string_view song)
{
    TagReader reader;
    reader.Open(TagMemoryStream(qv::AsBytes(song)));
    std::string items;
    // GetItem gives null past the last item, which ends the loop.
    for (std::size_t i = 0; const TAG_ITEM* item = reader.GetItem(TAG_TYPE_ALL, i); ++i)
        items += qv::Format("%d.%d=%s%s;", item->type, item->field, item->text, qv::AsChars(item->picture));
    return items;
}

std::string Summary(const MUSIC_ID3_INFO& info)
{
    return qv::Format("%s|%s|%s|%s|%d", info.artist, info.album, info.genre, info.year, info.flag);
}

std::string Ape(const std::string& key, const std::string& value, bool withHeader)
{
    const std::string item = Text(qv::ByteWriter().U32(value.size()).U32(0).Chars(key).U8(0).Chars(value));
    const auto block = [&](DWORD flags) {
        // The size counts the item and the 32-byte footer but not the header. Bit 31 of the flags
        // says that the tag has a header, and bit 29 marks the block that is the header.
        return Text(qv::ByteWriter().Chars("APETAGEX").U32(2000).U32(item.size() + 32).U32(1).U32(flags).Zeros(8));
    };
    return withHeader ? block(0xA0000000) + item + block(0x80000000) : item + block(0);
}

std::string Asf(const std::string& object)
{
    // The header's own fields take 30 bytes. The object count is far above what follows, so a
    // reader has to stop by size and not by count.
    return Text(qv::ByteWriter().Chars(asf::kHeader).U64(30 + object.size()).U32(0xFFFFFFFF).U16(0)) + object + kSound;
}

std::string Descriptors(std::initializer_list<std::pair<std::u16string, std::string>> descriptors)
{
    qv::ByteWriter body;
    body.U16(descriptors.size());
    // The name's length is in bytes, two for each character. Type 3 is a 32-bit number; the rest
    // go out as type 1, raw bytes, even where the value is text.
    for (const auto& [name, value] : descriptors)
        body.U16(2 * name.size()).Wide(name).U16(name == u"WM/Track" ? 3 : 1).U16(value.size()).Chars(value);
    return Text(qv::ByteWriter().Chars(asf::kExtendedDescription).U64(24 + body.Size()).Put(body.Data()));
}

// The top bit marks the last block and the other seven hold the type: 0x86 is a picture, type 6,
// that ends the list.
std::string FlacBlock(BYTE lastAndType, const std::string& body)
{
    return Text(qv::ByteWriter().U8(lastAndType).BigU24(body.size())) + body;
}

std::string Atom(const std::string& type, const std::string& body)
{
    // The size includes the eight bytes of size and type.
    return Text(qv::ByteWriter().BigU32(8 + body.size())) + type + body;
}

} // namespace

TEST(Tags, GenreNumbersBecomeNames)
{
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"(17)Rock", u"Rock Rock"}, {u"((17)", u"(17)"}, {u"(RX)(CR)", u"Remix Cover "}, {u"(255)", u"(255)"},
        {u"()", u"Blues "},          {u"a(12", u"a"},     {u"Pop (live)", u"Pop (live)"},
    };
    // A known number or code in brackets becomes its name and a space, so "(17)Rock" gives "Rock
    // Rock". A doubled bracket stands for a plain one, empty brackets count as 0, and an unclosed
    // bracket is dropped with what follows it. Numbers and words without a name stay as they are.
    for (const auto& [text, translated] : cases)
        EXPECT_EQ(TagTranslateGenre(text), translated) << qv::ToUtf8(text);
}

TEST(Tags, HandMadeTagsGiveTheirItems)
{
    // Long enough to push the frame's size past 127, where a syncsafe size and a plain one differ.
    const std::string cover(300, 'P');
    // The extended tag is 227 bytes and stands right before the ID3v1 tag. Its artist field
    // continues the 30 characters of the old one, and its genre text comes as an item of its own
    // before the numbered genre.
    const std::string extension = Text(
        qv::ByteWriter().Chars("TAG+").Zeros(60).PaddedChars("+more", 60).Zeros(61).PaddedChars("Own", 30).Zeros(12));
    // A comment, then a picture without data.
    const std::string flac = "fLaC" + FlacBlock(4, Text(qv::ByteWriter().U32(0).U32(1).U32(7).Chars("title=T")))
                             + FlacBlock(0x86, std::string(32, '\0'));
    // The title's data holds eight bytes of type and locale and no text, so it gives no item,
    // while the track number 5 does.
    const std::string emptyTitleAndTrack = Atom("\251nam", Atom("data", std::string(8, '\0')))
                                           + Atom("trkn", Atom("data", std::string(8, '\0') + "\0\0\0\5\0\0\0\0"s));
    const std::pair<std::string, std::string> cases[] = {
        {kSound + Id3v1("\xD6\xD0", "  Album  ", 255, 7), "1.1=Title;1.2=中;1.3=Album;1.4=1999;1.5=;1.6=7;1.7=Other;"},
        {extension + Id3v1(std::string(30, 'a'), "", 0),
         "1.1=Title;1.2=" + std::string(30, 'a') + "+more;1.3=;1.4=1999;1.5=;1.6=0;1.7=Own;1.7=Blues;"},
        {Id3v2(2, Frame(2, "TCO", "\0(13)"s) + Frame(2, "PIC", "\0PNG\3d\0picture"s)), "2.7=Pop;2.10=picture;"},
        {Id3v2(3, Frame(3, "TIT2", "\1\xFE\xFF\0A"s)) + std::string(2000, '\0')
             + Id3v2(3, Frame(3, "COMM", "\1eng\xFF\xFEx\0\0\0\xFF\xFEy\0"s)),
         "2.1=A;2.5=y;"},
        {Id3v2(4, Frame(4, "APIC", "\3image/png\0\3\0"s + cover) + Frame(4, "TALB", "\3é")),
         "2.10=" + cover + ";2.3=é;"},
        {Id3v2(5, Frame(4, "TALB", "\3x")), ""},
        {kSound + Ape("TITLE ", "é", true) + Id3v1("", "", 0).replace(3, 5, "    "s + '\0'),
         "3.1=é;1.1=;1.2=;1.3=;1.4=1999;1.5=;1.6=0;1.7=Blues;"},
        {kSound + Ape("Title", "no header", false), ""},
        {Asf(Descriptors(
             {{u"WM/AlbumTitle", "a\0"s}, {u"ID3", Id3v2(3, Frame(3, "TPE1", "\0b"s))}, {u"WM/Track", "\1\1\0\0"s}})),
         "6.2=b;6.6=257;"},
        {Asf(Descriptors({{u"wm/picture", "\3\2\0\0\0m\0\0\0\0\0PQ"s}, {u"WM/GenreID", "(\0008\0)\0"s}})),
         "6.10=PQ;6.7=Jazz;"},
        {Asf(std::string(24, '\0')), ""},
        {".ra\xFD\0\3\0\0"s + std::string(14, '\0') + "\7a/t/g/x\1w\0\1c"s, "8.3=a;8.1=t;8.7=g;8.2=w;8.5=c;"},
        {"\0\0\0\37moov\0\0\0\27udta\0\0\0\17\251nam\0\3\0\0Old"s, "7.1=Old;"},
        {Atom("moov", Atom("udta", Atom("meta", std::string(4, '\0') + Atom("ilst", emptyTitleAndTrack)))), "7.6=5;"},
        {"\0\0\1\0moov"s + std::string(8, '\0'), ""},
        {Id3v2(3, "") + std::string(5, '\0') + Id3v2(4, "") + std::string(128, 'x') + flac, "4.1=T;"},
        {std::string(129, 'x') + flac, ""},
    };
    // An APE tag without a header gives nothing, and an ID3v2 tag of version 5 is passed over. A
    // second ID3v2 tag is found beyond 2000 bytes of padding. The FLAC mark may follow 128 stray
    // bytes but not 129. An ASF object of size 0 and an atom longer than the data must end the
    // walk without an item.
    for (const auto& [song, items] : cases)
        EXPECT_EQ(Items(song), items);
    // A file that begins with the mark of a tag is one, even when it ends before the tag's header does.
    EXPECT_TRUE(TagReader().Open(TagMemoryStream(qv::AsBytes("ID3\3\0"))));
}

TEST(Tags, TheLibraryFilesAnMp3ByItsOwnRules)
{
    const std::string version2 =
        Id3v2(3, Frame(3, "TPE1", "\0Two"s) + Frame(3, "TYER", "\1\xFF\xFE"s + Text(qv::ByteWriter().Wide(u"2001"))));
    const std::pair<std::string, std::string> cases[] = {
        {version2 + kSound + Id3v1(std::string(30, 'a'), "", 144),
         std::string(29, 'a') + "|Unknown|Trash Metal|1999|1"},
        {version2 + kSound, "Two|Unknown|Unknown|2001|1"},
        {Id3v2(4, Frame(4, "PRIV", kSound) + Frame(4, "TALB", "\0Late"s)), "Unknown|Late|Unknown|Unknown|1"},
        {Id3v2(3, Frame(3, "TCON", "\0Rock"s)) + kSound, "||||0"},
        {Id3v2(3, Frame(3, "TPE1", '\0' + kSound)).substr(0, 150), "||||0"},
    };
    // An ID3v1 tag wins over ID3v2 as a whole: the year is 1999, not 2001, and the missing album
    // is Unknown. Its artist is kept to 29 of the 30 characters. A genre alone does not count as a
    // tag, nor does a tag cut off in the middle of a frame, so both leave the fields empty and the
    // flag 0.
    for (const auto& [song, summary] : cases)
        EXPECT_EQ(Summary(GetMp3FileID3Info(TagMemoryStream(qv::AsBytes(song)), {}, CP_GBK)), summary);
    EXPECT_FALSE(GetWmaFileID3Info(TagMemoryStream(qv::AsBytes(Asf(std::string(24, '\0')))), {}).flag);

    // The description's author stands for the artist even when it is empty; descriptor names keep their case.
    const std::string description =
        Text(qv::ByteWriter().Chars(asf::kContentDescription).U64(24 + 12).U16(2).Zeros(8).Chars("T\0"s));
    // Neither descriptor may count: the empty author already stands for the artist, and "wm/year"
    // differs in case from the name looked for.
    const std::string wma = Asf(description + Descriptors({{u"WM/AlbumArtist", "A\0"s}, {u"wm/year", "2\0"s}}));
    EXPECT_EQ(Summary(GetWmaFileID3Info(TagMemoryStream(qv::AsBytes(wma)), {})), "Unknown|Unknown|Unknown|Unknown|0");

    // The walk over the header's objects ends at a description whose texts pass it, and at an object that
    // passes what was read.
    const auto byAuthor = [](WORD size, const std::string& author) {
        // The author's length is given apart from its text, so that a caller can make it pass the
        // end of the object.
        return Text(qv::ByteWriter()
                        .Chars(asf::kContentDescription)
                        .U64(24 + 10 + author.size())
                        .U16(0)
                        .U16(size)
                        .Zeros(6)
                        .Chars(author));
    };
    const std::string album = Descriptors({{u"WM/AlbumTitle", "x\0"s}});
    // Claims 1000 bytes but ends after its own 24.
    const std::string cut = Text(qv::ByteWriter().Chars(asf::kContentDescription).U64(1000));
    const std::pair<std::string, std::string> headers[] = {
        {Asf(byAuthor(2, "A\0"s) + album), "A|x|Unknown|Unknown|1"},
        {Asf(byAuthor(100, "") + album), "||||0"},
        {Asf(album + byAuthor(2, "A\0"s) + cut), "A|x|Unknown|Unknown|1"},
    };
    // With a false author length of 100 the walk stops before the album, and no field is filled.
    // With the cut object last, the author and album read before it stay.
    for (const auto& [song, summary] : headers)
        EXPECT_EQ(Summary(GetWmaFileID3Info(TagMemoryStream(qv::AsBytes(song)), {})), summary);
}

TEST(Tags, ReadsWhatAnEncoderWritesAndSurvivesItsDamage)
{
    // Adds a single 8x8 picture as the attached cover. It ends in "-c:v", so each format has to
    // put the picture's codec right after it.
    constexpr std::string_view kCover = "-f lavfi -i color=s=8x8:d=0.04 -map 0 -map 1 -disposition:v attached_pic -c:v";
    // `filed` is the Summary expected from the library, and `cover` the extension of the saved
    // picture, empty where the song has none. An empty summary does not mean that there are no
    // items: v4.mp3, a.m4a and a.rm still have to give their title to TagReader.
    const struct {
        std::string name, options, filed, cover;
    } formats[] = {
        {"v3.mp3", qv::Format("%s mjpeg -id3v2_version 3", kCover), "Zoë|Songs|Unknown|2020|1", ".jpg"},
        {"v4.mp3", qv::Format("%s png", kCover), "||||0", ".png"},
        {"a.flac", qv::Format("%s png", kCover), "Zoë|Songs|Jazz|2020|1", ".png"},
        {"vorbis.ogg", "-c:a libvorbis", "Zoë|Songs|Jazz|2020|1"},
        {"flac.ogg", "-c:a flac", "Zoë|Songs|Jazz|2020|1"},
        {"a.wma", "-metadata WM/Year=2020", "Zoë|Songs|Jazz|2020|1"},
        {"a.ape", "-f wv -metadata year=2020", "Zoë|Songs|Jazz|2020|1"},
        {"a.m4a", "", "||||0"},
        {"a.rm", "", "||||0"},
    };
    qv::LocalDevice device;
    // The default seed makes the same damage on each run, so a failure can be repeated.
    std::mt19937 random;
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        const std::string command = qv::Format(
            "ffmpeg -v error -f lavfi -i sine=d=0.2 %s -metadata title=Tune -metadata artist=Zoë -metadata album=Songs "
            "-metadata genre=Jazz -metadata date=2020 '%s'",
            format.options, device.HostPath("NandFlash/" + format.name));
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string song = device.Read("NandFlash/" + format.name);
        EXPECT_THAT(Items(song), testing::HasSubstr(".1=Tune;"));

        const std::u16string path = qv::Format(u"\\NandFlash\\%s", format.name);
        MUSIC_ID3_INFO info;
        CQV_ID3Manage().GetID3InfoFromFile(path, info);
        EXPECT_EQ(Summary(info), format.filed);
        std::u16string extension;
        EXPECT_TRUE(CQV_ID3Manage::GetAlbumPicture(path, path, extension));
        EXPECT_EQ(qv::ToUtf8(extension), format.cover);
        // Without a cover the extension is empty, and this finds the song itself.
        EXPECT_TRUE(device.Exists("NandFlash/" + format.name + format.cover));

        for (int round = 0; round < 300; ++round) {
            // Odd rounds keep the full length and even ones cut the song at a random place. The 1
            // keeps at least one byte, since the next line takes a remainder by the size.
            std::string damaged = round % 2 ? song : song.substr(0, 1 + random() % song.size());
            // Damage falls within the first 600 bytes. Every third round writes 0, for lengths
            // that become too small, and the others 0xFF, for lengths that become too large.
            damaged[random() % std::min<std::size_t>(damaged.size(), 600)] = round % 3 ? '\xFF' : '\0';
            // Bounds the output, so that a damaged length cannot make the reader give the same
            // bytes over and over.
            EXPECT_LT(Items(damaged).size(), 3 * song.size());
            // The result does not matter here; the parser just has to come back from damaged
            // input.
            GetWmaFileID3Info(TagMemoryStream(qv::AsBytes(damaged)), {});
        }
    }
}
