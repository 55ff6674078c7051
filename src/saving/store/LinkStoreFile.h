#pragma once

#include <QString>

struct sqlite3;

// The link store's file on disk: a folder and files only the user can read, the way to read a store on
// read-only media, and the move of a table of the first schema to ids that never come back.
namespace LinkStoreFile {

// Creates the folder and its missing parents with mode 0700, whatever the umask. A folder that exists is
// left as it is. False when the folder is not there afterwards.
bool createPrivateFolder(const QString &folder);

// Gives the store file and, where they exist, its -wal and -shm companions mode 0600. A file the process
// cannot change (read-only media, another owner) is left as it is.
void makeFilesPrivate(const QString &databasePath);

// True when the process cannot write into the folder (read-only media, no permission), even as root.
[[nodiscard]] bool isFolderReadOnly(const QString &folder);

// The name that opens the store file read-only without its -shm companion, which read-only media cannot
// hold ("immutable": nothing else may write the file meanwhile, as nothing can on such media).
[[nodiscard]] QByteArray immutableUri(const QString &databasePath);

// Sets up a store of this build's versions on its open connection: private files, the write-ahead log, the
// move of a first-schema table to lasting ids, the current schema and its version. A file only its owner may
// change is used as it is. False when the store cannot be used (sqlite3_errmsg says why).
[[nodiscard]] bool setUp(sqlite3 *database, const QString &databasePath);

// Renames the store file to `aside` (or "aside-2", "aside-3", ... when that is taken), its -wal and -shm
// files with it, so that SQLite still finds them together; nothing is deleted. Returns why it failed, or
// empty text (also when there was no file).
[[nodiscard]] QString moveAside(const QString &databasePath, const QString &aside);

} // namespace LinkStoreFile
