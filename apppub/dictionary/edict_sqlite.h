// A dictionary in a table of an SQLite database. The table's ids count from 1, the word numbers from 0.
#pragma once

#include "apppub/database/smart_db_query.h"

#include <optional>

class CQV_EDictSQLite : public CSmartDB {
public:
    static constexpr int kNotFound = -1;

    bool OpenDataBase(std::u16string_view path, std::u16string_view table, std::u16string_view idColumn,
                      std::u16string_view wordColumn, std::u16string_view explainColumn);
    bool CloseDataBase();
    bool IsValidDB() const { return m_valid; }

    /// The number of the first word that begins so, in any case. It looks only between the two ids, unless one is 0.
    int GetWordIndexId(std::u16string_view prefix, DWORD fromId = 0, DWORD toId = 0);
    // Nothing where there is no such row, or nothing in it.
    std::optional<std::u16string> GetWordByIndexId(DWORD number);
    /// The bytes as they are stored, at most 1024.
    std::optional<std::string> GetExplainByIndexId(DWORD number);

private:
    [[nodiscard]] bool InitDataBase(std::u16string_view path);
    CSmartDBQuery Select(std::u16string_view column, DWORD number);

    bool m_valid = false;
    // Quoted for use in statements.
    std::u16string m_table;
    std::u16string m_idColumn;
    std::u16string m_wordColumn;
    std::u16string m_explainColumn;
};
