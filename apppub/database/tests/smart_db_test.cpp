/*
 * Tests the database classes on real files of the test device, from a missing library to storage
 * that fails midway. The tests on the small table t begin with Open and compare results, row
 * counts and the device's log. Those on failing storage fill the larger table g, let a chosen
 * operation fail, and read back through a new connection what the file then holds.
 */
#include "apppub/database/smart_db_query.h"
#include "apppub/testing/app_test.h"
#include "platform/kernel/module.h"
#include "platform/storage/storage_faults.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The Chinese character makes each test open a path outside ASCII.
constexpr std::u16string_view kPath = u"\\NandFlash\\诗.db";

class Database : public qv::AppTest {
protected:
    void Open()
    {
        ASSERT_TRUE(db.InitInstance() && db.Connect(kPath)) << device.Log();
        // Two statements and a trailing comment in one call; the comment is no statement and must
        // not spoil the result. The columns have no type, so each value keeps the one it was
        // written with.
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
    // First the library is absent, then it loads but lacks one function. Neither round keeps a
    // library, so each InitInstance tries anew.
    for (const auto& [missing, line] :
         {std::pair{"QV_LibSQLite.dll", "Load SQLite dll"}, {"sqlite3_step", "Load fuction failed"}}) {
        qv::platform::SetMissingFromImage(missing, true);
        EXPECT_FALSE(db.InitInstance());
        EXPECT_THAT(device.Log(), HasSubstr(line));
        qv::platform::SetMissingFromImage(missing, false);
    }

    ASSERT_TRUE(db.InitInstance());
    // SQLite makes a missing file but not a missing folder.
    EXPECT_FALSE(db.Connect(u"\\NandFlash\\No such folder\\a.db"));
    EXPECT_EQ(db.Execute(u"SELECT 1"), CSmartDB::kError);
    EXPECT_EQ(query.Query(u"SELECT 1", db), CSmartDBQuery::kNotConnected);
}

TEST_F(Database, HandsOverEachRowAndTakesBoundTextForNothingButText)
{
    Open();
    EXPECT_TRUE(device.Exists("NandFlash/诗.db"));
    // Pasted into the statement, this text would close the string and drop the table. Bound, it is
    // stored letter for letter, as the third row below shows.
    EXPECT_EQ(db.Execute(u"INSERT INTO t VALUES (?, ?)", {}, {3, u"'); DROP TABLE t; --"}), CSmartDB::kOk);

    std::vector<std::string> rows;
    const auto note = [&](const qv::SqlRow& row) {
        rows.push_back(qv::Format("%s=%s %s", row[0].name, row[0].value, row[1].value));
        return true;
    };
    EXPECT_EQ(db.Execute(u"SELECT * FROM t", note), CSmartDB::kOk);
    // The null name comes as nothing, so the second line ends with the blank of the format.
    EXPECT_THAT(rows, ElementsAre("id=1 one", "id=2 ", "id=3 '); DROP TABLE t; --"));
    EXPECT_EQ(db.Execute(u"SELECT * FROM t", [](const qv::SqlRow&) { return false; }), CSmartDB::kError);
}

TEST_F(Database, RefusesBadStatementsWhole)
{
    Open();
    // Cut at the limit, the last one would delete every row.
    const std::u16string refused[] = {u"SELEKT", u"SELECT * FROM nothing", u"DELETE FROM t WHERE ? IS NULL",
                                      u"DELETE FROM t" + std::u16string(250, u' ') + u"WHERE id = 9"};
    // The third lacks its value, and a NULL in that place would match every row. The last is 13 +
    // 250 + 12 = 275 bytes long, over the limit of 259.
    for (const std::u16string& sql : refused)
        EXPECT_EQ(db.Execute(sql), CSmartDB::kError);
    // Sound SQL, but it yields no columns, so Query refuses it before it runs. The count of 2
    // below covers this one as well.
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
    // On the first row MovePrev stays where it is, so the loop still begins there.
    for (query.MovePrev(); !query.IsEOF(); query.MoveNext()) {
        // Runs one column past the last; that field is empty and adds only a bar. Hence each row
        // of the text below ends in two bars, while the null name leaves a gap inside the second
        // row.
        for (int column = 0; column <= query.GetFieldCount(); ++column)
            table += query.GetField(column) + u'|';
    }
    EXPECT_EQ(table, u"1|one|1.500000|A||2||1.500000|A||");
    EXPECT_TRUE(query.Clear());
    EXPECT_EQ(query.GetRecordCount(), CSmartDBQuery::kNoRows);
}

TEST_F(Database, AValueQueryHoldsNothingOnceItHasReturned)
{
    Open();
    CSmartDB other;
    ASSERT_TRUE(other.InitInstance() && other.Connect(kPath));
    const std::pair<std::u16string_view, CSmartDBQuery::Result> cases[] = {
        {u"SELECT count(*) FROM t", CSmartDBQuery::kOk},
        {u"SELECT count(*) FROM t WHERE id < 0", CSmartDBQuery::kNoResult},
        {u"SELECT name FROM t", CSmartDBQuery::kNoResult},
        {u"SELECT * FROM nothing", CSmartDBQuery::kNoResult},
    };
    // The round gives each inserted row an id of its own, from 10 to 13.
    for (int round = 0; const auto& [sql, result] : cases) {
        SCOPED_TRACE(qv::ToUtf8(sql));
        DWORD value = 0;
        EXPECT_EQ(query.QueryValue(sql, db, value), result);
        // The next query is taken, another connection may write, and the connection closes.
        EXPECT_EQ(query.Query(u"SELECT id FROM t", db), CSmartDBQuery::kOk);
        EXPECT_TRUE(query.Clear());
        EXPECT_EQ(query.QueryValue(sql, db, value), result);
        EXPECT_EQ(other.Execute(u"INSERT INTO t VALUES (?, 'more')", {}, {10 + round++}), CSmartDB::kOk);
        // SQLite refuses to close a connection that has an open statement, so true shows that none
        // was left behind.
        EXPECT_TRUE(db.Close());
        ASSERT_TRUE(db.Connect(kPath));
    }
}

TEST_F(Database, DamageFurtherOnGivesNoResultAndALogLine)
{
    Open();
    // 2000 rows spread the table over many pages, so that its end can be damaged without touching
    // its beginning.
    ASSERT_EQ(db.Execute(u"WITH n(i) AS (VALUES (1) UNION SELECT i + 1 FROM n WHERE i < 2000) "
                         "INSERT INTO t SELECT i, 'a name of some length' FROM n"),
              CSmartDB::kOk);
    db.Close();
    std::string file = device.Read("NandFlash/诗.db");
    // Only the last 8192 bytes are overwritten, with the length unchanged. The start of the file,
    // with its header and schema, stays readable, so connecting still works and the error comes
    // from the query.
    file.replace(file.size() - 8192, 8192, 8192, '\xEE');
    device.Put("NandFlash/诗.db", file);

    ASSERT_TRUE(db.Connect(kPath));
    EXPECT_EQ(query.Query(u"SELECT * FROM t", db), CSmartDBQuery::kNoResult);
    // Rows gathered before the error are dropped as well, not kept as half a result.
    EXPECT_TRUE(query.IsEOF());
    EXPECT_THAT(device.Log(), HasSubstr("malformed"));
}

TEST_F(Database, TwoConnectionsToOneFileTakeTurnsAtWritingAndReadWhatWasCommitted)
{
    Open();
    CSmartDB other;
    ASSERT_TRUE(other.InitInstance() && other.Connect(kPath));
    DWORD count = 0;
    // IMMEDIATE takes the write lock at once, and the missing COMMIT keeps it through the checks
    // that follow.
    ASSERT_EQ(db.Execute(u"BEGIN IMMEDIATE; INSERT INTO t VALUES (3, 'three')"), CSmartDB::kOk);
    // While the first writes, the second reads what was committed and may not write.
    EXPECT_EQ(query.QueryValue(u"SELECT count(*) FROM t", other, count), CSmartDBQuery::kOk);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(other.Execute(u"INSERT INTO t VALUES (4, 'four')"), CSmartDB::kError);
    EXPECT_THAT(device.Log(), HasSubstr("database is locked"));
    // A reader keeps the writer from committing until it is done.
    ASSERT_EQ(other.Execute(u"BEGIN; SELECT * FROM t"), CSmartDB::kOk);
    // The other connection's open transaction still holds its read lock. A COMMIT refused for that
    // reason leaves the transaction open, so the same COMMIT can succeed once the reader is done.
    EXPECT_EQ(db.Execute(u"COMMIT"), CSmartDB::kError);
    ASSERT_EQ(other.Execute(u"COMMIT"), CSmartDB::kOk);
    ASSERT_EQ(db.Execute(u"COMMIT"), CSmartDB::kOk);
    EXPECT_EQ(other.Execute(u"INSERT INTO t VALUES (4, 'four')"), CSmartDB::kOk);
    EXPECT_EQ(query.QueryValue(u"SELECT count(*) FROM t", db, count), CSmartDBQuery::kOk);
    // Two rows from Open, then 3 and 4. The refused insert of 4 left nothing, or there would be
    // five.
    EXPECT_EQ(count, 4u);
}

/// A table of many pages, each of its rows holding the same generation, so that a change of them all is a
/// transaction that writes the journal and the database at several places.
class DatabaseOnFailingStorage : public Database {
protected:
    // Clears the fault even when an ASSERT has ended the test early, and before the base's
    // connection is closed.
    ~DatabaseOnFailingStorage() override { qv::platform::ClearStorageFault(); }

