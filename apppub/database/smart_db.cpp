/*
 * Runs SQL on one connection through the function pointers of a library loaded at run time.
 * Execute encodes the text and makes one Statement after another from it, each taking its own part
 * off the front, until nothing is left or one fails. A Statement prepares, binds, steps and
 * finalizes within its own lifetime, so none stays open between calls. The library has to be
 * loaded before Connect, and a connection open before any statement.
 */
#include "apppub/database/smart_db.h"

#include "apppub/database/sqlite_library.h"
#include "core/state/core_param.h"
#include "core/util/log.h"
#include "platform/text/code_page.h"

#include <utility>

// Owns one prepared handle, and borrows the library and connection of the CSmartDB, which must
// outlive it. A copy would finalize the same handle twice.
class CSmartDB::Statement {
public:
    /// Prepares the first statement of `sql`, and takes it off there.
    Statement(const CSmartDB& db, std::string_view& sql) : m_sqlite(*db.m_library), m_connection(db.m_connection)
    {
        // Preset to the end, so that the whole text counts as used if SQLite leaves the pointer
        // alone. For "A; B" it is set behind the semicolon, and " B" remains for the next round.
        const char* rest = sql.data() + sql.size();
        m_prepared = Check(
            m_sqlite.sqlite3_prepare_v2(m_connection, sql.data(), static_cast<int>(sql.size()), &m_handle, &rest));
        sql.remove_prefix(rest - sql.data());
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // SQLite takes a null handle here and does nothing, so a failed prepare needs no check.
    ~Statement() { m_sqlite.sqlite3_finalize(m_handle); }

    /// With nothing but their names.
    qv::SqlRow Columns() const
    {
        qv::SqlRow row;
        for (int i = 0; i < m_sqlite.sqlite3_column_count(m_handle); ++i) {
            // SQLite gives null when memory runs out.
            const char* name = m_sqlite.sqlite3_column_name(m_handle, i);
            row.push_back({.name = name ? name : ""});
        }
        return row;
    }

    // Without a handle, m_prepared tells a mere comment, which succeeds, from a faulty statement,
    // which fails. A callback that returns false ends the run as a failure without a log line.
    bool Run(const RowCallback& onRow, const qv::SqlParameters& parameters)
    {
        // Blanks and comments are prepared, but are no statement.
        if (!m_handle)
            return m_prepared;
        if (!Bind(parameters))
            return false;
        int result = SQLITE_OK;
        while ((result = m_sqlite.sqlite3_step(m_handle)) == SQLITE_ROW) {
            if (onRow && !onRow(Row()))
                return false;
        }
        // SQLITE_DONE is the good end but differs from SQLITE_OK, so it is tested before Check,
        // which would log it as an error.
        return result == SQLITE_DONE || Check(result);
    }

private:
    bool Check(int result) const
    {
        if (result != SQLITE_OK)
            qv::Log("CSmartDB::Execute: %s!\r\n", m_sqlite.sqlite3_errmsg(m_connection));
        return result == SQLITE_OK;
    }

    int BindOne(int place, std::int64_t number) { return m_sqlite.sqlite3_bind_int64(m_handle, place, number); }

    int BindOne(int place, std::u16string_view text)
    {
        const std::string bytes = WideCharToMultiByte(Core_GetDefCodePage(), text);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as they are gone before the statement is
        // stepped.
        return m_sqlite.sqlite3_bind_text(m_handle, place, bytes.data(), static_cast<int>(bytes.size()),
                                          SQLITE_TRANSIENT);
    }

    bool Bind(const qv::SqlParameters& parameters)
    {
        const int count = m_sqlite.sqlite3_bind_parameter_count(m_handle);
        // SQLite would read an unbound place as NULL, so too few values are refused. Surplus ones
        // are ignored, and each statement of a text starts again from the first value.
        if (count > std::ssize(parameters)) {
            qv::Log("CSmartDB::Execute: the statement takes %d parameters!\r\n", count);
            return false;
        }
        for (int i = 0; i < count; ++i) {
            // SQLite counts the places from 1.
            if (!Check(std::visit([&](auto value) { return BindOne(i + 1, value); }, parameters[i])))
                return false;
        }
        return true;
    }

    qv::SqlRow Row() const
    {
        qv::SqlRow row = Columns();
        for (int i = 0; i < std::ssize(row); ++i) {
            // In this order: reading a number turns it into text, and only then has it a length.
            row[i].type = static_cast<qv::SqlType>(m_sqlite.sqlite3_column_type(m_handle, i));
            // Null for an SQL NULL and for an empty blob; the value then stays empty.
            if (const void* bytes = m_sqlite.sqlite3_column_blob(m_handle, i))
                row[i].value =
                    std::string_view(static_cast<const char*>(bytes), m_sqlite.sqlite3_column_bytes(m_handle, i));
        }
        return row;
    }

    const qv::SqliteLibrary& m_sqlite;
    sqlite3* m_connection;
    sqlite3_stmt* m_handle = nullptr;
    bool m_prepared = false;
};

// Defined here because the header only declares SqliteLibrary, which the unique_ptr needs
// complete.
CSmartDB::CSmartDB() = default;

CSmartDB::~CSmartDB()
{
    // Closing needs the library, which is unloaded only after this body.
    Close();
}

bool CSmartDB::InitInstance()
{
    return IsLibLoaded() || InitLibrary();
}

bool CSmartDB::InitLibrary()
{
    // Kept only when complete, so a loaded library means that each of its pointers can be called.
    auto library = std::make_unique<qv::SqliteLibrary>();
    if (!library->module)
        qv::Log("CSmartDB::InitLibrary: Load SQLite dll(%s) failed!\r\n", qv::SqliteLibrary::kName);
    else if (!library->complete)
        qv::Log("CSmartDB::InitLibrary: Load fuction failed!\r\n");
    else
        m_library = std::move(library);
    return IsLibLoaded();
}

bool CSmartDB::Connect(std::u16string_view path)
{
    if (!IsLibLoaded()) {
        qv::Log("CSmartDB::Connect: the lib does not be laod!\r\n");
        return false;
    }
    Close();
    if (m_library->qv_sqlite3_open(path, &m_connection) != SQLITE_OK) {
        // SQLite mostly hands out a handle even when opening fails. Close releases it and resets
        // m_connection, which makes the result false.
        Close();
        qv::Log("CSmartDB::Connect open database error! %s\r\n", path);
    }
    return IsConnected();
}

bool CSmartDB::Close()
{
    return !IsConnected() || m_library->sqlite3_close(std::exchange(m_connection, nullptr)) == SQLITE_OK;
}

std::string CSmartDB::Encode(std::u16string_view sql) const
{
    std::string bytes = WideCharToMultiByte(Core_GetDefCodePage(), sql);
    // A text of 259 bytes passes and one of 260 does not. A zero byte is refused because SQLite
    // would stop there and run the shorter statement.
    if (!IsConnected())
        qv::Log("CSmartDB::Execute: no database is open!\r\n");
    else if (bytes.empty() || bytes.size() > kLongestStatement || bytes.find('\0') != bytes.npos)
        qv::Log("CSmartDB::Execute: a statement of %d bytes is refused!\r\n", bytes.size());
    else
        return bytes;
    return {};
}

UINT CSmartDB::Execute(std::u16string_view sql, const RowCallback& onRow, const qv::SqlParameters& parameters)
{
    const std::string bytes = Encode(sql);
    for (std::string_view rest = bytes; !rest.empty();) {
        // No transaction is put around the text: when the second statement fails, what the first
        // one did remains.
        if (!Statement(*this, rest).Run(onRow, parameters))
            return kError;
    }
    return bytes.empty() ? kError : kOk;
}

std::vector<std::string> CSmartDB::GetColumnNames(std::u16string_view sql)
{
    const std::string bytes = Encode(sql);
    std::vector<std::string> names;
    if (std::string_view rest = bytes; !rest.empty()) {
        // Looks at the first statement alone. The names are copied, since SQLite's own end with
        // the statement.
        const Statement statement(*this, rest);
        for (const qv::SqlColumn& column : statement.Columns())
            names.emplace_back(column.name);
    }
    return names;
}
