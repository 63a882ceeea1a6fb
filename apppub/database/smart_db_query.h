// The whole result of one statement, held as a table of texts with a current row.
#pragma once

#include "apppub/database/smart_db.h"

class CSmartDBQuery {
public:
    enum Result {
        kOk,
        kNoLibrary,
        kNotConnected,
        /// Clear the earlier result first.
        kResultHeld,
        /// The statement was refused, yields no columns, or failed on its way.
        kNoResult,
    };

    static constexpr int kNoRows = -1;

    Result Query(std::u16string_view sql, CSmartDB& db, const qv::SqlParameters& parameters = {});
    /// For one integer, the first field of the result. A 0 counts as no result. It holds no result afterwards.
    Result QueryValue(std::u16string_view sql, CSmartDB& db, DWORD& value, const qv::SqlParameters& parameters = {});
    /// False when no result was held.
    bool Clear();

    int GetFieldCount() const { return static_cast<int>(m_names.size()); }
    /// kNoRows without a result.
    int GetRecordCount() const { return m_held ? static_cast<int>(m_rows.size()) : kNoRows; }

    // Of the current row; empty where there is no such field.
    std::u16string GetField(int column) const;
    std::string_view GetFieldBytes(int column) const;

    bool IsEOF() const { return m_current >= m_rows.size(); }
    void MoveFirst() { m_current = 0; }
    void MoveLast() { m_current = m_rows.empty() ? 0 : m_rows.size() - 1; }
    void MovePrev() { m_current -= m_current > 0; }
    void MoveNext() { m_current += !IsEOF(); }

private:
    struct Field {
        qv::SqlType type = qv::SqlType::Null;
        std::string bytes;
    };

    const Field& FieldAt(int column) const;

    bool m_held = false;
    std::vector<std::string> m_names;
    std::vector<std::vector<Field>> m_rows;
    std::size_t m_current = 0;
};
