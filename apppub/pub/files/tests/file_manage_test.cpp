/*
 * Runs the file manager's calls against a simulated device. Tests fill storages through `device`
 * with host-style paths, call the code with the device's backslash paths, and then check the
 * result, the returned error or what is left on the storage. Listings mostly pass through one
 * helper that loads a fresh list sorted by name and turns it into UTF-8 names, so an expected list
 * also fixes the order. Settings, language, card state and storage faults are put in place before
 * the call that depends on them, and several tests build on the state that their earlier steps
 * left behind.
 */
#include "apppub/pub/files/file_manage.h"

#include "apppub/pub/hardware/device_api.h"
#include "apppub/pub/shared_section.h"
#include "apppub/testing/app_test.h"
#include "platform/storage/file.h"
#include "platform/storage/file_system.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <sys/stat.h>

#include <ctime>

using testing::ElementsAre;
using Files = CQV_FileManage;

namespace {

// Adds short ways to fill the simulated device and to read a list back as text that the matchers
// can compare and print.
class FileManage : public qv::AppTest {
protected:
    // Each file gets its own listed name as content, which the size checks rely on: "sub/c.txt"
    // holds 9 bytes. A name ending in a slash, such as "empty/", makes an empty folder. The folder
    // is joined as it stands and must end in a slash.
    void PutAll(std::string_view dir, std::initializer_list<std::string_view> names)
    {
        for (const std::string_view name : names)
            device.Put(std::string(dir) + std::string(name), name);
    }

    // Keeps the list's own order. An entry from a recursive listing carries its path below the
    // listed folder, such as sub\0.mp3.
    static std::vector<std::string> Names(const Files& list)
    {
        std::vector<std::string> names;
        names.reserve(list.GetCount());
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back(qv::ToUtf8(list.GetFileNameByID(i)));
        return names;
    }

    // Drops the result of Load, so tests that care why a list is empty call Load themselves.
    static std::vector<std::string> Listed(std::u16string_view path, FILE_TYPE filter, bool folders,
                                           bool recursive = false)
    {
        Files list;
        list.Load(path, filter, FILE_SORT_BY_NAME, folders, recursive);
        return Names(list);
    }
};

} // namespace

TEST_F(FileManage, TellsKindsByExtensionFilterAndConfiguration)
{
    // Only the part behind the last dot counts, whatever its case, so a.b.WMV is a video.
    // FILE_TYPE_ALL as a result means that no kind applies: the filter shuts the kind out (a.mp3
    // among videos), the extension is unknown as a whole ("mp3 wav"), or there is no dot at all
    // ("mp3").
    const struct {
        std::u16string_view name;
        FILE_TYPE filter, type;
        FILE_TYPE_ICON icon;
    } cases[] = {
        {u"a.b.WMV", FILE_TYPE_ALL, FILE_TYPE_VIDEO, FILE_ICON_VIDEO},
        {u"a.txt", FILE_TYPE_ALL, FILE_TYPE_TEXT, FILE_ICON_TEXT},
        {u"a.txt", FILE_TYPE_NOTEBOOK, FILE_TYPE_NOTEBOOK, FILE_ICON_NOTEBOOK},
        {u"a.epub", FILE_TYPE_TEXT, FILE_TYPE_TEXT, FILE_ICON_EPUB},
        {u"a.qvf", FILE_TYPE_ALL, FILE_TYPE_DATA, FILE_ICON_NONE},
        {u"a.mp3", FILE_TYPE_VIDEO, FILE_TYPE_ALL, FILE_ICON_NONE},
        {u"a.mp3 wav", FILE_TYPE_ALL, FILE_TYPE_ALL, FILE_ICON_NONE},
        {u"mp3", FILE_TYPE_ALL, FILE_TYPE_ALL, FILE_ICON_NONE},
    };
    for (const auto& row : cases) {
        // Starts as an icon that no row expects, so a call that leaves it unwritten fails the
        // check.
        FILE_TYPE_ICON icon = FILE_ICON_PPT;
        EXPECT_EQ(Files::CheckFileTypeFromFile(&icon, row.name, row.filter), row.type) << qv::ToUtf8(row.name);
        EXPECT_EQ(icon, row.icon) << qv::ToUtf8(row.name);
    }

    // With e-books switched off, txt falls to the notebook even without a notebook filter, and pdf
    // has no kind left. CheckFileType takes the bare extension, and its icon pointer may be null.
    g_AppConfig.EBOOK.DSBL_EBOOK_FUNC = true;
    EXPECT_EQ(Files::CheckFileType(nullptr, u"txt"), FILE_TYPE_NOTEBOOK);
    EXPECT_EQ(Files::CheckFileType(nullptr, u"pdf"), FILE_TYPE_ALL);
}

