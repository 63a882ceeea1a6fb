/*
 * Gets artist, album, genre and year for the library from an MP3's ID3 tags, a WMA header, or the
 * items TagReader finds. The MP3 and WMA readers take a bounded run of bytes, pick out the wanted
 * fields and pass a MUSIC_ID3_INFO to Finished, which trims the texts and fills the gaps. The
 * info's flag first says that something was found and, after Finished, that some field is more
 * than white space.
 */
#include "audio/lib/song_tags.h"

#include "audio/lib/tags/asf.h"
#include "audio/lib/tags/genres.h"
#include "audio/lib/tags/id3.h"
#include "audio/lib/tags/tag_reader.h"
#include "core/util/log.h"
#include "platform/text/code_page.h"

namespace {

// An info without the flag passes through untouched, so its texts are not replaced by
// kUnknownName. Otherwise the flag is worked out anew: a tag of nothing but blanks ends with four
// kUnknownName texts and the flag false.
MUSIC_ID3_INFO Finished(MUSIC_ID3_INFO info)
{
    constexpr std::u16string_view kWhiteSpace = u" \t\r\n";
    if (!info.flag)
        return info;
    info.flag = false;
    for (std::u16string* text : {&info.artist, &info.album, &info.genre, &info.year}) {
        // For a blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the first
        // erase empties it.
        text->erase(text->find_last_not_of(kWhiteSpace) + 1).erase(0, text->find_first_not_of(kWhiteSpace));
        if (text->empty())
            *text = kUnknownName;
        else
            info.flag = true;
    }
    return info;
}

/// Into `room` only where the stream does not hold the bytes already.
std::optional<qv::ByteSpan> TryReadFile(const TagStream& file, std::uint64_t position, std::size_t count,
                                        std::string_view caller, std::u16string_view path, qv::Bytes& room)
{
    // The result may point into room, so room must outlive it and must not be filled again while
    // the result is in use.
    const qv::ByteSpan bytes = file.View(position, count, room);
    if (bytes.size() == count)
        return bytes;
    qv::Log("TryReadFile: Only read %d bytes in %d!\r\n", bytes.size(), count);
    qv::Log("%s: file.Read Exception: %s, len: %d!\r\n", caller, path, file.GetSize());
    return std::nullopt;
}

std::u16string Decoded(std::string_view bytes, UINT codePage)
{
    return MultiByteToWideChar(codePage, bytes.substr(0, bytes.find('\0')));
}

// A genre number past the table, such as 255, gives an empty text, which Finished replaces if
// another field was found.
MUSIC_ID3_INFO FromVersion1(const id3::Version1& tag, UINT codePage)
{
    constexpr std::size_t kNameSize = 29;
    MUSIC_ID3_INFO info{
        .artist = Decoded(tag.artist.substr(0, kNameSize), codePage),
        .album = Decoded(tag.album.substr(0, kNameSize), codePage),
        .genre = std::u16string(tag.genre < g_Id3GenreLongNames.size() ? g_Id3GenreLongNames[tag.genre] : u""),
        .year = tags::LocalText(tag.year.c_str()),
    };
    info.flag = !(info.artist + info.album + info.genre + info.year).empty();
    return info;
}

/// Only the two encodings of version 2.3.
std::optional<std::u16string> FrameText(qv::ByteReader in, UINT codePage)
{
    enum { kSingleByte, kUtf16 };
    const BYTE encoding = in.U8();
    if (encoding == kSingleByte && in.Remaining() > 0)
        return Decoded(qv::AsChars(in.Rest()), codePage);
    // More than one UTF-16 unit is asked for, since a byte order mark alone carries no text. For
    // other encodings the result is empty, and FromFrames keeps what it had.
    return encoding == kUtf16 && in.Remaining() > sizeof(WCHAR) ? id3::MarkedText(in.Rest()) : std::nullopt;
}

// Genre is not among the frames looked for, so Finished fills it with kUnknownName. A later frame
// with the same id replaces an earlier one.
MUSIC_ID3_INFO FromFrames(qv::ByteReader in, BYTE version, UINT codePage)
{
    constexpr std::size_t kYearSize = 4;
    MUSIC_ID3_INFO info;
    for (;;) {
        const auto frame = id3::FrameHeader::Read(in, version);
        const qv::ByteSpan body = in.Take(frame.size);
        // The loop's only exit: a frame of size zero, as zero padding gives, stops the walk, and
        // frames behind it are not seen.
        if (body.empty())
            break;
        std::u16string* tag = frame.id == "TPE1"   ? &info.artist
                              : frame.id == "TALB" ? &info.album
                              : frame.id == "TYER" ? &info.year
                                                   : nullptr;
        if (auto text = tag ? FrameText(qv::ByteReader(body), codePage) : std::nullopt) {
            *tag = std::move(*text);
            info.flag = true;
        }
    }
    // A longer date keeps its first four characters: "2004-05-01" becomes "2004".
    info.year = info.year.substr(0, kYearSize);
    return info;
}

// Names must match in case too, and the last of several equal names wins.
void TakeDescriptors(qv::ByteSpan body, MUSIC_ID3_INFO& info)
{
    const std::pair<std::string_view, std::u16string*> wanted[] = {{"WM/AlbumArtist", &info.artist},
                                                                   {"WM/AlbumTitle", &info.album},
                                                                   {"WM/Genre", &info.genre},
                                                                   {"WM/Year", &info.year}};
    for (const asf::Descriptor& descriptor : asf::Descriptor::ReadAll(body)) {
        for (const auto& [name, tag] : wanted) {
            if (descriptor.name == name) {
                *tag = tags::WideText(descriptor.value);
                info.flag = true;
            }
        }
    }
}

} // namespace

