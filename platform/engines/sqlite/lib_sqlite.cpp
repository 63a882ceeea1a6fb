#include "platform/engines/sqlite/lib_sqlite.h"

#include "platform/storage/host_path.h"

#include <sqlite3.h>

int qv_sqlite3_open(std::u16string_view path, sqlite3** connection)
{
    *connection = nullptr;
    const auto hostPath = qv::platform::HostPath(path);
    return hostPath ? sqlite3_open(hostPath->c_str(), connection) : SQLITE_CANTOPEN;
}
