// SQLite's files on the device's storage: every database, its journal and whatever else SQLite keeps on
// a volume is opened, read, written, flushed, sized, cut and deleted through qv::File, so that it fails,
// fills up and loses unflushed writes at a power cut as any other file does. The files keep SQLite's own
// format; only the way their bytes travel changes. Names are device paths in UTF-8.
//
// Locks are the host's, on the database file itself, so that connections in different processes of the
// device take turns as those of one process do. Files that SQLite opens without a name (its temporary ones)
// are kept in memory.
#pragma once

namespace qv::platform {

/// The name under which the VFS is registered. Registering it makes it SQLite's default, once per process.
inline constexpr const char* kStorageVfs = "qv-storage";
void RegisterStorageVfs();

} // namespace qv::platform