    void Fill()
    {
        ASSERT_TRUE(db.InitInstance() && db.Connect(kPath));
        // 60 bodies of 900 letters make about 54,000 bytes. Generation 0 has the body that Change
        // would give it: 900 times the letter a.
        ASSERT_EQ(db.Execute(u"CREATE TABLE g(row, generation, body); WITH n(i) AS (VALUES (1) UNION SELECT i + 1 FROM "
                             u"n WHERE i < 60) INSERT INTO g SELECT i, 0, printf('%.*c', 900, 'a') FROM n"),
                  CSmartDB::kOk);
    }

    bool Change(int generation)
    {
        // ?1 stands in several places but is one parameter. Length and letter follow from the
        // generation: 1 gives 901 times b, so rows from two changes in a row never look alike.
        return db.Execute(u"UPDATE g SET generation = ?1, body = printf('%.*c', 900 + ?1 % 7, char(97 + ?1 % 26))", {},
                          {generation})
               == CSmartDB::kOk;
    }

    /// The generation that every row holds whole, as a new connection finds it; -1 for anything else.
    int Held()
    {
        // A new connection has no pages in memory, and it is the one that rolls back a journal
        // left by a failed change.
        db.Close();
        int held = -1;
        const auto read = [&](const qv::SqlRow& row) {
            held = std::stoi(std::string(row[0].value));
            return true;
        };
        // Demands all 60 rows, a single generation, and the one body that belongs to it. A mixture
        // of old and new rows gives -1, as does a failure to connect or read.
        if (!db.Connect(kPath)
            || db.Execute(u"SELECT CASE WHEN count(*) = 60 AND min(generation) = max(generation) AND count(DISTINCT "
                          u"body) = 1 AND max(body) = printf('%.*c', 900 + max(generation) % 7, char(97 + max("
                          u"generation) % 26)) THEN max(generation) ELSE -1 END FROM g",
                          read)
                   != CSmartDB::kOk)
            return -1;
        bool whole = false;
        // A sound database answers with the single row ok. Any other first row stops the
        // statement, and if no row comes at all, whole stays false.
        db.Execute(u"PRAGMA quick_check", [&](const qv::SqlRow& row) { return whole = row[0].value == "ok"; });
        return whole ? held : -1;
    }
};

TEST_F(DatabaseOnFailingStorage, EachOperationOfAChangeFailingInTurnLeavesTheTableOldOrNewWhole)
{
    using qv::platform::StorageFailure;
    using qv::platform::StorageOperation;
    Fill();
    ASSERT_EQ(Held(), 0);
    // A trial run: operations count from 1, so none is the 0th and nothing fails. Its counts set
    // the limits of the loop below.
    qv::platform::SetStorageFault({.nth = 0});
    ASSERT_TRUE(Change(1));
    const auto counts = qv::platform::GetStorageCounts();
    qv::platform::ClearStorageFault();
    ASSERT_EQ(Held(), 1);
    // With several writes and flushes, the faults fall at different stages of the change.
    ASSERT_GT(counts.made[static_cast<std::size_t>(StorageOperation::Write)], 2u);
    ASSERT_GT(counts.made[static_cast<std::size_t>(StorageOperation::Flush)], 1u);

    int generation = 1, failed = 0;
    for (const StorageOperation kind : {StorageOperation::Open, StorageOperation::Read, StorageOperation::Write,
                                        StorageOperation::Flush, StorageOperation::Delete}) {
        for (std::uint32_t nth = 1; nth <= counts.made[static_cast<std::size_t>(kind)]; ++nth) {
            for (const auto failure : {StorageFailure::Natural, StorageFailure::ShortWrite}) {
                // Only a write can stop short, so each write fails in two ways and the other
                // operations in one.
                if (failure == StorageFailure::ShortWrite && kind != StorageOperation::Write)
                    continue;
                // Kept because the number moves on even when the change fails: if 8 fails, the
                // table must still hold 7, and the next change makes 9.
                const int old = generation;
                qv::platform::SetStorageFault({.operation = kind, .nth = nth, .failure = failure});
                const bool changed = Change(++generation);
                const bool came = qv::platform::GetStorageCounts().failed > 0;
                qv::platform::ClearStorageFault();
                const std::string fault =
                    qv::Format("operation %d %d failing (%d)", static_cast<int>(kind), nth, static_cast<int>(failure));
                // The fault must really have struck, or the round would prove nothing.
                EXPECT_TRUE(came) << fault;
                // Answer and file have to agree: a change said to be saved is there whole, and one
                // said to have failed has left no trace.
                EXPECT_EQ(Held(), changed ? generation : old) << fault << (changed ? ", said saved" : ", said failed");
                failed += changed ? 0 : 1;
                // Without the fault the next change goes through.
                ASSERT_TRUE(Change(++generation)) << "after " << fault;
                ASSERT_EQ(Held(), generation) << "after " << fault;
            }
        }
    }
    std::printf(
        "a change of the table makes open %u, read %u, write %u, flush %u, delete %u; %d of its faults failed it\n",
        counts.made[0], counts.made[1], counts.made[2], counts.made[3], counts.made[5], failed);
    // Had each change succeeded in spite of its fault, the old state would never have been
    // checked.
    EXPECT_GT(failed, 0);
}

TEST_F(DatabaseOnFailingStorage, AReadThatFailsFailsTheStatementAndTheNextOneReads)
{
    Fill();
    // A new connection has to fetch the pages from storage, where the fault waits, and not from
    // its memory.
    db.Close();
    ASSERT_TRUE(db.Connect(kPath));
    // From the first read on they all fail, so trying again does not help.
    qv::platform::SetStorageFault({.operation = qv::platform::StorageOperation::Read, .nth = 1, .everyAfter = true});
    DWORD count = 0;
    EXPECT_EQ(db.Execute(u"SELECT count(*) FROM g"), CSmartDB::kError);
    EXPECT_THAT(device.Log(), HasSubstr("disk I/O error"));
    qv::platform::ClearStorageFault();
    // The same connection, not opened anew: the failed read must not have spoiled it.
    EXPECT_EQ(query.QueryValue(u"SELECT count(*) FROM g", db, count), CSmartDBQuery::kOk);
    EXPECT_EQ(count, 60u);
}

} // namespace
