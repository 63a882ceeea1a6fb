// Changes a database as a program changes one, through the database wrapper: every row of a table of many
// pages takes a new generation in one statement, so that SQLite writes its journal and the database at
// several places. "SoakDatabase.exe make" makes the database at generation 0, beside a table that no change
// touches; "SoakDatabase.exe once N" changes it to generation N and tells whether that was saved;
// "SoakDatabase.exe hold N" makes the same change inside a transaction that it keeps open, with the database
// reserved for it, until a file named "commit" stands beside the database, and then commits it;
// "SoakDatabase.exe check" opens it anew and logs the generation that it holds whole:
//
//     soak database 41
//     soak database torn   (its rows are no one generation's, the untouched table has changed, or it is damaged)
#include "host/soak/saver/database.h"

#include "apppub/database/smart_db.h"
#include "apppub/pub/library.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"
#include "platform/storage/file_system.h"
#include "platform/text/format.h"
#include "platform/text/unicode.h"

#include <string>

namespace {

using namespace qv::soak;

constexpr int kRows = 60;

bool Open(CSmartDB& db)
{
    return db.InitInstance() && qv::CreateDirectories(kDatabaseFolder)
           && db.Connect(std::u16string(kDatabaseFolder) + std::u16string(kDatabaseName));
}

/// Each row's text: long enough that the rows fill many pages, and different from one generation to the next.
constexpr std::u16string_view kBody = u"printf('%.*c', 900 + ?1 % 7, char(97 + ?1 % 26))";

bool Make()
{
    CSmartDB db;
    return Open(db)
           && db.Execute(u"CREATE TABLE kept(row, body); CREATE TABLE g(row, generation, body)") == CSmartDB::kOk
           && db.Execute(u"WITH n(i) AS (VALUES (1) UNION SELECT i + 1 FROM n WHERE i < ?2) INSERT INTO kept "
                         u"SELECT i, printf('%.*c', 500, 'k') FROM n",
                         {}, {0, kRows})
                  == CSmartDB::kOk
           && db.Execute(
                  u"WITH n(i) AS (VALUES (1) UNION SELECT i + 1 FROM n WHERE i < ?2) INSERT INTO g SELECT i, ?1, "
                      + std::u16string(kBody) + u" FROM n",
                  {}, {0, kRows})
                  == CSmartDB::kOk;
}

bool Change(long generation)
{
    CSmartDB db;
    return Open(db)
           && db.Execute(u"UPDATE g SET generation = ?1, body = " + std::u16string(kBody), {}, {generation})
                  == CSmartDB::kOk;
}

/// Holds the change open, as a program that is slow about its save, until the test says to commit it.
bool ChangeHeld(long generation)
{
    constexpr DWORD kLookMs = 10;
    constexpr DWORD kLongestMs = 60'000;
    CSmartDB db;
    if (!Open(db) || db.Execute(u"BEGIN IMMEDIATE") != CSmartDB::kOk
        || db.Execute(u"UPDATE g SET generation = ?1, body = " + std::u16string(kBody), {}, {generation})
               != CSmartDB::kOk)
        return false;
    OutputDebugString(qv::Format("soak database holding %ld\r\n", generation));
    const std::u16string commit = std::u16string(kDatabaseFolder) + u"commit";
    for (DWORD waited = 0; !qv::GetFileInfo(commit) && waited < kLongestMs; waited += kLookMs)
        Sleep(kLookMs);
    return db.Execute(u"COMMIT") == CSmartDB::kOk;
}

/// The first column of the one row that a statement gives.
std::string Value(CSmartDB& db, std::u16string_view sql, const qv::SqlParameters& parameters = {})
{
    std::string value = "none";
    const auto read = [&](const qv::SqlRow& row) {
        value = row[0].value;
        return true;
    };
    return db.Execute(sql, read, parameters) == CSmartDB::kOk ? value : "failed";
}

std::string Held()
{
    CSmartDB db;
    if (!Open(db))
        return "torn";
    const std::string generation = Value(db, u"SELECT max(generation) FROM g");
    if (generation == "failed" || generation == "none")
        return "torn";
    const qv::SqlParameters whole = {std::stol(generation), kRows};
    const bool rowsWhole =
        Value(db,
              u"SELECT count(*) = ?2 AND min(generation) = ?1 AND min(body) = max(body) AND max(body) = "
                  + std::u16string(kBody) + u" FROM g",
              whole)
        == "1";
    const bool keptWhole =
        Value(db, u"SELECT count(*) = ?2 AND min(body) = max(body) AND max(body) = printf('%.*c', 500, 'k') FROM kept",
              {0, kRows})
        == "1";
    return rowsWhole && keptWhole && Value(db, u"PRAGMA quick_check") == "ok" ? generation : "torn";
}

} // namespace

int main()
{
    const qv::AppPubLibrary library;
    if (!library)
        return EXIT_FAILURE;
    const std::string command = qv::ToUtf8(GetCommandLine());
    if (command == "make") {
        OutputDebugString(qv::Format("soak database %s\r\n", Make() ? "made" : "not made"));
    } else if (command.starts_with("once ")) {
        const long generation = std::stol(command.substr(command.find(' ') + 1));
        OutputDebugString(qv::Format("soak database %s %ld\r\nsoak database tried\r\n",
                                     Change(generation) ? "saved" : "cannot save", generation));
    } else if (command.starts_with("hold ")) {
        const long generation = std::stol(command.substr(command.find(' ') + 1));
        OutputDebugString(qv::Format("soak database %s %ld\r\nsoak database tried\r\n",
                                     ChangeHeld(generation) ? "saved" : "cannot save", generation));
    } else if (command == "check") {
        OutputDebugString(qv::Format("soak database %s\r\nsoak database checked\r\n", Held()));
    } else {
        return EXIT_FAILURE;
    }
}