TEST_F(FileManage, WordsSizesAndStorageNames)
{
    g_AppConfig.FILMNG_FLAG[FILMNG_FLAG_EXACT_SIZES] = true;
    // The flag says whether the short form alone is wanted. Otherwise the exact count follows in
    // brackets, which 999 does not get and 1023 does. Decimals are cut and not rounded: 1,048,575
    // / 1024 is 1023.999 and shows as 1023.99. The last two sizes do not fit in 32 bits.
    const std::tuple<std::uint64_t, bool, std::u16string_view> sizes[] = {
        {999, false, u"999 B"},         {1023, false, u"1023 B (1,023 B)"},
        {1536, true, u"1.50 KB"},       {1'048'575, false, u"1023.99 KB (1,048,575 B)"},
        {5ULL << 30, true, u"5.00 GB"}, {1000ULL << 30, true, u"1000 GB"},
    };
    for (const auto& [size, plain, text] : sizes)
        EXPECT_EQ(Files::ConvertFileSizeToString(size, plain), text) << size;

    g_AppConfig.NAND_NAME = u"Device";
    // Only a whole first component is replaced, in any case and with or without its leading
    // backslash, so \NandFlash2 stays as it is.
    EXPECT_EQ(Files::ReplaceUserDriverName(u"\\nandflash\\Books"), u"\\Device\\Books");
    EXPECT_EQ(Files::ReplaceUserDriverName(u"NandFlash"), u"Device");
    EXPECT_EQ(Files::ReplaceUserDriverName(u"\\NandFlash2\\a"), u"\\NandFlash2\\a");
    EXPECT_THAT(qv::ToUtf8(Files::GetFileAttributeString(u"\\NandFlash", false)), testing::HasSubstr("\r\nFree: "));
    // The macro is expanded only at the start of the text; a second one further on stays as
    // written.
    EXPECT_EQ(Files::ReplaceDirMacroDef(u"$(SYS_DIR)App\\$(SYS_DIR)"), u"\\HideNand\\Sys\\App\\$(SYS_DIR)");
    // The expansion has 14 characters and 250 more follow. A result of 264 is refused with an
    // empty string and not cut short, since a shortened path would name something else.
    EXPECT_EQ(Files::ReplaceDirMacroDef(u"$(SYS_DIR)" + std::u16string(250, u'x')), u"");
}

TEST_F(FileManage, EveryStorageShowsTheNameItsLanguageGivesIt)
{
    g_AppConfig.NAND_NAME = u"Device";
    g_AppConfig.SD_NAME = u"Card";
    g_AppConfig.UDSK_NAME = u"USB Disk";
    // In language 0 the flash disk and the card show their configured names, but the USB disk
    // shows "USB disk" and not the configured "USB Disk". In language 1 none of the three
    // configured names appears. The last row again guards against matching only the beginning of a
    // component.
    const struct {
        UINT language;
        std::u16string_view path, shown;
    } cases[] = {
        {0, u"\\NandFlash\\Books", u"\\Device\\Books"},    {0, u"\\Storage Card", u"\\Card"},
        {0, u"\\USB Disk\\a.txt", u"\\USB disk\\a.txt"},   {1, u"NandFlash", u"本机"},
        {1, u"\\Storage Card\\Books", u"\\存储卡\\Books"}, {1, u"\\USB Disk\\a.txt", u"\\U盘\\a.txt"},
        {1, u"\\USB Disk2\\a.txt", u"\\USB Disk2\\a.txt"},
    };
    for (const auto& [language, path, shown] : cases) {
        // An ASSERT, because after a failed load the rows would be compared under the previous
        // language.
        ASSERT_TRUE(CQV_Pub::LoadPubLangIni(language));
        EXPECT_EQ(Files::ReplaceUserDriverName(path), shown) << language << " " << qv::ToUtf8(path);
    }
}

