#pragma once

// The SQL of the link store file, shared with the store benchmark so that its raw reference runs with
// exactly the same settings. Dates are milliseconds since the epoch (UTC); NULL sorts last when descending.
namespace LinkStoreSql {

// Write-ahead log; every commit reaches the disk before saveLink returns.
inline constexpr char connectionSetup[] = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";

// AUTOINCREMENT: the id of a deleted record is never given to a new one, so an id names one record for good.
inline constexpr char schema[] = "CREATE TABLE IF NOT EXISTS SubmittedLink"
                                 " (id INTEGER PRIMARY KEY AUTOINCREMENT, originalUrl TEXT, date INTEGER);"
                                 "CREATE INDEX IF NOT EXISTS SubmittedLink_date ON SubmittedLink (date);";

// A row when the table is the first one, "id INTEGER PRIMARY KEY", whose ids came back after a delete.
inline constexpr char hasReusableIds[] =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'SubmittedLink'"
    " AND instr(upper(sql), 'AUTOINCREMENT') = 0";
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
