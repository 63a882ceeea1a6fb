/*
 * Opens a database named by a UTF-16 device path, registering the storage VFS first because SQLite
 * looks it up by name.
 */
#include "platform/engines/sqlite/lib_sqlite.h"

#include "platform/engines/sqlite/storage_vfs.h"
#include "platform/text/unicode.h"

#include <sqlite3.h>

int qv_sqlite3_open(std::u16string_view path, sqlite3** connection)
{
    qv::platform::RegisterStorageVfs();
    return sqlite3_open_v2(qv::ToUtf8(path).c_str(), connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           qv::platform::kStorageVfs);
}