TEST_F(FileManage, DetailsJoinEachLabelToItsValueAsTheLanguageWritesThem)
{
    device.Put("NandFlash/tale.txt", "12345");
    // Language 0 writes a colon and a space, language 1 a full-width colon without a space. The
    // line ends on both sides are part of the expected text, so nothing else may stand on the
    // size's line.
    const struct {
        UINT language;
        std::string_view sizeLine;
    } cases[] = {{0, "\r\nSize: 5 B\r\n"}, {1, "\r\n大小：5 B\r\n"}};
    for (const auto& [language, sizeLine] : cases) {
        ASSERT_TRUE(CQV_Pub::LoadPubLangIni(language));
        EXPECT_THAT(qv::ToUtf8(Files::GetFileAttributeString(u"\\NandFlash\\tale.txt", false)),
                    testing::HasSubstr(std::string(sizeLine)))
            << language;
    }
}

TEST_F(FileManage, DetailsSetApartTheNameAndTheSizeOnly)
{
    device.Put("NandFlash/tale.txt", "12345");
    const auto blankLines = [](std::u16string_view path) {
        const std::string text = qv::ToUtf8(Files::GetFileAttributeString(path, true));
        int count = 0;
        // The search goes on one character after each find, so overlapping line ends count too:
        // three in a row make two blank lines.
        for (auto at = text.find("\r\n\r\n"); at != text.npos; at = text.find("\r\n\r\n", at + 1))
            ++count;
        return count;
    };
    // One blank line sets the name apart and the other the size.
    EXPECT_EQ(blankLines(u"\\NandFlash\\tale.txt"), 2);
    // A storage's capacity and free room belong together.
    EXPECT_EQ(blankLines(u"\\NandFlash"), 1);
    // The capacity ends with its exact count in brackets, and a single line end leads to the free
    // room.
    EXPECT_THAT(qv::ToUtf8(Files::GetFileAttributeString(u"\\NandFlash", true)), testing::HasSubstr(" B)\r\nFree: "));
}

TEST_F(FileManage, AVisibleFolderOfTheFlashDiskIsTitledAsTheDiskItself)
{
    qv::pub::g_Section.appDirs[NAND_VISIBLE_DIR] = std::u16string_view(u"\\NandFlash\\User\\");
    g_PubUI.COM.ICONBAR_SHOW_FILENAME = false;
    EXPECT_EQ(Files::GetIconBarString(u"\\NandFlash\\User\\Books\\"), u"\\Device\\Books\\");
    EXPECT_EQ(Files::GetIconBarString(u"\\nandflash\\user\\"), u"\\Device\\");
    // Userguide merely begins with the same letters as User. The comparison ends at a backslash,
    // so this folder keeps its full name.
    EXPECT_EQ(Files::GetIconBarString(u"\\NandFlash\\Userguide\\"), u"\\Device\\Userguide\\");
    // With this setting on, the title is the last component alone, without backslashes.
    g_PubUI.COM.ICONBAR_SHOW_FILENAME = true;
    EXPECT_EQ(Files::GetIconBarString(u"\\NandFlash\\User\\Books\\"), u"Books");
}

