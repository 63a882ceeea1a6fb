#include "apppub/database/smart_db_query.h"
#include "apppub/testing/app_test.h"
#include "platform/kernel/module.h"
#include "platform/text/format.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::u16string_view kPath = u"\\NandFlash\\诗.db";

class Database : public qv::AppTest {
protected:
    void Open()
    {
        ASSERT_TRUE(db.InitInstance() && db.Connect(kPath)) << device.Log();
        ASSERT_EQ(db.Execute(u"CREATE TABLE t(id, name); INSERT INTO t VALUES (1, 'one'), (2, NULL); -- done"),
                  CSmartDB::kOk);
    }

    CSmartDB db;
    CSmartDBQuery query;
};

TEST_F(Database, ReportsWhatIsMissing)
{
    EXPECT_FALSE(db.Connect(kPath));
    EXPECT_EQ(query.Query(u"SELECT 1", db), CSmartDBQuery::kNoLibrary);
    for (const auto& [missing, line] :
         {std::pair{"QV_LibSQLite.dll", "Load SQLite dll"}, {"sqlite3_step", "Load fuction failed"}}) {
        qv::platform::SetMissingFromImage(missing, true);
        EXPECT_FALSE(db.InitInstance());
        EXPECT_THAT(device.Log(), HasSubstr(line));
        qv::platform::SetMissingFromImage(missing, false);
    }

    ASSERT_TRUE(db.InitInstance());
    EXPECT_FALSE(db.Connect(u"\\NandFlash\\No such folder\\a.db"));
    EXPECT_EQ(db.Execute(u"SELECT 1"), CSmartDB::kError);
    EXPECT_EQ(query.Query(u"SELECT 1", db), CSmartDBQuery::kNotConnected);
}

TEST_F(Database, HandsOverEachRowAndTakesBoundTextForNothingButText)
{
    Open();
    EXPECT_TRUE(device.Exists("NandFlash/诗.db"));
    EXPECT_EQ(db.Execute(u"INSERT INTO t VALUES (?, ?)", {}, {3, u"'); DROP TABLE t; --"}), CSmartDB::kOk);

    std::vector<std::string> rows;
    const auto note = [&](const qv::SqlRow& row) {
        rows.push_back(qv::Format("%s=%s %s", row[0].name, row[0].value, row[1].value));
        return true;
    };
    EXPECT_EQ(db.Execute(u"SELECT * FROM t", note), CSmartDB::kOk);
    EXPECT_THAT(rows, ElementsAre("id=1 one", "id=2 ", "id=3 '); DROP TABLE t; --"));
    EXPECT_EQ(db.Execute(u"SELECT * FROM t", [](const qv::SqlRow&) { return false; }), CSmartDB::kError);
}

TEST_F(Database, RefusesBadStatementsWhole)
{
    Open();
    // Cut at the limit, the last one would delete every row.
    const std::u16string refused[] = {u"SELEKT", u"SELECT * FROM nothing", u"DELETE FROM t WHERE ? IS NULL",
                                      u"DELETE FROM t" + std::u16string(250, u' ') + u"WHERE id = 9"};
    for (const std::u16string& sql : refused)
        EXPECT_EQ(db.Execute(sql), CSmartDB::kError);
    EXPECT_EQ(query.Query(u"DELETE FROM t", db), CSmartDBQuery::kNoResult);

    DWORD count = 0;
    EXPECT_EQ(query.QueryValue(u"SELECT count(*) FROM t", db, count), CSmartDBQuery::kOk);
    EXPECT_EQ(count, 2u);
}

TEST_F(Database, AQueryHoldsOneResultAsTexts)
{
    Open();
    ASSERT_EQ(query.Query(u"SELECT id, name, 1.5, x'410042' FROM t", db), CSmartDBQuery::kOk);
    EXPECT_EQ(query.Query(u"SELECT 1", db), CSmartDBQuery::kResultHeld);
    EXPECT_EQ(query.GetRecordCount(), 2);

    std::u16string table;
    for (query.MovePrev(); !query.IsEOF(); query.MoveNext()) {
        for (int column = 0; column <= query.GetFieldCount(); ++column)
            table += query.GetField(column) + u'|';
    }
    EXPECT_EQ(table, u"1|one|1.500000|A||2||1.500000|A||");
    EXPECT_TRUE(query.Clear());
    EXPECT_EQ(query.GetRecordCount(), CSmartDBQuery::kNoRows);
}

TEST_F(Database, DamageFurtherOnGivesNoResultAndALogLine)
{
    Open();
    ASSERT_EQ(db.Execute(u"WITH n(i) AS (VALUES (1) UNION SELECT i + 1 FROM n WHERE i < 2000) "
                         "INSERT INTO t SELECT i, 'a name of some length' FROM n"),
              CSmartDB::kOk);
    db.Close();
    std::string file = device.Read("NandFlash/诗.db");
    file.replace(file.size() - 8192, 8192, 8192, '\xEE');
    device.Put("NandFlash/诗.db", file);

    ASSERT_TRUE(db.Connect(kPath));
    EXPECT_EQ(query.Query(u"SELECT * FROM t", db), CSmartDBQuery::kNoResult);
    EXPECT_TRUE(query.IsEOF());
    EXPECT_THAT(device.Log(), HasSubstr("malformed"));
}

} // namespace
