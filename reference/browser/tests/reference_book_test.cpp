// Reading a three-level reference book from its database.
#include "apppub/testing/app_test.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/unicode.h"
#include "reference/browser/ref_list_dlg.h"
#include "reference/browser/reference_book.h"

namespace {

using namespace qv::reference;
using ::testing::ElementsAre;

constexpr BookSchema kSchema{
    .categories = {.statement = u"SELECT * FROM Era", .key = "E_ID", .name = "E_Name", .longestName = 9},
    .members = {.statement = u"SELECT * FROM Poet",
                .key = "P_ID",
                .parent = "E_ID",
                .link = "P_Link",
                .name = "P_Name",
                .longestName = 9},
    .entries = {.statement = u"SELECT Poem_ID, P_Link, Poem_Name FROM Poem",
                .key = "Poem_ID",
                .parent = "P_Link",
                .name = "Poem_Name",
                .longestName = 29},
    .textStatement = u"SELECT * FROM Poem WHERE Poem_ID = ?",
    .textColumn = "Poem_Text",
    .noteColumn = "Poem_Note",
    .trimNames = true,
    .longestText = 40,
};

class Book : public qv::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(db.InitInstance() && db.Connect(u"\\NandFlash\\book.db")) << device.Log();
        // Statements are short on this device: one row each.
        for (const std::u16string_view statement : {
                 u"CREATE TABLE Era(E_Name, E_ID)",
                 u"INSERT INTO Era VALUES ('唐' || char(13, 10), 2), ('先秦', 1), ('宋', 3), ('', 4)",
                 u"CREATE TABLE Poet(P_ID, E_ID, P_Link, P_Name)",
                 u"INSERT INTO Poet VALUES (2, 2, 70, '杜甫'), (1, 2, 50, '李白')",
                 u"INSERT INTO Poet VALUES (3, 3, 90, '苏轼'), (4, 1, 0, '佚名')",
                 u"CREATE TABLE Poem(Poem_ID, P_Link, Poem_Name, Poem_Text, Poem_Note)",
                 u"INSERT INTO Poem VALUES (5, 50, '静夜思', '床前明月光', '作于扬州')",
                 u"INSERT INTO Poem VALUES (3, 70, '春望', '国破山河在', NULL)",
                 u"INSERT INTO Poem VALUES (4, 50, '早发白帝城', '朝辞白帝彩云间', '')",
                 u"INSERT INTO Poem VALUES (3, 70, '春望' || char(10) || '其二', '', '')",
                 u"INSERT INTO Poem VALUES (9, 90, '长文', '一二三四五六七八九十一二三四五六七八九十一', '')",
             })
            ASSERT_EQ(db.Execute(statement), CSmartDB::kOk) << qv::ToUtf8(statement) << device.Log();
        ASSERT_TRUE(book.Load(db)) << device.Log();
    }

    static std::vector<std::u16string> Names(const std::vector<const BookItem*>& items)
    {
        std::vector<std::u16string> names;
        names.reserve(items.size());
        for (const BookItem* item : items)
            names.push_back(item->name);
        return names;
    }

    CSmartDB db;
    ReferenceBook book{kSchema};
};

} // namespace

TEST_F(Book, ListsEveryLevelInKeyOrderAndLeavesOutRowsWithoutNameOrKey)
{
    std::vector<std::u16string> eras;
    for (const BookItem& era : book.Categories())
        eras.push_back(era.name);
    // The trailing line end of a name goes; an era without a name does not appear.
    EXPECT_THAT(eras, ElementsAre(u"先秦", u"唐", u"宋"));
    // A poet without the key that the poems point at is left out too.
    EXPECT_TRUE(book.MembersOf(1).empty());
    const auto poets = book.MembersOf(2);
    EXPECT_THAT(Names(poets), ElementsAre(u"李白", u"杜甫"));
    // Poems belong to a poet by the key that they carry, which is not the poet's own.
    EXPECT_THAT(Names(book.EntriesOf(*poets[0])), ElementsAre(u"早发白帝城", u"静夜思"));
    // Of two rows with the same key the later holds, and a line end inside a name stays.
    EXPECT_THAT(Names(book.EntriesOf(*poets[1])), ElementsAre(u"春望\n其二"));
}