TEST_F(FileManage, ListsFoldersFirstAndHidesTheSystemsOwn)
{
    PutAll("NandFlash/T/", {"b.mp3", "A.MP3", "c.txt", "marks.qvf", "sub/0.mp3", "page.files/x.mp3"});
    // Neither marks.qvf nor the folder page.files shows up, though the pattern and the filter take
    // everything.
    EXPECT_THAT(Listed(u"\\NandFlash\\T\\*.*", FILE_TYPE_ALL, true), ElementsAre("sub", "A.MP3", "b.mp3", "c.txt"));
    // The pattern chooses among files only; the folder sub stays in the list.
    EXPECT_THAT(Listed(u"\\NandFlash\\T\\*.mp3", FILE_TYPE_ALL, true), ElementsAre("sub", "A.MP3", "b.mp3"));
    // Data files are hidden from a general listing but are given when their type is asked for.
    EXPECT_THAT(Listed(u"\\NandFlash\\T\\*.*", FILE_TYPE_DATA, false), ElementsAre("marks.qvf"));
    // A recursive listing puts a folder's entries right behind the folder, and page.files stays
    // closed here too.
    EXPECT_THAT(Listed(u"\\NandFlash\\T\\*.*", FILE_TYPE_AUDIO, /*folders=*/true, /*recursive=*/true),
                ElementsAre("sub", "sub\\0.mp3", "A.MP3", "b.mp3"));

    PutAll("NandFlash/", {"__Set/a", "__EpubTmp/a"});
    EXPECT_THAT(Listed(u"\\NandFlash\\*.*", FILE_TYPE_FOLDER, true),
                testing::Each(testing::Not(testing::StartsWith("__"))));

    // A card that is in is listed, also before the home screen has been told of it, and one that is out is not,
    // also before the home screen has been told that it went.
    device.Set("card", "in");
    EXPECT_THAT(Listed(u"\\*.*", FILE_TYPE_ALL, true), ElementsAre("NandFlash", "Storage Card"));
    EXPECT_EQ(CQV_FileManage::GetSdCardDiskNum(), 1);
    // From here the recorded state says attached while the card is already out; the listing and
    // its count must go by the card.
    CQV_DeviceAPI::SetExtStorageState(EXT_STORAGE_SD_CARD, EXT_STORAGE_ATTACHED);
    device.Set("card", "out");
    EXPECT_THAT(Listed(u"\\*.*", FILE_TYPE_ALL, true), ElementsAre("NandFlash"));
    EXPECT_EQ(CQV_FileManage::GetSdCardDiskNum(), 0);

    // Such as the folder of a program that has none configured.
    Files list;
    // A pattern without a folder is refused and leaves the list empty.
    EXPECT_FALSE(list.Load(u"*.jpg", FILE_TYPE_ALL, FILE_SORT_BY_NAME));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(FileManage, KeepsItsOrderAsEntriesComeAndChange)
{
    PutAll("NandFlash/T/", {"a.txt", "b.txt", "c.txt", "d.avi", "z", "dir/x"});
    Files list;
    ASSERT_TRUE(list.Load(u"\\NandFlash\\T\\*.*", FILE_TYPE_ALL, FILE_SORT_BY_NAME));
    // Sort returns false when the list already has the order asked for.
    EXPECT_FALSE(list.Sort(FILE_SORT_BY_NAME));
    EXPECT_TRUE(list.Sort(FILE_SORT_BY_EXT));
    // The folder stays first, then z, which has no extension, then avi before txt.
    EXPECT_THAT(Names(list), ElementsAre("dir", "z", "d.avi", "a.txt", "b.txt", "c.txt"));

    ASSERT_EQ(Files::ReNamePath(u"\\NandFlash\\T\\z", u"0.txt"), FILMNG_NO_ERROR);
    // Find ignores case. The order is by extension alone: 0.txt goes behind the three other txt
    // files, to place 5, and not before a.txt.
    EXPECT_EQ(list.RenameAt(list.Find(u"Z"), u"0.txt"), 5);
    // The file lies in a folder below the listed one, so it does not belong in this list.
    EXPECT_EQ(list.Add(u"\\NandFlash\\T\\dir\\x"), Files::kNotFound);
    // The list has six entries, so 6 is one past the end and gives an empty path.
    EXPECT_EQ(list.GetFullPathByID(6), u"");
}

// An entry added to a list, made or renamed there, looks as those the list loaded: a note in the notebook's
// list is a note, not a plain text; what its filter would not have taken is told as any file is.
TEST_F(FileManage, AnAddedEntryIsToldAsTheListsOwnFilterTellsIt)
{
    PutAll("NandFlash/N/", {"a.txt", "b.txt", "c.avi"});
    Files notes;
    // The pattern names a single file, so the list starts with one entry and the others get in
    // only through Add.
    ASSERT_TRUE(notes.Load(u"\\NandFlash\\N\\a.txt", FILE_TYPE_NOTEBOOK, FILE_SORT_BY_NAME, false));
    ASSERT_EQ(notes.GetFileTypeIconByID(0), FILE_ICON_NOTEBOOK);
    const int added = notes.Add(u"\\NandFlash\\N\\b.txt");
    EXPECT_EQ(notes.GetFileTypeByID(added), FILE_TYPE_NOTEBOOK);
    EXPECT_EQ(notes.GetFileTypeIconByID(added), FILE_ICON_NOTEBOOK);
    ASSERT_EQ(Files::ReNamePath(u"\\NandFlash\\N\\b.txt", u"d.txt"), FILMNG_NO_ERROR);
    EXPECT_EQ(notes.GetFileTypeIconByID(notes.RenameAt(added, u"d.txt")), FILE_ICON_NOTEBOOK);
    // A video does not pass the notebook filter, so it is told by its general kind and still
    // added.
    EXPECT_EQ(notes.GetFileTypeIconByID(notes.Add(u"\\NandFlash\\N\\c.avi")), FILE_ICON_VIDEO);
}

TEST_F(FileManage, CopiesMovesAndDeletesWholeTrees)
{
    PutAll("NandFlash/T/", {"a.txt", "b.mp3", "sub/c.txt", "empty/"});
    device.Set("card", "in");
    // The card already has a folder T, so the move below must merge into it: a.txt is replaced,
    // other stays, and the empty folder comes along.
    device.Put("Storage Card/T/a.txt", "old");
    device.Put("Storage Card/T/other", "kept");

    EXPECT_EQ(Files::CopyPath(u"\\NandFlash\\T", u"\\NandFlash\\T2"), FILMNG_NO_ERROR);
    EXPECT_EQ(Files::MovePath(u"\\NandFlash\\T2", u"\\Storage Card\\T"), FILMNG_NO_ERROR);
    EXPECT_FALSE(device.Exists("NandFlash/T2"));
    EXPECT_TRUE(device.Exists("Storage Card/T/empty"));
    EXPECT_EQ(device.Read("Storage Card/T/a.txt"), "a.txt");
    std::uint64_t size = 0;
    EXPECT_TRUE(Files::GetPathSize(u"\\Storage Card\\T", size));
    // The sum is 5 for a.txt, 5 for b.mp3, 9 for sub/c.txt and 4 for "kept".
    EXPECT_EQ(size, 23u);

    EXPECT_EQ(Files::DeletePath(u"\\NandFlash\\T\\*.mp3"), FILMNG_NO_ERROR);
    EXPECT_THAT(Listed(u"\\NandFlash\\T\\*.*", FILE_TYPE_ALL, false), ElementsAre("a.txt"));
    SetFileAttributes(u"\\NandFlash\\T\\sub\\c.txt", FILE_ATTRIBUTE_READONLY);
    // The read-only file makes the call fail, yet a.txt is already gone: a failed delete does not
    // put back what it removed. With clearAttributes the same tree goes completely.
    EXPECT_EQ(Files::DeletePath(u"\\NandFlash\\T", true), OPERATE_FAILED);
    EXPECT_FALSE(device.Exists("NandFlash/T/a.txt"));
    EXPECT_EQ(Files::DeletePath(u"\\NandFlash\\T", /*recursive=*/true, /*removeDir=*/true, /*clearAttributes=*/true),
              FILMNG_NO_ERROR);
    EXPECT_FALSE(device.Exists("NandFlash/T"));

    // Deleting what is not there counts as done, and the empty parent folder must survive it even
    // with removeDir.
    EXPECT_EQ(Files::DeletePath(u"\\Storage Card\\T\\empty\\gone", /*recursive=*/true, /*removeDir=*/true),
              FILMNG_NO_ERROR);
    EXPECT_TRUE(device.Exists("Storage Card/T/empty"));
}

TEST_F(FileManage, APatternThatMatchesNothingIsNoFailure)
{
    PutAll("NandFlash/T/", {"a.txt"});
    EXPECT_EQ(Files::DeletePath(u"\\NandFlash\\T\\*.mp3"), FILMNG_NO_ERROR);
    EXPECT_EQ(Files::CopyPath(u"\\NandFlash\\T\\*.mp3", u"\\NandFlash\\U\\"), FILMNG_NO_ERROR);
    EXPECT_EQ(Files::MovePath(u"\\NandFlash\\T\\*.mp3", u"\\NandFlash\\U\\"), FILMNG_NO_ERROR);
    EXPECT_TRUE(device.Exists("NandFlash/T/a.txt"));
    // Starts at 1, so that the 0 below can only have been written by the call.
    std::uint64_t size = 1;
    EXPECT_TRUE(Files::GetPathSize(u"\\NandFlash\\U\\", size));
    EXPECT_EQ(size, 0u);
}

// A folder's size counts every folder below it, or is no size at all: a folder that cannot be listed, at any
// depth, is a failure and not a folder of nothing.
TEST_F(FileManage, ASizeIsATreesWholeOrAFailureWhereverAFolderCannotBeListed)
{
    PutAll("NandFlash/T/", {"a.txt", "sub/b.txt", "sub/deep/c.txt"});
    using qv::platform::StorageFailure;
    // Each row fails the search of one folder, at the top, one level down and two levels down. The
    // last two paths name only a part of the full path.
    const struct {
        std::u16string_view folder;
        StorageFailure failure;
    } unlisted[] = {{u"\\NandFlash\\T\\*", StorageFailure::ReadError},
                    {u"\\T\\sub\\*", StorageFailure::ReadError},
                    {u"\\sub\\deep\\", StorageFailure::NoVolume}};
    for (const auto& [folder, failure] : unlisted) {
        qv::platform::SetStorageFault({.operation = qv::platform::StorageOperation::Search,
                                       .nth = 1,
                                       .failure = failure,
                                       .path = std::u16string(folder)});
        std::uint64_t size = 1;
        EXPECT_FALSE(Files::GetPathSize(u"\\NandFlash\\T", size)) << qv::ToUtf8(folder);
        // Shows that the planned fault was really met, so the false result has no other cause.
        EXPECT_EQ(qv::platform::GetStorageCounts().failed, 1) << qv::ToUtf8(folder);
        qv::platform::ClearStorageFault();
        // A failure leaves no partial sum behind, even where a.txt and b.txt, 14 bytes together,
        // could still be listed.
        EXPECT_EQ(size, 0u) << qv::ToUtf8(folder);
    }
    std::uint64_t size = 0;
    EXPECT_TRUE(Files::GetPathSize(u"\\NandFlash\\T\\", size));
    // Without the fault the whole tree counts: 5 + 9 + 14 bytes. The trailing backslash makes no
    // difference.
    EXPECT_EQ(size, 28u);
}

// Nothing found is told apart from a folder that could not be searched, which a list must not show as empty.
TEST_F(FileManage, AnEmptyFolderIsToldApartFromOneThatCouldNotBeListed)
{
    PutAll("NandFlash/T/", {"a.txt", "empty/"});
    using qv::platform::StorageFailure;
    for (const StorageFailure failure : {StorageFailure::ReadError, StorageFailure::NoVolume}) {
        qv::platform::SetStorageFault(
            {.operation = qv::platform::StorageOperation::Search, .nth = 1, .failure = failure, .path = u"\\T\\"});
        Files list;
        EXPECT_FALSE(list.Load(u"\\NandFlash\\T\\*.*", FILE_TYPE_ALL, FILE_SORT_BY_NAME));
        // Load returns false in both situations, so the last error alone tells them apart and has
        // to be read before another call can change it.
        EXPECT_NE(GetLastError(), ERROR_NO_MORE_FILES) << int(failure);
        qv::platform::ClearStorageFault();
    }
    for (const std::u16string_view pattern : {u"\\NandFlash\\T\\empty\\*.*", u"\\NandFlash\\T\\*.mp3"}) {
        Files list;
        // Folders are left out here, since the folder named empty would otherwise be listed for
        // the *.mp3 pattern and the load would find something.
        EXPECT_FALSE(list.Load(pattern, FILE_TYPE_ALL, FILE_SORT_BY_NAME, false));
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES) << qv::ToUtf8(pattern);
    }
}

