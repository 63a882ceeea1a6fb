/*
 * Copies a whole result out of SQLite, so that it can be read after its statement has ended. Query
 * fills the table, and a held result blocks the next Query until Clear; QueryValue takes the same
 * path but clears at once.
 */
#include "apppub/database/smart_db_query.h"

#include "core/state/core_param.h"
#include "platform/binary.h"
#include "platform/text/code_page.h"
#include "platform/text/format.h"

#include <cstdlib>
#include <utility>

CSmartDBQuery::Result CSmartDBQuery::Query(std::u16string_view sql, CSmartDB& db, const qv::SqlParameters& parameters)
{
    if (!db.IsLibLoaded())
        return kNoLibrary;
    if (m_held)
        return kResultHeld;
    if (!db.IsConnected())
        return kNotConnected;

    const auto keep = [this](const qv::SqlRow& row) {
        auto& fields = m_rows.emplace_back();
        // The column's views end with the callback, so the bytes are copied.
        for (const qv::SqlColumn& column : row)
            fields.push_back({column.type, std::string(column.value)});
        return true;
    };
    // Asked before running: a DELETE yields no columns and is turned away without having deleted
    // anything.
    m_names = db.GetColumnNames(sql);
    m_held = !m_names.empty() && db.Execute(sql, keep, parameters) == CSmartDB::kOk;
    if (!m_held)
        Clear();
    return m_held ? kOk : kNoResult;
}

CSmartDBQuery::Result CSmartDBQuery::QueryValue(std::u16string_view sql, CSmartDB& db, DWORD& value,
                                                const qv::SqlParameters& parameters)
{
    const Result result = Query(sql, db, parameters);
    if (result == kOk) {
        const Field& first = FieldAt(0);
        // A missing row, a null or a text gives 0. When the query itself fails, the caller's value
        // is left as it was.
        value = first.type == qv::SqlType::Integer ? static_cast<DWORD>(std::atoll(first.bytes.c_str())) : 0;
    }
    // The value is all that is kept: the query is free for the next statement whatever this one found.
    if (result != kResultHeld)
        Clear();
    if (result != kOk)
        return result;
    return value != 0 ? kOk : kNoResult;
}

bool CSmartDBQuery::Clear()
{
    // Replacing the whole object also resets the names, the rows and the current row.
    return std::exchange(*this, {}).m_held;
}

const CSmartDBQuery::Field& CSmartDBQuery::FieldAt(int column) const
{
    // Static, because callers get a reference.
    static const Field kNone;
    return !IsEOF() && column >= 0 && column < std::ssize(m_rows[m_current]) ? m_rows[m_current][column] : kNone;
}

std::string_view CSmartDBQuery::GetFieldBytes(int column) const
{
    return FieldAt(column).bytes;
}

std::u16string CSmartDBQuery::GetField(int column) const
{
    const Field& field = FieldAt(column);
    switch (field.type) {
    case qv::SqlType::Float:
        // Six decimals, so 1.5 reads 1.500000.
        return qv::Format(u"%f", std::atof(field.bytes.c_str()));
    case qv::SqlType::Blob:
        // Taken as 16-bit units, without an odd last byte: 41 00 42 gives A.
        return qv::ByteReader(qv::AsBytes(field.bytes)).PaddedWide(field.bytes.size() / sizeof(WCHAR));
    default:
        return MultiByteToWideChar(Core_GetDefCodePage(), field.bytes);
    }
}
