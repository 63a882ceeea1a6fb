// The reference books on a whole device, with the databases that the image build makes.
#include "apppub/database/smart_db.h"
#include "apppub/testing/app_test.h"
#include "host/simulator/fixture/device.h"
#include "host/simulator/fixture/ini_values.h"

namespace {

qv::DeviceOptions Booting(std::string_view program)
{
    return {.boot = "\\HideNand\\Sys\\App\\ToolBox\\" + std::string(program)};
}

/// From the eras to the poems of the second poet of 唐, whose first poem's text comes beside them.
void OpenWangZhihuan(qv::Device& device)
{
    ASSERT_TRUE(device.WaitText("先秦"));
    ASSERT_TRUE(device.WaitIdle());
    for (const char* key : {"down", "down", "down", "ok"})
        device.Key(key);
    ASSERT_TRUE(device.WaitText("贺知章"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("down");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("登鹳雀楼"));
}

} // namespace

TEST(ReferenceBooks, PoemsGoDownToAPoemAndBackToThePoetLeft)
{
    qv::Device device(Booting("QV_Poetry.exe"));
    // The poems of the second poet, and the text of the first beside them.
    ASSERT_NO_FATAL_FAILURE(OpenWangZhihuan(device));
    EXPECT_TRUE(device.WaitText("白日依山尽，黄河入海流。"));
    EXPECT_TRUE(device.WaitText("鹳雀楼在今山西永济"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("down");
    EXPECT_TRUE(device.WaitText("黄河远上白云间"));
    EXPECT_TRUE(device.WaitText("Poems\\唐\\王之涣\\凉州词"));

    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("exit");
    ASSERT_TRUE(device.WaitText("Poems\\唐"));
    ASSERT_TRUE(device.WaitIdle());
    // The focus stayed on the poet whose poems were open.
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("白日依山尽"));

    for (int level = 0; level < 3; ++level) {
        ASSERT_TRUE(device.WaitIdle());
        device.Key("exit");
    }
    EXPECT_TRUE(device.WaitLog("Leave CQV_CPoetryApp"));
}

TEST(ReferenceBooks, AFolderInFocusShowsWhatItHoldsBesideTheList)
{
    qv::Device device(Booting("QV_Poetry.exe"));
    ASSERT_TRUE(device.WaitText("先秦"));
    ASSERT_TRUE(device.WaitIdle());
    // An era in focus lists its poets; a poet in focus, his poems, before either is opened.
    for (const char* key : {"down", "down", "down"})
        device.Key(key);
    EXPECT_TRUE(device.WaitText("贺知章"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("down");
    EXPECT_TRUE(device.WaitText("登鹳雀楼"));

    // A topic whose articles are read only when it opens lists them too, read for its preview.
    qv::Device encyclopedia(Booting("QV_Cyclopaedia.exe"));
    EXPECT_TRUE(encyclopedia.WaitText("太阳系"));
}

TEST(ReferenceBooks, APoemWhoseTextCannotBeReadIsToldAndTheBookGoesOn)
{
    qv::Device device(Booting("QV_Poetry.exe"));
    ASSERT_NO_FATAL_FAILURE(OpenWangZhihuan(device));
    ASSERT_TRUE(device.WaitText("白日依山尽，黄河入海流。"));
    ASSERT_TRUE(device.WaitIdle());

    device.Set("storage-fault", "read 1+ in QV_Poetry.exe under \\NandFlash\\UserApp\\Poetry\\QV_Poetry.db");
    device.Key("down");
    EXPECT_TRUE(device.WaitText("The data of this program could not be read from the storage."));
    ASSERT_TRUE(device.WaitIdle());
    device.Set("storage-fault", "none");
    // Once the box is answered, the poem in focus shows no other poem's text as its own.
    device.ForgetTexts();
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    const auto texts = device.Texts();
    EXPECT_THAT(texts, ::testing::Contains("Poems\\唐\\王之涣\\凉州词"));
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains(::testing::HasSubstr("白日依山尽"))));

    // The storage reads again, and so does the book.
    device.Key("up");
    EXPECT_TRUE(device.WaitText("白日依山尽，黄河入海流。"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("down");
    EXPECT_TRUE(device.WaitText("黄河远上白云间"));
}

TEST(ReferenceBooks, TheTravelGuideShowsASightsDescription)
{
    qv::Device device(Booting("QV_Travel.exe"));
    ASSERT_TRUE(device.WaitText("北京"));
    ASSERT_TRUE(device.WaitIdle());
    // The text's panel stands out from the ground before any sight is open.
    EXPECT_NE(device.Pixel(560, 300), device.Pixel(4, 300));
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("故宫旧称紫禁城"));
    EXPECT_TRUE(device.WaitText("Travel guide\\北京\\北京\\故宫"));
    // The text is longer than its pane: its scroll bar stands at the pane's right edge, clear of the panel's
    // rounded top corner.
    ASSERT_TRUE(device.WaitIdle());
    constexpr int kBar = 771, kBeside = 760;
    EXPECT_NE(device.Pixel(kBar, 140), device.Pixel(kBeside, 140));
    EXPECT_EQ(device.Pixel(kBar, 118), device.Pixel(kBeside, 118));
}

TEST(ReferenceBooks, TheEncyclopediaListsATopicsArticlesAtOnce)
{
    qv::Device device(Booting("QV_Cyclopaedia.exe"));
    ASSERT_TRUE(device.WaitText("天文"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("日食与月食"));
    EXPECT_TRUE(device.WaitText("太阳系由太阳和围绕它运行的天体组"));
    EXPECT_TRUE(device.WaitText("Encyclopedia\\天文\\太阳系"));
    ASSERT_TRUE(device.WaitIdle());
    device.ForgetTexts();
    device.Key("exit");
    EXPECT_TRUE(device.WaitText("天文"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CyclopaediaApp"));
}

TEST(ReferenceBooks, AMissingDatabaseLetsTheProgramEnd)
{
    qv::Device device({.start = false});
    device.Remove("NandFlash/UserApp/Travel/QV_Travel.db");
    device.Start();
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Launch("\\HideNand\\Sys\\App\\ToolBox\\QV_Travel.exe");
    EXPECT_TRUE(device.WaitLog("CQV_CTravelListDlg::CreteSQLStruct: m_SQLiteDB.Connect() failed"));
    EXPECT_TRUE(device.WaitLog("Leave CQV_CTravelApp"));
    EXPECT_FALSE(device.Exists("NandFlash/UserApp/Travel/QV_Travel.db"));
}

TEST(ReferenceBooks, TheInformationButtonTellsWhatTheBooksFileIs)
{
    qv::Device device({.start = false});
    // The shipped layout leaves the button out; this one puts it at the right of the icon bar.
    constexpr std::string_view kLayout = "HideNand/Sys/UI/Dark/TbTravelUI.ini";
    qv::SetIniValue(device, kLayout, "ICONBAR_ICON_LIST", "2, 1, 2");
    device.Start();
    ASSERT_TRUE(device.WaitWindow("CQV_DsktpDlg"));
    device.Launch("\\HideNand\\Sys\\App\\ToolBox\\QV_Travel.exe");
    ASSERT_TRUE(device.WaitText("北京"));
    ASSERT_TRUE(device.WaitIdle());
    device.Tap(771, 72);
    EXPECT_TRUE(device.WaitText("\\UserApp\\Travel\\QV_Travel.db"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitIdle());
    // The box is gone and the list takes the keys again.
    device.Key("ok");
    EXPECT_TRUE(device.WaitText("Travel guide\\北京"));
}

namespace {

class Encyclopedia : public qv::AppTest {};

} // namespace

TEST_F(Encyclopedia, ClosesWhileItsTopicsAreStillBeingRead)
{
    {
        CSmartDB db;
        ASSERT_TRUE(db.InitInstance() && db.Connect(u"\\NandFlash\\UserApp\\Cyclopaedia\\QV_Cyclopaedia.db"));
        // A topic list of a hundred million rows, which takes long to read.
        for (const std::u16string_view statement : {
                 u"DROP TABLE CPD_List",
                 u"CREATE VIEW CPD_List AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                 u"WHERE i < 100000000) SELECT 2 + i % 9 AS List_ID, 'x' AS List_Name, 1 AS Count FROM n",
             })
            ASSERT_EQ(db.Execute(statement), CSmartDB::kOk) << device.Log();
    }
    device.Launch("\\HideNand\\Sys\\App\\ToolBox\\QV_Cyclopaedia.exe");
    ASSERT_TRUE(device.WaitLog("ShowSQLiteDB: m_Type_ExecuteDB=1"));
    device.Key("exit");
    EXPECT_TRUE(device.WaitLog("Leave CQV_CyclopaediaApp"));
    EXPECT_THAT(device.Log(), ::testing::Not(::testing::HasSubstr("Read the book OK")));
}

namespace {

class Poems : public qv::AppTest {};

} // namespace

TEST_F(Poems, AnEraWithoutPoetsOrAPoetWithoutPoemsLeavesTheListAsItWas)
{
    {
        CSmartDB db;
        ASSERT_TRUE(db.InitInstance() && db.Connect(u"\\NandFlash\\UserApp\\Poetry\\QV_Poetry.db"));
        // The first era loses its poets to an era of its own at the end, and the second gains a poet without poems.
        for (const std::u16string_view statement : {
                 u"INSERT INTO NianDai VALUES (14, '近代')",
                 u"UPDATE ZuoZhe SET ND_ID = 14 WHERE ND_ID = 1",
                 u"INSERT INTO ZuoZhe VALUES (4000, 99999, 2, '无诗')",
             })
            ASSERT_EQ(db.Execute(statement), CSmartDB::kOk) << device.Log();
    }
    device.Launch("\\HideNand\\Sys\\App\\ToolBox\\QV_Poetry.exe");
    ASSERT_TRUE(device.WaitText("先秦"));
    ASSERT_TRUE(device.WaitIdle());
    // What a key has drawn.
    const auto press = [&](std::string_view key) {
        device.ForgetTexts();
        device.Key(key);
        EXPECT_TRUE(device.WaitIdle());
        return device.Texts();
    };
    using ::testing::Contains;
    using ::testing::Not;
    EXPECT_THAT(press("ok"), Not(Contains("Poems\\先秦"))) << "an era without poets is not opened";
    press("down");
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("Poems\\汉"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("ok");
    ASSERT_TRUE(device.WaitText("行行重行行"));
    ASSERT_TRUE(device.WaitIdle());
    device.Key("exit");
    ASSERT_TRUE(device.WaitText("无诗"));
    ASSERT_TRUE(device.WaitIdle());

    // The poet without poems leaves the poets on the screen, and the poems of the poet before stay at hand.
    press("down");
    EXPECT_THAT(press("ok"), Not(Contains("Poems\\汉\\无诗")));
    press("up");
    EXPECT_THAT(press("ok"), Contains("Poems\\汉\\佚名\\行行重行行"));
}
