/*
 * Tests the edits that an index file prescribes for another INI file, the values read from its
 * brief, and the lookup of an installed resource. Each test starts with an empty index in memory
 * and fills in just the entries it needs. The last one also saves the index beside the program,
 * where the lookup finds it.
 */
#include "core/ini/app_install.h"

#include "core/testing/core_test.h"
#include "core/util/file_name.h"
#include "platform/storage/file_system.h"

namespace {

using testing::ElementsAre;

class AppInstall : public testing::Test {
protected:
    AppInstall() { index.Load({}); }

    // One entry is spread over four sections under the same number. Adding a number again replaces
    // the entry, which lets a loop of cases reuse number 1.
    void AddWrite(std::string_view number, std::string_view key, std::string_view type, std::string_view value)
    {
        index.WriteText("INI_INDEX_LIST", number, "S");
        index.WriteText("INI_CAP_LIST", number, key);
        index.WriteText("INI_WRITE_TYPE", number, type);
        index.WriteText("INI_VALUE_LIST", number, value);
    }

    CQV_IniW index;
};

TEST_F(AppInstall, EditsTextsAndLists)
{
    struct Case {
        const char* type;
        const char* value;
        std::u16string result;
        bool succeeds = true;
    };
    // With 1 as the middle number of the type, the target's first element is a count: appending
    // 5,6 to 2,4,5 gives 4,4,5,5,6. With 0 the leading 2 is a plain value and stays. In the last
    // case position 2 lies past the two counted values, yet a final 0 in the type lets the call
    // succeed.
    const Case cases[] = {
        {"1,0,1", "text", u"text"},     {"9,0,1", "text", u"text"},      {"2,0,1", "5,6", u"2,4,5,5,6"},
        {"2,1,1", "5,6", u"4,4,5,5,6"}, {"3,1,1", "5,2", u"3,4,5,2"},    {"4,1,1", "7,8", u"4,7,8,4,5"},
        {"5,1,1", "2,4", u"1,5"},       {"5,0,1", "2,4,5", u""},         {"6,0,1", "4,40", u"2,40,5"},
        {"7,1,1", "1,50", u"2,4,50"},   {"6,0,1", "4", u"2,4,5", false}, {"7,1,1", "0,1,2,50", u"2,4,5", false},
        {"7,1,0", "2,50", u"2,4,5"},
    };
    for (const Case& c : cases) {
        CQV_Ini target;
        target.Load({});
        target.WriteNum("S", "K", 2, 4, 5);
        AddWrite("1", "K", c.type, c.value);
        EXPECT_EQ(CQV_AppInstall::IniWriteParser(index, target, 1, 2), c.succeeds) << c.type;
        EXPECT_EQ(target.ReadText("S", "K"), c.result) << c.type;
    }
}

TEST_F(AppInstall, OnlyAPlainWriteMakesAKeyAndAFailureMayStopTheRest)
{
    CQV_IniW target;
    target.Load({});
    AddWrite("1", "A", "0,0,0", "a");
    AddWrite("2", "B", "1,0,0", "b");
    // C does not exist in the target, so appending to it fails, and the final 1 stops the run
    // before D. The failure of A, which ends in 0, did not stop B.
    AddWrite("3", "C", "2,0,1", "3");
    AddWrite("4", "D", "1,0,0", "d");
    EXPECT_FALSE(CQV_AppInstall::IniWriteParser(index, target, 1, 4));
    for (const char* key : {"A", "B", "C", "D"})
        EXPECT_EQ(target.Section("S").Has(key), *key == 'B') << key;
}

TEST_F(AppInstall, ReadsTheBriefWithItsDefaults)
{
    index.WriteNum("BRIEF", "SCREEN_X", 480, 800);
    index.WriteText("LANG_DEFAULT", "NAME", u"Maze");
    index.WriteText("French", "NAME", u"D\u00E9dale");
    // The start values 1,1 show that a missing SCREEN_Y is overwritten with the default range.
    CQV_AppInstall::Range<WORD> x{}, y{1, 1};
    CQV_AppInstall::GetScreenSize(index, x, y);
    EXPECT_THAT(x, ElementsAre(480, 800));
    EXPECT_THAT(y, ElementsAre(0, 9999));
    EXPECT_EQ(CQV_AppInstall::GetMessageW(index, "French", "NAME"), u"D\u00E9dale");
    EXPECT_EQ(CQV_AppInstall::GetMessageW(index, "German", "NAME"), u"Maze");
}

TEST_F(AppInstall, FindsInstalledResourcesByTheDescriptorBesideTheProgram)
{
    qv::LoadCoreForTest();
    CORE_CALLBACKS callbacks = Core_GetCallbacks();
    callbacks.pfnReplaceDirMacroDef = [](std::u16string_view path) {
        // Dropping four characters removes "$(F)", so "$(F)Maze" becomes "\Flash\Maze".
        return u"\\Flash\\" + std::u16string(path.substr(4));
    };
    Core_SetCallbacks(callbacks);
    EXPECT_EQ(CQV_AppInstall::GetResInstPath(u"Res.dll"), u"");

    index.WriteText("BRIEF", "RES_INSTALL_DIR", u"$(F)Maze");
    ASSERT_TRUE(qv::CreateDirectories(CQV_FileName::GetModuleDir()));
    ASSERT_TRUE(index.Save(CQV_FileName::GetModulePath(u"Index.ini")));
    EXPECT_EQ(CQV_AppInstall::GetResInstPath(u"Res.dll"), u"\\Flash\\Maze\\Res.dll");
    // This macro takes the directory passed in, not the one in the index, and the two backslashes
    // that meet are joined into one.
    EXPECT_EQ(CQV_AppInstall::ReplaceDestDirMacroDef(u"$(RES_INSTALL_DIR)\\Art\\", u"\\R\\"), u"\\R\\Art\\");
    EXPECT_EQ(CQV_AppInstall::ReplaceDestDirMacroDef(u"$(F)Art\\", u"\\R\\"), u"\\Flash\\Art\\");
}

} // namespace