MUSIC_ID3_INFO GetMp3FileID3Info(const TagStream& file, std::u16string_view path, UINT codePage)
{
    constexpr DWORD kMostTagBytes = 81920;
    if (file.GetSize() <= id3::Version1::kSize)
        return {};
    // A version 1 tag settles the result alone; nothing is merged in from version 2.
    if (const auto tag = id3::Version1::Read(file))
        return Finished(FromVersion1(*tag, codePage));

    const auto header = id3::Header::Read(file, 0);
    if (!header)
        return {};
    qv::Bytes room;
    // Of a 200000-byte tag just the first 81920 bytes are walked, so text frames behind a large
    // picture can go unseen.
    const auto body = TryReadFile(file, id3::Header::kSize, std::min(header->bodySize, kMostTagBytes),
                                  "GetMp3FileID3Info", path, room);
    return body ? Finished(FromFrames(qv::ByteReader(*body), header->version, codePage)) : MUSIC_ID3_INFO();
}

MUSIC_ID3_INFO GetWmaFileID3Info(const TagStream& file, std::u16string_view path)
{
    constexpr std::uint64_t kMostHeaderBytes = 10240;
    if (file.GetSize() <= asf::kFileHeaderSize)
        return {};
    qv::Bytes room;
    const std::uint64_t headerSize = qv::ByteReader(file.View(asf::kGuidSize, sizeof(std::uint64_t), room)).U64();
    const auto objects = TryReadFile(file, asf::kFileHeaderSize, std::min(headerSize, kMostHeaderBytes),
                                     "GetWmaFileID3Info", path, room);
    if (!objects)
        return {};

    MUSIC_ID3_INFO info;
    std::optional<asf::ContentDescription> content;
    qv::ByteReader in(*objects);
    // An object that passes what was read, or a description whose texts pass their object, ends the walk.
    while (const auto object = asf::ObjectHeader::Read(in)) {
        const qv::ByteSpan body = in.Take(object->bodySize);
        if (!in.Ok())
            break;
        if (object->guid == asf::kContentDescription) {
            if (const auto read = asf::ContentDescription::Read(body))
                content = read;
            else
                break;
        } else if (object->guid == asf::kExtendedDescription) {
            TakeDescriptors(body, info);
        }
    }
    // Done after the walk, so that the author replaces WM/AlbumArtist whichever object came first.
    if (content)
        info.artist = tags::WideText(content->author);
    return Finished(std::move(info));
}

MUSIC_ID3_INFO GetOtherFileID3Info(const TagStream& file, TAG_TYPE type)
{
    TagReader reader;
    reader.Open(file);
    const auto text = [&](TAG_FIELD field) {
        const TAG_ITEM* item = reader.FindItem(type, field);
        return item ? item->text : u"";
    };
    // The flag is set up front so that Finished does its work even for four empty texts. The
    // values go by position and must follow the order of the struct's members.
    return Finished({text(TAG_FIELD_ARTIST), text(TAG_FIELD_ALBUM), text(TAG_FIELD_GENRE), text(TAG_FIELD_YEAR), true});
}