TEST_F(Book, GivesAnEntrysTextWithItsNotesOnALineOfTheirOwn)
{
    EXPECT_EQ(book.Text(db, 5).text, u"床前明月光\r\n作于扬州");
    // A missing note still ends the text with a line break.
    EXPECT_EQ(book.Text(db, 4).text, u"朝辞白帝彩云间\r\n");
    // Cut at a whole character within what the book reads, or not there at all.
    EXPECT_EQ(book.Text(db, 9).text, u"一二三四五六七八九十一二三四五六七八九十");
    EXPECT_EQ(book.Text(db, 77).text, std::nullopt);

    // What the text view cannot hold is not shown: here the text and the line break of its missing note.
    BookSchema roomy = kSchema;
    roomy.longestText = 102399;
    const ReferenceBook longer{roomy};
    for (const auto& [key, characters] : {std::pair{20, 51199}, std::pair{21, 51198}}) {
        ASSERT_EQ(db.Execute(u"INSERT INTO Poem VALUES (?, 50, '长文', substr(hex(zeroblob(26000)), 1, ?), NULL)", {},
                             {key, characters - 2}),
                  CSmartDB::kOk);
    }
    EXPECT_FALSE(longer.Text(db, 20).text.has_value()) << "51199 characters and the terminating zero";
    EXPECT_THAT(device.Log(), ::testing::HasSubstr("Error ShowText Length = 51200"));
    EXPECT_EQ(longer.Text(db, 21).text.value_or(u"").size(), 51198u);
}

TEST_F(Book, TellsAnEntryThatTheStorageCouldNotGiveFromOneWithoutText)
{
    EXPECT_FALSE(book.Text(db, 77).failed);
    qv::platform::SetStorageFault({.operation = qv::platform::StorageOperation::Read, .nth = 1, .everyAfter = true});
    const EntryText unread = book.Text(db, 5);
    qv::platform::ClearStorageFault();
    EXPECT_TRUE(unread.failed);
    EXPECT_EQ(unread.text, std::nullopt);
    EXPECT_EQ(book.Text(db, 5).text, u"床前明月光\r\n作于扬州");
}

TEST_F(Book, CutsNamesAtAWholeCharacterWithinTheirLength)
{
    ASSERT_EQ(db.Execute(u"INSERT INTO Poet VALUES (5, 3, 91, '欧阳文忠公')"), CSmartDB::kOk);
    ASSERT_TRUE(book.Load(db));
    // Nine bytes hold four characters of two bytes, and not half of the fifth.
    EXPECT_THAT(Names(book.MembersOf(3)), ElementsAre(u"苏轼", u"欧阳文忠"));
}

TEST_F(Book, LeavesOutRowsWhoseKeysAreOutOfTheirRangeAndSaysWhyInItsOwnWords)
{
    BookSchema checked = kSchema;
    checked.categories.checked = {{{"E_ID", 2}}};
    checked.categories.rejected = "ERA: Error EraID(%d)/EraName\r\n";
    checked.members.checked = {{{"P_ID", 3}, {"E_ID", 2}}};
    checked.members.rejected = "POET: Error PoetID(%d)/EraID(%d)/PoetName\r\n";
    checked.entries.checked = {{{"Poem_ID"}}};
    checked.entries.loaded = "POEMS: OK, Poem_ID=%d\r\n";
    checked.textRejected = "TEXT: Error PoemID(%d)/PoemName/PoemText\r\n";
    ASSERT_EQ(db.Execute(u"INSERT INTO Poem VALUES (8, 50, '无题', '', '')"), CSmartDB::kOk);
    ReferenceBook book{checked};
    ASSERT_TRUE(book.Load(db)) << device.Log();

    std::vector<std::u16string> eras;
    for (const BookItem& era : book.Categories())
        eras.push_back(era.name);
    EXPECT_THAT(eras, ElementsAre(u"先秦", u"唐"));
    EXPECT_TRUE(book.MembersOf(3).empty());
    EXPECT_THAT(Names(book.MembersOf(2)), ElementsAre(u"李白", u"杜甫"));
    // An entry without its text has none to show.
    EXPECT_EQ(book.Text(db, 8).text, std::nullopt);
    EXPECT_EQ(book.Text(db, 5).text, u"床前明月光\r\n作于扬州");
    for (const char* line :
         {"ERA: Error EraID(3)/EraName", "ERA: Error EraID(4)/EraName", "POET: Error PoetID(3)/EraID(3)/PoetName",
          "POET: Error PoetID(4)/EraID(1)/PoetName", "TEXT: Error PoemID(8)/PoemName/PoemText"})
        EXPECT_THAT(device.Log(), ::testing::HasSubstr(line));
}

