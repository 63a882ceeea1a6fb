/*
 * Drives the browser's list, the library manager and the info box together, without the browser
 * dialog, over a small library built anew for each test. SetUp lays down the songs, builds the
 * library from them and only then hands it to the list, the manager and the box, so that all three
 * work on the same data. A test fills the list with a class, moves the focus by its text and then
 * asks one of the three about the focused item. Layout, configuration and texts are globals of the
 * process, so a changed value has to be put back by the test or set anew by SetUp.
 */
#include "apppub/pub/app_config.h"
#include "apppub/pub/pub_resources.h"
#include "apppub/pub/upgrade.h"
#include "apppub/testing/app_test.h"
#include "audio/lib/id3_manage.h"
#include "audio/lib/tests/songs.h"
#include "audio/player/adoply_ui.h"
#include "audio/player/browser/file_info_show.h"
#include "audio/player/browser/music_lib_list.h"
#include "audio/player/browser/music_lib_mng.h"
#include "audio/player/player_state.h"
#include "core/state/core_param.h"
#include "platform/text/unicode.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Pair;

namespace {

/// The library of the music folder, in the browser's list, in the test's own window.
class Browser : public qv::AppTest {
protected:
    // The order counts: the songs must lie on the device before CreateLibrary, which does not
    // learn of later files by itself, and the manager and the box need a list that has been
    // created.
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(CQV_Upgrade::OpenLangIniFile(g_PubSetting.LANGUAGE_ID, u"AdoPlyLang.ini", g_AdoPlyLangIni));
        g_AdoPlyUI = {};
        // Only the list gets a rectangle, the rest of the layout stays zero. The box still gathers
        // its lines, which the tests read from Lines() and not from the screen.
        g_AdoPlyUI.ADOLST.FILELIST_RECT = {8, 100, 400, 360};
        g_AppConfig.ADOPLY.SORT_ID3_LIST = 0;
        // Each artist has two songs in different folders. Sky has two songs, Sea one, and Echo
        // names no album, which makes the unknown entry among the albums.
        Put("Zulu.mp3", "Ann", "Sky");
        Put("b/Alpha.mp3", "Bob", "Sea");
        Put("b/deep/Echo.mp3", "Ann", "");
        Put("Mike.mp3", "Bob", "Sky");
        // Not a song by the filter below, so neither the library nor the folder view shows it, but
        // the box counts it among the files of b.
        device.Put("NandFlash/M/b/notes.txt");
        device.Put("NandFlash/M/empty/");
        ASSERT_FALSE(library.InitMusciLibrary({u"\\NandFlash\\MusicLib.dat", u"\\NandFlash\\M\\"},
                                              [](std::u16string_view name) { return name.ends_with(u".mp3"); }));
        ASSERT_TRUE(library.CreateLibrary(false));
        list.SetKindLabels({u"All", u"Lists", u"Artists", u"Albums", u"Genres", u"Years", u"Folders"});
        ASSERT_TRUE(list.Create(window.GetSafeHwnd(), nullptr, &library, u"\\NandFlash\\M\\", u"\\NandFlash\\M\\"));
        ASSERT_TRUE(manager.Init(window.GetSafeHwnd(), &library, &list));
        ASSERT_TRUE(info.Init(&library, &list));
    }

    void TearDown() override { g_AdoPlyLangIni.Close(); }

    // The name is relative to the music folder and may lead through sub-folders. The tag goes
    // behind the sound, because ID3v1 stands at the end of a file.
    void Put(const std::string& name, const std::string& artist, const std::string& album)
    {
        device.Put("NandFlash/M/" + name, songs::kSound + songs::Id3v1(artist, album, 0));
    }

    // Takes the first item with exactly this text. It moves only the focus: in the folder view the
    // caller also sets m_uListLevel to the kind of item. A failed assertion leaves just this
    // helper, and the test goes on with the old focus.
    void Focus(std::u16string_view text)
    {
        const auto& texts = list.GetTextList();
        const auto at = std::find(texts.begin(), texts.end(), text);
        ASSERT_NE(at, texts.end()) << qv::ToUtf8(text);
        list.SetFocItem(static_cast<int>(at - texts.begin()));
    }

    // An empty text stands for no focus, so that a comparison fails instead of asking for an item
    // that is not there.
    std::u16string Focused() const { return list.HasFocItem() ? list.GetFocItemText() : u""; }

    qv::Listener window;
    CQV_ID3Manage library;
    CMusicLibList list;
    CMusicLibMng manager;
    CFileInfoShow info;
};

