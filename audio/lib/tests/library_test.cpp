/*
 * Runs the music library against songs put on a simulated device, covering scans, saving and
 * loading, updates, play lists and the byte format of its file. The device cases begin with Init,
 * which sets the paths and loads a saved library if there is one, and go on to CreateLibrary,
 * which scans and saves. A second library object made in a case starts from the file that the
 * first one wrote. The last case serializes a catalogue directly, with no device or scan.
 */
#include "audio/lib/id3_manage.h"
#include "audio/lib/library_file.h"
#include "audio/lib/tests/songs.h"
#include "host/simulator/fixture/device.h"
#include "platform/storage/file_system.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/format.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Pair;

namespace {

class MusicLibrary : public testing::Test {
protected:
    MusicLibrary()
    {
        Put("a.mp3", "Ann");
        Put("b/c.mp3", "Bob");
        Put("d.mp3", "Ann");
        // Lies in the folder that Init names as skipped, so Eve appears in none of the expected
        // lists.
        Put("skip/e.mp3", "Eve");
        device.Put("NandFlash/M/untagged.mp3", songs::kSound);
        device.Put("NandFlash/M/notes.txt");
    }

    void Put(const std::string& name, const std::string& artist)
    {
        // An ID3v1 tag is the last 128 bytes of a file, so it goes after the sound. The empty
        // album comes back as Unknown and genre 0 as Blues.
        device.Put("NandFlash/M/" + name, songs::kSound + songs::Id3v1(artist, "", 0));
    }

    // The default second folder lies inside the first, so b\c.mp3 is reached from both and must
    // still be listed once. The result is true when a saved library was loaded.
    static bool Init(CQV_ID3Manage& library, std::u16string secondFolder = u"\\NandFlash\\M\\b\\")
    {
        return library.InitMusciLibrary(
            {u"\\NandFlash\\MusicLib.dat", u"\\NandFlash\\M\\", std::move(secondFolder), u"\\NandFlash\\M\\skip\\"},
            [](std::u16string_view name) { return name.ends_with(u".mp3"); });
    }

    qv::LocalDevice device;
    CQV_ID3Manage library;
};

} // namespace

TEST_F(MusicLibrary, ScansOnceFilesByTagAndLoadsWhatItSaved)
{
    EXPECT_FALSE(Init(library));
    ASSERT_TRUE(library.CreateLibrary(true));

    CQV_ID3Manage loaded;
    ASSERT_TRUE(Init(loaded));
    EXPECT_THAT(loaded.GetAllFileList(), ElementsAre(u"\\NandFlash\\M\\a.mp3", u"\\NandFlash\\M\\b\\c.mp3",
                                                     u"\\NandFlash\\M\\d.mp3", u"\\NandFlash\\M\\untagged.mp3"));
    // The numbers are positions in the file list: a.mp3 is 0, c.mp3 is 1 and d.mp3 is 2. The
    // untagged song, 3, is in no artist's list.
    EXPECT_THAT(loaded.GetClassifyList(MUSIC_MNG_ARTIST),
                ElementsAre(Pair(u"Ann", ElementsAre(0, 2)), Pair(u"Bob", ElementsAre(1))));
    // Here 2 is a position within the list for 1999, which holds the three tagged songs.
    EXPECT_EQ(loaded.GetFileFullNameWithClassifyIndex(MUSIC_MNG_YEAR, u"1999", 2), u"\\NandFlash\\M\\d.mp3");

    MUSIC_ID3_INFO info;
    EXPECT_TRUE(loaded.GetID3InfoFromLibrary(u"\\NandFlash\\M\\b\\c.mp3", info));
    EXPECT_EQ(info.artist + info.album + info.genre, u"BobUnknownBlues");
    EXPECT_FALSE(loaded.GetID3InfoFromLibrary(u"\\NandFlash\\M\\untagged.mp3", info));
}

TEST_F(MusicLibrary, TagsThatTheStorageFailedToGiveAreReadAgainByTheNextScan)
{
    using qv::platform::StorageOperation;
    EXPECT_FALSE(Init(library));
    qv::platform::SetStorageFault(
        {.operation = StorageOperation::Read, .nth = 1, .everyAfter = true, .path = u"\\NandFlash\\M\\b\\c.mp3"});
    ASSERT_TRUE(library.CreateLibrary(true));
    qv::platform::ClearStorageFault();
    // The song that could not be read is left out altogether. Listed as untagged, it would look
    // like a song that really has no tag.
    EXPECT_THAT(library.GetAllFileList(),
                ElementsAre(u"\\NandFlash\\M\\a.mp3", u"\\NandFlash\\M\\d.mp3", u"\\NandFlash\\M\\untagged.mp3"));

    // Also once the library has been saved and loaded again.
    CQV_ID3Manage loaded;
    ASSERT_TRUE(Init(loaded));
    ASSERT_TRUE(loaded.AutoUpdateLibrary(true));
    // The recovered song joins at the end of the list: a.mp3 0, d.mp3 1, untagged.mp3 2, c.mp3 3.
    EXPECT_THAT(loaded.GetClassifyList(MUSIC_MNG_ARTIST),
                ElementsAre(Pair(u"Ann", ElementsAre(0, 1)), Pair(u"Bob", ElementsAre(3))));
    MUSIC_ID3_INFO info;
    EXPECT_TRUE(loaded.GetID3InfoFromLibrary(u"\\NandFlash\\M\\b\\c.mp3", info));
    EXPECT_EQ(info.artist, u"Bob");
}