TEST_F(FileManage, AFailedMoveSaysSoAndLosesNothing)
{
    const std::string big(2 << 20, 'x');
    device.Put("NandFlash/T/big", big);
    device.Set("card", "in");
    device.Put("Storage Card/T/big", "old");

    // The file has 2 MiB, so a card of 1M is too small for it. The settings add up over the
    // rounds: the small capacity still holds when the card turns read-only, and the error must
    // then be the general one.
    const std::tuple<std::string_view, std::string_view, FILMNG_ERROR_TYPE> troubles[] = {
        {"card-capacity", "1M", DISK_FULL}, {"card", "read-only", OPERATE_FAILED}, {"card", "out", OPERATE_FAILED}};
    for (const auto& [setting, value, error] : troubles) {
        device.Set(setting, value);
        EXPECT_EQ(Files::MovePath(u"\\NandFlash\\T", u"\\Storage Card\\T"), error) << value;
        EXPECT_EQ(Files::CopyPath(u"\\NandFlash\\T\\big", u"\\Storage Card\\T\\big"), error) << value;
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both 2 MiB texts on a
        // mismatch.
        EXPECT_TRUE(device.Read("NandFlash/T/big") == big) << value;
        // The old file on the card must outlive the failed attempts, so it may not be given up
        // before the new one is complete.
        EXPECT_EQ(device.Read("Storage Card/T/big"), "old") << value;
    }
    // The last round left the card out. A storage that is away is a failure, unlike a missing
    // entry on a storage that is there.
    EXPECT_EQ(Files::DeletePath(u"\\Storage Card\\T", true), OPERATE_FAILED);
    // A folder cannot be copied into itself, as the copy would keep becoming part of its own
    // source.
    EXPECT_EQ(Files::CopyPath(u"\\NandFlash\\T", u"\\NandFlash\\T\\inside"), OPERATE_FAILED);
    EXPECT_EQ(Files::MovePath(u"\\NandFlash\\T\\missing", u"\\NandFlash\\U\\missing"), FILE_NOT_EXIST);
}

