// Reading a song's tags and its cover.
#include "audio/lib/id3_manage.h"

#include "audio/lib/song_tags.h"
#include "audio/lib/tags/tag_reader.h"
#include "audio/lib/tags/tag_stream.h"
#include "core/util/file_name.h"
#include "core/util/log.h"
#include "platform/text/case.h"

namespace {

// Goes by the extension alone, in any case of letters, and never looks into the file. No extension
// or a strange one gives TAG_TYPE_ALL.
TAG_TYPE TagTypeOf(std::u16string_view path)
{
    constexpr std::pair<std::u16string_view, TAG_TYPE> kTypes[] = {
        {u"mp3", TAG_TYPE_ID3V2}, {u"wma", TAG_TYPE_ASF}, {u"ogg", TAG_TYPE_OGG},       {u"ape", TAG_TYPE_APE},
        {u"flac", TAG_TYPE_FLAC}, {u"m4a", TAG_TYPE_MP4}, {u"ram", TAG_TYPE_REALMEDIA},
    };
    // The folder goes first, so that a dot in its name is not taken for the start of an extension.
    // Without a backslash, rfind gives npos, and npos + 1 is 0, which keeps the whole path.
    const std::u16string_view name = path.substr(path.rfind(u'\\') + 1);
    const std::size_t dot = name.rfind(u'.');
    const std::u16string_view extension = dot == name.npos ? u"" : name.substr(dot + 1);
    for (const auto& [known, type] : kTypes) {
        if (qv::EqualsNoCase(extension, known))
            return type;
    }
    return TAG_TYPE_ALL;
}

/// Empty for a picture of an unknown kind.
std::u16string_view ExtensionOf(qv::ByteSpan picture)
{
    const std::string_view start = qv::AsChars(picture);
    if (start.substr(1).starts_with("PNG"))
        return u".png";
    if (start.starts_with("GIF"))
        return u".gif";
    if (start.starts_with("BM"))
        return u".bmp";
    return start.starts_with("\xFF\xD8") ? u".jpg" : u"";
}

} // namespace

TAG_TYPE CQV_ID3Manage::TypeOfSong(std::u16string_view path)
{
    return TagTypeOf(path);
}

bool CQV_ID3Manage::HasTagsToRead(TAG_TYPE type)
{
    // These must be the kinds that ReadTags reads, since a song of another kind is handed over
    // without an open file.
    return type == TAG_TYPE_OGG || type == TAG_TYPE_APE || type == TAG_TYPE_FLAC || type == TAG_TYPE_ID3V2
           || type == TAG_TYPE_ASF;
}

bool CQV_ID3Manage::GetID3InfoFromFile(std::u16string_view path, MUSIC_ID3_INFO& info, bool* unreadable) const
{
    const TAG_TYPE type = TagTypeOf(path);
    return ReadTags(path, type, HasTagsToRead(type) ? qv::File(path) : qv::File(), info, unreadable);
}

bool CQV_ID3Manage::ReadTags(std::u16string_view path, TAG_TYPE type, qv::File opened, MUSIC_ID3_INFO& info,
                             bool* unreadable) const
{
    // Both results are reset before any return, so nothing of an earlier song is left in them.
    CleanID3Info(info);
    if (unreadable)
        *unreadable = false;
    // To be called after the tags were read, as it reports a failure that the stream met on the
    // way.
    const auto readable = [&](const TagFileStream& file) {
        if (unreadable)
            *unreadable = file.ReadFailed();
        return qv::Succeeded(!file.ReadFailed(), "CQV_ID3Manage::GetID3InfoFromFile: %s could not be read!\r\n", path);
    };
    // Here info.flag does not count, unlike for MP3 and WMA below: a file without tags is still to
    // be filed.
    if (type == TAG_TYPE_OGG || type == TAG_TYPE_APE || type == TAG_TYPE_FLAC) {
        const TagFileStream file(std::move(opened));
        info = GetOtherFileID3Info(file, type);
        return readable(file);
    }
    if (type != TAG_TYPE_ID3V2 && type != TAG_TYPE_ASF)
        return false;

    const TagFileStream file(std::move(opened));
    const bool isWma = type == TAG_TYPE_ASF;
    if (!qv::Succeeded(file.IsOpen(), "%s::file.Open(%s) return FALSE!\r\n",
                       isWma ? "GetWmaFileID3Info" : "GetMP3FileID3Info", path))
        return false;
    info = isWma ? GetWmaFileID3Info(file, path) : GetMp3FileID3Info(file, path, m_DirList.uCodePage);
    // The read check stands first so that a failure is logged and passed on even when no tag was
    // found.
    return readable(file) && info.flag;
}

bool CQV_ID3Manage::GetAlbumPicture(std::u16string_view song, std::u16string_view basePath, std::u16string& extension)
{
    if (song.empty() || basePath.empty()) {
        qv::Log("Enter CQV_ID3Manage::GetAlbumPicture  parameter invalid!\r\n");
        return false;
    }
    if (CQV_FileName::GetExtFileNameFromPath(song).empty())
        return false;

    TagReader reader;
    reader.Open(song);
    // A song without a cover, or with one of a kind that cannot be shown, has nothing to write.
    const TAG_ITEM* cover = reader.FindItem(TagTypeOf(song), TAG_FIELD_PICTURE);
    if (!cover)
        return true;
    const std::u16string_view kind = ExtensionOf(cover->picture);
    if (kind.empty())
        return true;

    qv::Log("CQV_ID3Manage::GetAlbumPicture File size=%d!\r\n", cover->picture.size());
    // A base path of "cover" and a PNG picture give "cover.png".
    const std::u16string path = std::u16string(basePath).append(kind);
    if (!qv::ReplaceFile(path, cover->picture))
        return false;
    qv::Log("CQV_ID3Manage::GetAlbumPicture write file %s!\r\n", path);
    // Set only once the picture is written, so a failed write leaves the caller's value alone.
    extension = kind;
    return true;
}