TEST_F(Browser, ANameLeadsToItsSongsAndBackToItself)
{
    list.FillList(BROWSE_ARTISTS, false);
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"Ann", u"Bob"));
    EXPECT_EQ(list.m_uListLevel, LIST_LEVEL_TAG_NAMES);
    EXPECT_EQ(list.GetTitle(), u"Artists");

    Focus(u"Bob");
    list.OpenFocItem(BROWSE_ARTISTS);
    EXPECT_EQ(list.m_uListLevel, LIST_LEVEL_TAG_FILES);
    EXPECT_EQ(list.GetTitle(), u"Bob");
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"Alpha.mp3", u"Mike.mp3"));
    // Bob's songs lie in two folders, Alpha in b and Mike at the top, so the path has to come from
    // the song itself and not from a common folder.
    list.SetFocItem(1);
    EXPECT_EQ(list.GetFocItemPath(BROWSE_ARTISTS), u"\\NandFlash\\M\\Mike.mp3");

    EXPECT_TRUE(list.GoBack(BROWSE_ARTISTS));
    EXPECT_EQ(list.m_uListLevel, LIST_LEVEL_TAG_NAMES);
    EXPECT_EQ(Focused(), u"Bob");
    EXPECT_FALSE(list.GoBack(BROWSE_ARTISTS)) << "the names are the top";

    // A name whose songs have all gone shows an empty view.
    list.FillList(BROWSE_ALBUMS, false, u"Gone");
    EXPECT_EQ(list.GetTotalNumber(), 0);
    EXPECT_EQ(list.m_uListLevel, LIST_LEVEL_TAG_FILES);
    // Without a focused item the path is empty.
    EXPECT_EQ(list.GetFocItemPath(BROWSE_ALBUMS), u"");
}

TEST_F(Browser, TheLibrarysUnknownNameReadsInTheUsersLanguageAndStillLeadsToItsSongs)
{
    constexpr WORD kChinese = 1;
    g_pPubLangIni->Close();
    ASSERT_TRUE(CQV_Upgrade::OpenLangIniFile(kChinese, u"PublicLang.ini", *g_pPubLangIni));
    const std::u16string unknown = Core_GetPubText("PUBLIC", "UNKNOWN");
    // If both languages had the same word, the rest of the test would prove nothing.
    ASSERT_NE(unknown, u"Unknown");

    list.FillList(BROWSE_ALBUMS, false);
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"Sea", u"Sky", unknown));
    Focus(unknown);
    EXPECT_TRUE(info.GetFocItemInfo(BROWSE_ALBUMS)) << "the box finds the name that the library files";
    // Only the shared texts were switched. The caption from the player's own texts stays as it
    // was, while the colon becomes the full-width U+FF1A.
    EXPECT_THAT(info.Lines(), ElementsAre(unknown, u"Songs\uFF1A1")) << "joined as Chinese writes it";
    list.OpenFocItem(BROWSE_ALBUMS);
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"Echo.mp3"));
    EXPECT_EQ(list.GetTitle(), unknown);
    EXPECT_TRUE(list.GoBack(BROWSE_ALBUMS));
    EXPECT_EQ(Focused(), unknown);

    // The shared texts outlive this test, so the user's language is opened again.
    g_pPubLangIni->Close();
    ASSERT_TRUE(CQV_Upgrade::OpenLangIniFile(g_PubSetting.LANGUAGE_ID, u"PublicLang.ini", *g_pPubLangIni));
}

TEST_F(Browser, TheFolderViewWalksDownAndBackToItsTop)
{
    list.FillList(BROWSE_FOLDERS, false);
    // Folders come before songs, each group in order of name, so with m_uFolderCount at 2 the
    // items 0 and 1 are folders and the songs start at 2.
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"b", u"empty", u"Mike.mp3", u"Zulu.mp3"));
    EXPECT_EQ(list.m_uFolderCount, 2u);

    Focus(u"b");
    // Set by hand to match the focused item. A folder's path ends in a backslash, a file's does
    // not.
    list.m_uListLevel = LIST_LEVEL_FOLDER;
    EXPECT_EQ(list.GetFocItemPath(BROWSE_FOLDERS), u"\\NandFlash\\M\\b\\");
    list.OpenFocItem(BROWSE_FOLDERS);
    EXPECT_EQ(list.m_strCurDir, u"\\NandFlash\\M\\b\\");
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"deep", u"Alpha.mp3"));
    Focus(u"Alpha.mp3");
    list.m_uListLevel = LIST_LEVEL_FILES;
    EXPECT_EQ(list.GetFocItemPath(BROWSE_FOLDERS), u"\\NandFlash\\M\\b\\Alpha.mp3");

    EXPECT_TRUE(list.GoBack(BROWSE_FOLDERS));
    EXPECT_EQ(list.m_strCurDir, u"\\NandFlash\\M\\");
    EXPECT_EQ(Focused(), u"b");
    EXPECT_FALSE(list.GoBack(BROWSE_FOLDERS)) << "at the top folder";
    // A refused step back leaves the current folder as it was.
    EXPECT_EQ(list.m_strCurDir, u"\\NandFlash\\M\\");
}