TEST_F(FileManage, RefusesBadNames)
{
    PutAll("NandFlash/T/", {"a.txt", "b.txt"});
    // A name that is only an extension counts as empty. A.TXT differs from the present name in
    // case alone and is reported as the same name, while B.txt meets the other file. Names that
    // lead out of the folder are refused. No row succeeds, so a.txt is still there for the next
    // one.
    const std::pair<std::u16string_view, FILMNG_ERROR_TYPE> names[] = {
        {u"", FILE_NAME_IS_EMPTY},   {u".txt", FILE_NAME_IS_EMPTY},  {u"A.TXT", FILMNG_SAME_NAME},
        {u"B.txt", FILE_NAME_EXIST}, {u"..\\c.txt", OPERATE_FAILED}, {u"..", OPERATE_FAILED},
    };
    for (const auto& [name, error] : names)
        EXPECT_EQ(Files::ReNamePath(u"\\NandFlash\\T\\a.txt", name), error) << qv::ToUtf8(name);

    // A folder may be given with its trailing backslash. The lines below rely on its new name U.
    EXPECT_EQ(Files::ReNamePath(u"\\NandFlash\\T\\", u"U"), FILMNG_NO_ERROR);
    EXPECT_EQ(Files::MakeFile(u"\\NandFlash\\U\\a.txt"), FILE_NAME_EXIST);
    // Missing parent folders are an error unless the last argument asks for them to be made.
    EXPECT_EQ(Files::MakeFile(u"\\NandFlash\\U\\x\\y\\n.txt"), FOLDER_NOT_EXIST);
    EXPECT_EQ(Files::MakeFile(u"\\NandFlash\\U\\x\\y\\n.txt", true), FILMNG_NO_ERROR);
}

