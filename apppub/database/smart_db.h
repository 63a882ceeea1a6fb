// One connection to an SQLite database. The library is loaded when it is needed.
//
//     db.InitInstance() && db.Connect(path)
//     db.Execute(u"SELECT * FROM Poetry WHERE Poe_ID = ?", [&](const qv::SqlRow& row) { ...; return true; }, {id});
//
// Statements and bound texts reach the database in the default code page; its values come back as
// the bytes that it holds. One thread at a time may use a connection.
#pragma once

#include "platform/types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace qv {

/// What a statement's question marks stand for, in their order.
using SqlParameters = std::vector<std::variant<std::int64_t, std::u16string_view>>;

enum class SqlType { Integer = 1, Float, Text, Blob, Null };

/// Valid during the callback that receives it.
struct SqlColumn {
    std::string_view name;
    SqlType type = SqlType::Null;
    /// A number comes as its text, and a null as nothing.
    std::string_view value;
};
using SqlRow = std::vector<SqlColumn>;

struct SqliteLibrary;

} // namespace qv

class CSmartDB {
public:
    static constexpr UINT kOk = 0;
    static constexpr UINT kError = 1;
    /// In bytes; longer statements are refused.
    static constexpr std::size_t kLongestStatement = 259;

    /// False stops the statement, which then counts as failed.
    using RowCallback = std::function<bool(const qv::SqlRow&)>;

    CSmartDB();
    ~CSmartDB();

    [[nodiscard]] bool InitInstance();
    bool IsLibLoaded() const { return m_library != nullptr; }

    /// Closes an earlier database. A file that is missing is made, empty.
    bool Connect(std::u16string_view path);
    bool IsConnected() const { return m_connection != nullptr; }
    bool Close();

    /// Runs one statement or several, and gives kOk or kError. Errors are logged.
    UINT Execute(std::u16string_view sql, const RowCallback& onRow = {}, const qv::SqlParameters& parameters = {});
    /// The columns that a statement would yield, without running it; none when it is refused.
    std::vector<std::string> GetColumnNames(std::u16string_view sql);

private:
    class Statement;

    [[nodiscard]] bool InitLibrary();
    /// Empty, with a log line, when the statement cannot be run.
    std::string Encode(std::u16string_view sql) const;

    std::unique_ptr<qv::SqliteLibrary> m_library;
    sqlite3* m_connection = nullptr;
};