TEST_F(Browser, AtTheStoragesTheDevicesNameOpensTheFlashDisk)
{
    CMusicLibList roots;
    // The empty last argument means that no top folder limits the way back, unlike the fixture's
    // list, which stops at M.
    ASSERT_TRUE(roots.Create(window.GetSafeHwnd(), nullptr, &library, u"\\", {}));
    roots.FillList(BROWSE_FOLDERS, false);
    const std::u16string device(g_AppConfig.NAND_NAME.view());
    ASSERT_THAT(roots.GetTextList(), testing::Contains(device));
    const auto& texts = roots.GetTextList();
    roots.SetFocItem(static_cast<int>(std::find(texts.begin(), texts.end(), device) - texts.begin()));
    roots.m_uListLevel = LIST_LEVEL_FOLDER;
    // The item shows the configured name, which is no directory, so the path has to be translated
    // back to the flash disk's.
    EXPECT_EQ(roots.GetFocItemPath(BROWSE_FOLDERS), CQV_Pub::GetAppDir(NAND_FLASH_DIR)) << "what the box counts";
    roots.OpenFocItem(BROWSE_FOLDERS);
    EXPECT_EQ(roots.m_strCurDir, CQV_Pub::GetAppDir(NAND_FLASH_DIR));
    EXPECT_TRUE(roots.GoBack(BROWSE_FOLDERS)) << "with no top folder, the storages are the top";
    EXPECT_EQ(roots.m_strCurDir, u"\\");
    EXPECT_EQ(roots.GetFocItemText(), device) << "the storage just left, by the name that the user knows";
    EXPECT_FALSE(roots.GoBack(BROWSE_FOLDERS));
}

TEST_F(Browser, ASortedListStillFindsTheSongThatEachItemShows)
{
    // Must be set before FillList, as the sorting is done when the list is filled.
    g_AppConfig.ADOPLY.SORT_ID3_LIST = 1;
    list.FillList(BROWSE_ALL_FILES, false, {}, u"mike.MP3");
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"Alpha.mp3", u"Echo.mp3", u"Mike.mp3", u"Zulu.mp3"));
    EXPECT_EQ(Focused(), u"Mike.mp3") << "the focus name ignores case";
    // Sorting moves the texts, so an item's place no longer needs to be the song's place in the
    // library. Each item is checked, since a wrong mapping can still be right for some.
    for (int item = 0; item < list.GetTotalNumber(); ++item) {
        list.SetFocItem(item);
        EXPECT_TRUE(list.GetFocItemPath(BROWSE_ALL_FILES).ends_with(list.GetTextList()[item]));
    }

    list.FillList(BROWSE_ARTISTS, false, u"Ann");
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"Echo.mp3", u"Zulu.mp3"));
    list.SetFocItem(0);
    EXPECT_EQ(list.GetFocItemPath(BROWSE_ARTISTS), u"\\NandFlash\\M\\b\\deep\\Echo.mp3");
    g_AppConfig.ADOPLY.SORT_ID3_LIST = 0;
}

TEST_F(Browser, ANewPlayListTakesTheFirstFreeNumber)
{
    // With 01 and 03 taken, the gap at 02 is filled before 04 would be used.
    g_AppConfig.ADOPLY.PLAYLIST_ID = {1, 20};
    library.PlayListCreate(u"PlayList01");
    library.PlayListCreate(u"PlayList03");
    list.FillList(BROWSE_PLAYLISTS, false);
    EXPECT_TRUE(manager.Operate(MUSIC_OP_NEW_PLAYLIST, list.m_uListLevel, BROWSE_PLAYLISTS));
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"PlayList01", u"PlayList02", u"PlayList03"));
    EXPECT_EQ(Focused(), u"PlayList02");
    // The library is asked as well, because the list alone could show a name that was never
    // stored.
    EXPECT_EQ(library.GetClassifyList(MUSIC_MNG_PLAYLIST).count(u"PlayList02"), 1u);

    Focus(u"PlayList01");
    EXPECT_TRUE(manager.Operate(MUSIC_OP_DELETE, list.m_uListLevel, BROWSE_PLAYLISTS));
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"PlayList02", u"PlayList03"));
    EXPECT_EQ(library.GetClassifyList(MUSIC_MNG_PLAYLIST).count(u"PlayList01"), 0u);
}

