// The entry points of the loaded SQLite library.
#pragma once

#include "platform/engines/sqlite/lib_sqlite.h"
#include "platform/kernel/module.h"

#include <sqlite3.h>

namespace qv {

// Loading and lookup happen while the members are initialized, in the order of their declaration.
// So module and complete must stay above the entry points, whose Bind reads both.
struct SqliteLibrary {
    static constexpr std::u16string_view kName = u"QV_LibSQLite.dll";

    SqliteLibrary() = default;
    SqliteLibrary(const SqliteLibrary&) = delete;
    SqliteLibrary& operator=(const SqliteLibrary&) = delete;
    ~SqliteLibrary() { FreeLibrary(module); }

    template <typename Function>
    Function* Bind(std::string_view name)
    {
        Function* const function = GetProcAddress<Function>(module, name);
        // One missing function turns this off for good; later finds cannot turn it on again.
        complete = complete && function;
        return function;
    }

    const HMODULE module = LoadLibrary(kName);
    bool complete = true;

// Type and looked-up name both come from the one declared function, so they cannot drift apart. A
// new entry counts towards complete by itself.
#define QV_ENTRY(name) decltype(::name)* const name = Bind<decltype(::name)>(#name)
    QV_ENTRY(qv_sqlite3_open);
    QV_ENTRY(sqlite3_close);
    QV_ENTRY(sqlite3_errmsg);
    QV_ENTRY(sqlite3_prepare_v2);
    QV_ENTRY(sqlite3_bind_parameter_count);
    QV_ENTRY(sqlite3_bind_int64);
    QV_ENTRY(sqlite3_bind_text);
    QV_ENTRY(sqlite3_step);
    QV_ENTRY(sqlite3_finalize);
    QV_ENTRY(sqlite3_column_count);
    QV_ENTRY(sqlite3_column_name);
    QV_ENTRY(sqlite3_column_type);
    QV_ENTRY(sqlite3_column_blob);
    QV_ENTRY(sqlite3_column_bytes);
#undef QV_ENTRY
};

} // namespace qv