TEST_F(MusicLibrary, PlayListsFollowTheFilesAndOnlyWhatHappenedOnTheDisk)
{
    Init(library);
    ASSERT_TRUE(library.CreateLibrary(false));
    // Creating Mix again keeps its songs, and adding 2 a second time succeeds without a second
    // entry, so Mix becomes 2, 0, 1.
    for (const auto& [name, index] : {std::pair{u"Mix", 2}, {u"Mix", 0}, {u"Mix", 2}, {u"Mix", 1}, {u"Solo", 0}}) {
        library.PlayListCreate(name);
        EXPECT_TRUE(library.PlayListAddFile(name, index));
    }
    // Four songs give the indexes 0 to 3, so 4 is refused.
    EXPECT_FALSE(library.PlayListAddFile(u"Mix", 4));
    // Empty play lists go only with a file that goes.
    library.PlayListCreate(u"Empty");
    library.AutoUpdateLibrary(false);
    EXPECT_EQ(library.GetClassifyList(MUSIC_MNG_PLAYLIST).count(u"Empty"), 1u);

    device.Remove("NandFlash/M/a.mp3");
    Put("0.mp3", "Zed");
    library.AutoUpdateLibrary(false);
    // Mix held 2, 0, 1. With file 0 gone its entry drops out and the later files move down by one,
    // which leaves 1, 0. Solo has lost its one song and goes, and Empty goes with it.
    EXPECT_THAT(library.GetClassifyList(MUSIC_MNG_PLAYLIST), ElementsAre(Pair(u"Mix", ElementsAre(1, 0))));
    EXPECT_EQ(library.GetFileFullNameWithClassifyIndex(MUSIC_MNG_ARTIST, u"Zed", 0), u"\\NandFlash\\M\\0.mp3");

    const std::u16string song = u"\\NandFlash\\M\\d.mp3", renamed = u"\\NandFlash\\M\\new.mp3";
    SetFileAttributes(song, FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(library.FileDelete(song));
    EXPECT_FALSE(library.FileDelete(u"\\NandFlash\\M\\notes.txt"));
    EXPECT_TRUE(device.Exists("NandFlash/M/notes.txt"));
    // The target exists already, so the rename must fail and change nothing.
    EXPECT_FALSE(library.FileRename(song, u"\\NandFlash\\M\\0.mp3"));
    EXPECT_GE(library.GetFileIndexInTotalFileList(song), 0) << "a rename that failed leaves the song where it is";
    SetFileAttributes(song, FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(library.FileRename(song, renamed));
    EXPECT_TRUE(library.FileDelete(u"\\NandFlash\\M\\b\\c.mp3"));
    // Mix was 1, 0. Deleting c.mp3, file 0, removes that entry and moves the renamed song from 1
    // to 0.
    EXPECT_THAT(library.GetClassifyList(MUSIC_MNG_PLAYLIST), ElementsAre(Pair(u"Mix", ElementsAre(0))));
    EXPECT_EQ(library.GetFileNameByID(0), renamed);
}

TEST_F(MusicLibrary, TakesFiveThousandFromEachFolderAndLoadsThemAgain)
{
    for (int i = 0; i < 5001; ++i)
        device.Put(qv::Format("NandFlash/Many/%d.mp3", i));
    Init(library, u"\\NandFlash\\Many\\");
    ASSERT_TRUE(library.CreateLibrary(true));

    CQV_ID3Manage loaded;
    EXPECT_TRUE(Init(loaded));
    // The scan took 5000 of the 5001 songs in Many and four from M. The loaded library was given
    // another second folder, so the count comes from the saved file.
    EXPECT_EQ(loaded.GetCount(), 5004u);
}

TEST(LibraryFile, KeepsItsBytesAndRefusesDamage)
{
    // Six empty counts of four bytes each: the files, four further lists and the play lists.
    EXPECT_EQ(SerializeTags({}), qv::Bytes(24));

    const std::u16string longName(255, u'n');
    MusicCatalogue catalogue{.m_TotalFileList = {u"abc"}, .m_PlayList = {{longName, {0}}}};
    qv::ByteWriter expected;
    // A wide text has a three-byte mark, then its length in one byte. A length of 255 does not fit
    // there: the byte 0xFF says that a 16-bit length follows.
    expected.U32(1)
        .Chars("\xFF\xFE\xFF\3")
        .Wide(u"abc")
        .Zeros(16)
        .U32(1)
        .Chars("\xFF\xFE\xFF\xFF")
        .U16(255)
        .Wide(longName)
        .U32(1)
        .U32(0);
    ASSERT_EQ(SerializeTags(catalogue), expected.Data());
    EXPECT_EQ(SerializeTags(DeserializeTags(expected.Data()).value()), expected.Data());
    // A text without the mark is narrow: length 2, then one byte for each character.
    EXPECT_THAT(DeserializeTags(qv::ByteWriter().U32(1).Chars("\2ab").Zeros(20).Data()).value().m_TotalFileList,
                ElementsAre(u"ab"));

    // Each shorter piece of the file must be refused, down to no bytes at all.
    for (std::size_t size = 0; size < expected.Size(); ++size)
        EXPECT_FALSE(DeserializeTags(std::span(expected.Data()).first(size))) << size;
    // With one file in the catalogue the sole valid index is 0, so a play list that points to 1
    // makes the whole file invalid.
    catalogue.m_PlayList[longName] = {1};
    EXPECT_FALSE(DeserializeTags(SerializeTags(catalogue)));
}