TEST_F(Book, AStatementThatFailsEndsTheReadingAndSaysWhichTable)
{
    BookSchema broken = kSchema;
    broken.members.statement = u"SELECT * FROM Poets";
    ReferenceBook book{broken};
    EXPECT_FALSE(book.Load(db));
    EXPECT_EQ(book.Categories().size(), 3u);
    EXPECT_THAT(device.Log(), ::testing::HasSubstr("ERROR: DB.Execute(Poets) failed!"));
}

namespace {

constexpr DWORD kHiddenTopics[] = {1};
constexpr BookSchema kTopicSchema{
    .categories = {.statement = u"SELECT * FROM Topic", .key = "T_ID", .name = "T_Name", .count = "Count"},
    .entries = {.statement = u"SELECT * FROM Article WHERE T_ID = ?",
                .key = "A_ID",
                .parent = "T_ID",
                .name = "Title",
                .longestName = 79},
    .entriesByCategory = true,
    .hiddenCategories = kHiddenTopics,
    .mostCategories = 2,
    .categoriesAsStored = true,
    .textStatement = u"SELECT * FROM Article WHERE A_ID = ?",
    .textColumn = "Body",
};

class TopicBook : public qv::AppTest {};

} // namespace

TEST_F(TopicBook, ReadsATopicsArticlesWhenOpenedInTheirOrderAndAsManyAsItCounts)
{
    CSmartDB db;
    ASSERT_TRUE(db.InitInstance() && db.Connect(u"\\NandFlash\\topics.db"));
    for (const std::u16string_view statement : {
             u"CREATE TABLE Topic(T_ID, T_Name, Count)",
             u"INSERT INTO Topic VALUES (1, '索引', 1), (3, '地理', 5), (2, '天文', 2), (4, '历史', 1)",
             u"CREATE TABLE Article(A_ID, T_ID, Title, Body)",
             u"INSERT INTO Article VALUES (9, 2, '月球', '卫星'), (4, 2, '太阳', '恒星'), (5, 2, '彗星', '')",
             u"INSERT INTO Article VALUES (6, 3, '长江', '河流'), (7, 1, '目录', '')",
         })
        ASSERT_EQ(db.Execute(statement), CSmartDB::kOk) << device.Log();
    ReferenceBook book{kTopicSchema};
    ASSERT_TRUE(book.Load(db)) << device.Log();
    // A hidden topic is never listed, no more topics are kept than the book has room for, in the database's
    // order, and no article is read before its topic is opened.
    ASSERT_EQ(book.Categories().size(), 2u);
    EXPECT_EQ(book.Categories()[0].key, 3u);
    EXPECT_EQ(book.Category(2), &book.Categories()[1]);
    EXPECT_THAT(device.Log(), ::testing::Not(::testing::HasSubstr("FROM Article")));
    const auto titles = [&](const BookItem& topic) {
        std::vector<std::u16string> names;
        const auto articles = book.ReadEntries(db, topic);
        for (const BookItem& article : articles.value())
            names.push_back(article.name);
        return names;
    };
    // The database's order, and no more articles than the topic counts.
    EXPECT_THAT(titles(book.Categories()[1]), ElementsAre(u"月球", u"太阳"));
    // A count beyond the rows lists the rows there are.
    EXPECT_THAT(titles(book.Categories()[0]), ElementsAre(u"长江"));
    EXPECT_THAT(device.Log(), ::testing::HasSubstr("SQL command: SELECT * FROM Article WHERE T_ID = 3"));
    EXPECT_EQ(book.Text(db, 4).text, u"恒星");
}

TEST(BookLayout, KeepsNoMoreIconBarButtonsThanTheBookHasRoomFor)
{
    constexpr std::string_view kLayout = "[BOOK]\nLIST_CX_PER=70\nICONBAR_ICON_LIST=4, 0, 1, 2, 1\n"
                                         "ICONBAR_ICON_ATLEFT=1, 0, 0, 1\n";
    CQV_Ini ini;
    ASSERT_TRUE(ini.Load({reinterpret_cast<const BYTE*>(kLayout.data()), kLayout.size()}));
    for (const auto& [most, kept] : {std::pair<BYTE, BYTE>{4, 4}, {3, 3}}) {
        REFBOOK_UI ui;
        ui.Read(ini, "BOOK", most);
        EXPECT_EQ(ui.ICONBAR_ICON_LIST[0], kept);
        EXPECT_EQ(ui.ICONBAR_ICON_ATLEFT[0], 1);
        // The list takes at most half of the screen.
        EXPECT_EQ(ui.LIST_CX_PER, 50);
    }
}
