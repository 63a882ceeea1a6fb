/*
 * Looks up words and explanations with SQL put together at run time. The table and column names
 * are quoted once on opening and pasted into the statement text, while ids and prefixes are bound
 * as parameters. The lookups run no statement unless m_valid is set, which takes a successful read
 * of the schema in OpenDataBase.
 */
#include "apppub/dictionary/edict_sqlite.h"

#include "platform/text/format.h"

#include <limits>

namespace {

/// In backticks, because SQLite takes an unknown name in double quotes for a text.
std::u16string Quoted(std::u16string_view name)
{
    std::u16string quoted = u"`";
    // A backtick within the name is doubled, so that it does not end the quoting: a`b becomes
    // `a``b`.
    for (const WCHAR character : name)
        quoted.append(character == u'`' ? 2 : 1, character);
    return quoted + u'`';
}

} // namespace

bool CQV_EDictSQLite::OpenDataBase(std::u16string_view path, std::u16string_view table, std::u16string_view idColumn,
                                   std::u16string_view wordColumn, std::u16string_view explainColumn)
{
    m_table = Quoted(table);
    m_idColumn = Quoted(idColumn);
    m_wordColumn = Quoted(wordColumn);
    m_explainColumn = Quoted(explainColumn);
    m_valid = InitInstance() && InitDataBase(path);
    return m_valid;
}

bool CQV_EDictSQLite::InitDataBase(std::u16string_view path)
{
    // Any file can be opened; only reading shows that it is a database.
    return !path.empty() && Connect(path) && Execute(u"SELECT * FROM SQLITE_MASTER WHERE Type='table'") == kOk;
}

bool CQV_EDictSQLite::CloseDataBase()
{
    // Cleared whatever Close() returns, so that later lookups stop at their check.
    m_valid = false;
    return Close();
}

// Compares bytes, and position 1 means the word begins with the prefix: "ak" does not find "oak",
// where it stands at 2.
int CQV_EDictSQLite::GetWordIndexId(std::u16string_view prefix, DWORD fromId, DWORD toId)
{
    // Tested before the bounds are widened: 5 and 3 find nothing, while 0 and 0 pass and then
    // cover the table.
    if (!m_valid || toId < fromId)
        return kNotFound;
    if (fromId == 0)
        toId = std::numeric_limits<int>::max();

    // LIKE would read the bytes as UTF-8, and see wildcards in the prefix.
    const std::u16string sql =
        qv::Format(u"SELECT %s FROM %s WHERE %s BETWEEN ? AND ? AND instr(CAST(lower(%s) AS BLOB), "
                   "CAST(lower(?) AS BLOB)) = 1 LIMIT 1",
                   m_idColumn, m_table, m_idColumn, m_wordColumn);
    DWORD id = 0;
    const bool found = CSmartDBQuery().QueryValue(sql, *this, id, {fromId, toId, prefix}) == CSmartDBQuery::kOk;
    return found ? static_cast<int>(id - 1) : kNotFound;
}

// Adds 1 in 64 bits, so the greatest DWORD gives 4294967296 and does not wrap to id 0. Without a
// valid database the query is returned without having run.
CSmartDBQuery CQV_EDictSQLite::Select(std::u16string_view column, DWORD number)
{
    CSmartDBQuery query;
    if (m_valid)
        query.Query(qv::Format(u"SELECT %s FROM %s WHERE %s = ?", column, m_table, m_idColumn), *this,
                    {std::int64_t{number} + 1});
    return query;
}

std::optional<std::u16string> CQV_EDictSQLite::GetWordByIndexId(DWORD number)
{
    const std::u16string word = Select(m_wordColumn, number).GetField(0);
    return word.empty() ? std::nullopt : std::optional(word);
}

std::optional<std::string> CQV_EDictSQLite::GetExplainByIndexId(DWORD number)
{
    constexpr std::size_t kShortest = 2;
    constexpr std::size_t kLongest = 1024;
    // Copied within this expression, because the temporary query is destroyed at its end. The cut
    // counts bytes and may split a two-byte character.
    const std::string bytes(Select(m_explainColumn, number).GetFieldBytes(0).substr(0, kLongest));
    return bytes.size() < kShortest ? std::nullopt : std::optional(bytes);
}
