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

// Moves a table of the first schema to AUTOINCREMENT ids in one transaction, every row with its id and date.
// Returns empty text when there was nothing to move or the move is done, else the reason it failed.
[[nodiscard]] QString moveToLastingIds(sqlite3 *database);

// Renames the store file to `aside` (or "aside-2", "aside-3", ... when that is taken), its -wal and -shm
// files with it, so that SQLite still finds them together; nothing is deleted. Returns why it failed, or
// empty text (also when there was no file).
[[nodiscard]] QString moveAside(const QString &databasePath, const QString &aside);

// Writes the schema's version into a store of an earlier build; one of that version is left alone.
[[nodiscard]] bool markVersion(sqlite3 *database);

} // namespace LinkStoreFile