TEST(FilePaths, ComparesWholeComponentsAndKnowsAPlainName)
{
    // Whole components are compared without regard to case: Music2 is not inside Music. A folder
    // counts as inside itself, with or without the trailing backslash, but a parent is not inside
    // its child.
    const std::tuple<std::u16string_view, std::u16string_view, bool> inside[] = {
        {u"\\A\\Music\\x", u"\\A\\Music", true}, {u"\\a\\music", u"\\A\\Music\\", true},
        {u"\\A\\Music2", u"\\A\\Music", false},  {u"\\A\\Newsong.txt", u"\\A\\New", false},
        {u"\\A", u"\\A\\Music", false},
    };
    for (const auto& [path, folder, is] : inside)
        EXPECT_EQ(Files::IsInside(path, folder), is) << qv::ToUtf8(path) << " in " << qv::ToUtf8(folder);

    // A forward slash counts as a backslash. Sharing the first folder is not enough: \nandflash\a
    // does not match \NandFlash\b.
    const std::tuple<std::u16string_view, std::u16string_view, bool> roots[] = {
        {u"\\NandFlash\\a", u"/NandFlash", true},
        {u"\\NandFlash", u"\\NandFlash2", false},
        {u"\\nandflash\\a", u"\\NandFlash\\b", false},
    };
    for (const auto& [a, b, match] : roots)
        EXPECT_EQ(Files::MatchPathRoot(a, b), match) << qv::ToUtf8(a) << " and " << qv::ToUtf8(b);

    // Two dots are refused only as the whole name, so ..a is a plain name.
    for (const std::u16string_view name : {u"a.txt", u"..a", u"a b"})
        EXPECT_TRUE(Files::IsPlainName(name)) << qv::ToUtf8(name);
    for (const std::u16string_view name : {u"", u".", u"..", u"a\\b", u"a/b", u"*.txt", u"a?"})
        EXPECT_FALSE(Files::IsPlainName(name)) << qv::ToUtf8(name);
}

