#pragma once

// The SQL of the link store file, shared with the store benchmark so that its raw reference runs with
// exactly the same settings. Dates are milliseconds since the epoch (UTC); NULL sorts last when descending.
namespace LinkStoreSql {

// Write-ahead log; every commit reaches the disk before saveLink returns.
inline constexpr char connectionSetup[] = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";

// The schema's version, kept in the file's user_version. Stores of earlier builds have 0; a store of a higher
// version was written by a later build and is never changed in its schema.
inline constexpr int version = 1;

// AUTOINCREMENT: the id of a deleted record is never given to a new one, so an id names one record for good.
inline constexpr char schema[] = "CREATE TABLE IF NOT EXISTS SubmittedLink"
                                 " (id INTEGER PRIMARY KEY AUTOINCREMENT, originalUrl TEXT, date INTEGER);"
                                 "CREATE INDEX IF NOT EXISTS SubmittedLink_date ON SubmittedLink (date);";
inline constexpr char readVersion[] = "PRAGMA user_version";
inline constexpr char writeVersion[] = "PRAGMA user_version = 1";

// The links table's columns: name, NOT NULL, default, part of the primary key.
inline constexpr char linkColumns[] =
    "SELECT name, \"notnull\", dflt_value, pk FROM pragma_table_info('SubmittedLink')"
    " WHERE EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'SubmittedLink')";

// A row when the table is the first one, "id INTEGER PRIMARY KEY", whose ids came back after a delete, and
// holds nothing the move would lose: its three columns only, no trigger, no index but the date's.
inline constexpr char hasReusableIds[] =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'SubmittedLink'"
    " AND instr(upper(sql), 'AUTOINCREMENT') = 0"
    " AND (SELECT group_concat(name) FROM pragma_table_info('SubmittedLink')) = 'id,originalUrl,date'"
    " AND NOT EXISTS (SELECT 1 FROM sqlite_master WHERE tbl_name = 'SubmittedLink'"
    " AND (type = 'trigger' OR (type = 'index' AND name <> 'SubmittedLink_date')))";
// Moves every row, ids and dates unchanged, into a table of the current schema; run inside a transaction.
inline constexpr char moveToLastingIds[] =
    "CREATE TABLE SubmittedLink_moving"
    " (id INTEGER PRIMARY KEY AUTOINCREMENT, originalUrl TEXT, date INTEGER);"
    "INSERT INTO SubmittedLink_moving (id, originalUrl, date) SELECT id, originalUrl, date FROM "
    "SubmittedLink;"
    "DROP TABLE SubmittedLink;"
    "ALTER TABLE SubmittedLink_moving RENAME TO SubmittedLink;"
    "CREATE INDEX SubmittedLink_date ON SubmittedLink (date);";

inline constexpr char begin[] = "BEGIN IMMEDIATE";
inline constexpr char commit[] = "COMMIT";
inline constexpr char rollback[] = "ROLLBACK";
inline constexpr char insert[] = "INSERT INTO SubmittedLink (originalUrl, date) VALUES (?1, ?2)";
inline constexpr char remove[] = "DELETE FROM SubmittedLink WHERE id = ?1";
// Newest first; records of the same millisecond in the order of insertion, later first.
inline constexpr char selectNewestFirst[] =
    "SELECT id, originalUrl, date FROM SubmittedLink ORDER BY date DESC, id DESC";
// A page of that list: at most ?1 records from position ?2 on.
inline constexpr char selectNewestFirstPage[] =
    "SELECT id, originalUrl, date FROM SubmittedLink ORDER BY date DESC, id DESC LIMIT ?1 OFFSET ?2";

} // namespace LinkStoreSql