TEST_F(Browser, AddingAFolderTakesItsLibrarySongsDownToTheLastSubFolder)
{
    library.PlayListCreate(u"Mix");
    manager.m_strPlayList = u"Mix";
    list.FillList(BROWSE_FOLDERS, false, u"\\NandFlash\\M\\b\\");
    // Put there after the library was built: it lies in the folder but is unknown to the library,
    // so adding the folder must pass it over.
    device.Put("NandFlash/M/b/deep/Unlisted.mp3", songs::kSound);
    EXPECT_FALSE(manager.OperatePlayList(MUSIC_OP_ADD_ALL, BROWSE_PLAYLISTS)) << "not from the play lists";
    EXPECT_TRUE(manager.OperatePlayList(MUSIC_OP_ADD_ALL, BROWSE_FOLDERS));

    const auto& files = library.GetAllFileList();
    std::vector<std::u16string> mix;
    // A play list holds indexes into the list of all files, not paths, so each is looked up there.
    for (const DWORD file : library.GetClassifyList(MUSIC_MNG_PLAYLIST).at(u"Mix"))
        mix.push_back(files[file]);
    EXPECT_THAT(mix, ElementsAre(u"\\NandFlash\\M\\b\\Alpha.mp3", u"\\NandFlash\\M\\b\\deep\\Echo.mp3"));

    // The play list's own view takes its entries out one by one, and all at once.
    list.FillList(BROWSE_PLAYLISTS, false, u"Mix");
    list.SetFocItem(0);
    // Inside a play list the deletion takes out one entry. At the level of the names the same
    // operation removes the whole play list.
    EXPECT_TRUE(manager.Operate(MUSIC_OP_DELETE, list.m_uListLevel, BROWSE_PLAYLISTS));
    EXPECT_THAT(list.GetTextList(), ElementsAre(u"Echo.mp3"));
    EXPECT_TRUE(manager.Operate(MUSIC_OP_CLEAR_PLAYLIST, list.m_uListLevel, BROWSE_PLAYLISTS));
    EXPECT_EQ(list.GetTotalNumber(), 0);
    // Clearing a play list that is already empty reports false.
    EXPECT_FALSE(manager.Operate(MUSIC_OP_CLEAR_PLAYLIST, list.m_uListLevel, BROWSE_PLAYLISTS));
}

TEST_F(Browser, TheBoxTellsTagsCountsAndSongNumbers)
{
    list.FillList(BROWSE_FOLDERS, false, u"\\NandFlash\\M\\b\\deep\\");
    Focus(u"Echo.mp3");
    list.m_uListLevel = LIST_LEVEL_FILES;
    EXPECT_TRUE(info.GetFocItemInfo(BROWSE_FOLDERS));
    const std::vector<std::u16string> tags = info.Lines();
    // One line for each of the four tag captions; only artist and album are compared.
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[0], u"Artist: Ann");
    EXPECT_EQ(tags[1], u"Album: " + Core_GetPubText("PUBLIC", "UNKNOWN")) << "an album that the song does not name";

    list.FillList(BROWSE_FOLDERS, false, u"\\NandFlash\\M\\");
    Focus(u"b");
    list.m_uListLevel = LIST_LEVEL_FOLDER;
    // False is no failure here: for a folder the counts are filled in all the same.
    EXPECT_FALSE(info.GetFocItemInfo(BROWSE_FOLDERS));
    EXPECT_EQ(info.m_uFolderNum, 1u);
    EXPECT_EQ(info.m_uFileNum, 2u) << "a song and a note, not what lies further down";

    list.FillList(BROWSE_ALBUMS, false);
    Focus(u"Sky");
    EXPECT_TRUE(info.GetFocItemInfo(BROWSE_ALBUMS));
    EXPECT_THAT(info.Lines(), ElementsAre(u"Sky", u"Songs: 2"));

    // Nothing focused, nothing told: no play list yet, and a folder without entries.
    list.FillList(BROWSE_PLAYLISTS, false);
    ASSERT_EQ(list.GetTotalNumber(), 0);
    // The box still holds the two lines about Sky, so this also shows that old lines are cleared
    // when nothing has the focus.
    info.GetFocItemInfo(BROWSE_PLAYLISTS);
    EXPECT_THAT(info.Lines(), ElementsAre());
    list.FillList(BROWSE_FOLDERS, false, u"\\NandFlash\\M\\empty\\");
    ASSERT_EQ(list.GetTotalNumber(), 0);
    info.GetFocItemInfo(BROWSE_FOLDERS);
    EXPECT_THAT(info.Lines(), ElementsAre());

    // A box without width is not shown, though Init succeeds. Init has to run again for the new
    // layout to count.
    g_AdoPlyUI.ADOLST.FILEINFO_RECT = {0, 0, 0, 100};
    ASSERT_TRUE(info.Init(&library, &list));
    EXPECT_FALSE(info.HasBox());
}

} // namespace