TEST_F(FileManage, ARememberedFolderOnAPulledCardBecomesTheFlashDisk)
{
    std::u16string dir = u"\\Storage Card\\Books\\";
    Files::CheckAppLastListDir(dir, RESET_LAST_DIR_EBOOK, u"\\NandFlash\\Books\\");
    // With the card out the result is the flash disk's root and not the default folder given as
    // the last argument.
    EXPECT_EQ(dir, u"\\NandFlash\\");

    dir = u"\\NandFlash\\Gone\\";
    Files::CheckAppLastListDir(dir, RESET_LAST_DIR_EBOOK, u"\\NandFlash\\Books\\");
    // The storage is there and only the folder is missing, so here the default folder is taken.
    EXPECT_EQ(dir, u"\\NandFlash\\Books\\");

    // A pending request for the root comes before the remembered folder. It works once: the entry
    // is back at 0 afterwards.
    g_AppSharedData.EXT_LIST_VALUES[RESET_LAST_DIR_EBOOK] = RESET_LAST_DIR_TO_ROOT;
    Files::CheckAppLastListDir(dir, RESET_LAST_DIR_EBOOK, u"\\NandFlash\\Books\\");
    EXPECT_EQ(dir, u"\\");
    EXPECT_EQ(g_AppSharedData.EXT_LIST_VALUES[RESET_LAST_DIR_EBOOK], 0);
}

// Every list of files (the file manager's, the notebook's, the videos', the recordings') draws its dates with
// these, and the details of a file (also the pictures') with the details text. The device's clock may run
// ahead of the host's: what the device made carries its own clock's times, and what came from outside the
// host's.
TEST_F(FileManage, DatesAreTheDevicesClockForItsOwnFilesAndTheHostsForOthers)
{
    device.Put("NandFlash/T/from outside.txt", "in");
    // Set after the outside file was put, so only what the device makes from here on carries the
    // year 2031.
    device.Set("clock", "2031-05-06 12:00:00");
    ASSERT_TRUE(qv::ReplaceFile(u"\\NandFlash\\T\\note.txt", "milk"));
    ASSERT_TRUE(CreateDirectory(u"\\NandFlash\\T\\made"));
    // The copy is dated by when it was made on the device, not by its source.
    ASSERT_TRUE(CopyFile(u"\\NandFlash\\T\\from outside.txt", u"\\NandFlash\\T\\copy.txt"));

    Files list;
    ASSERT_TRUE(list.Load(u"\\NandFlash\\T\\*.*", FILE_TYPE_ALL, FILE_SORT_BY_NAME, true));
    ASSERT_THAT(Names(list), ElementsAre("made", "copy.txt", "from outside.txt", "note.txt"));
    // The host keeps no creation time that the device can read back here: its date is the file's writing.
    struct stat status {};
    ASSERT_EQ(stat(device.HostPath("NandFlash/T/from outside.txt").c_str(), &status), 0);
    std::tm written{};
    localtime_r(&status.st_mtime, &written);
    const std::string hostDate =
        qv::Format("%04d-%02d-%02d", written.tm_year + 1900, written.tm_mon + 1, written.tm_mday);
    // In the order of the names checked above: made, copy.txt, from outside.txt, note.txt.
    const std::string expected[] = {"2031-05-06", "2031-05-06", hostDate, "2031-05-06"};
    for (int i = 0; i < list.GetCount(); ++i) {
        const std::string date = qv::ToUtf8(list.GetCreationTimeByID(i, FILE_TIME_DATE));
        EXPECT_TRUE(date.starts_with(expected[i])) << Names(list)[i] << ": " << date;
    }
    EXPECT_EQ(FileTimeToSystemTime(list.GetModifyTimeByID(3).value()).wYear, 2031);
    // The seconds are left open, because the clock runs on after it was set.
    EXPECT_THAT(qv::ToUtf8(Files::GetFileAttributeString(u"\\NandFlash\\T\\note.txt", false)),
                testing::HasSubstr("2031-05-06 12:00:"));
}
