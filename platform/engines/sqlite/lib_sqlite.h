// QV_LibSQLite.dll: all of SQLite's entry points, and one that opens the device's files.
#pragma once

#include <string_view>

struct sqlite3;

/// sqlite3_open for a device path. Close the connection even when this fails.
extern "C" int qv_sqlite3_open(std::u16string_view path, sqlite3** connection);
