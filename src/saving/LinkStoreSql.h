#pragma once

// The SQL of the link store file, shared with the store benchmark so that its raw reference runs with
// exactly the same settings. Dates are milliseconds since the epoch (UTC); NULL sorts last when descending.
namespace LinkStoreSql {

// Write-ahead log; every commit reaches the disk before saveLink returns.
inline constexpr char connectionSetup[] = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";

inline constexpr char schema[] =
    "CREATE TABLE IF NOT EXISTS SubmittedLink (id INTEGER PRIMARY KEY, originalUrl TEXT, date INTEGER);"
    "CREATE INDEX IF NOT EXISTS SubmittedLink_date ON SubmittedLink (date);";

inline constexpr char begin[] = "BEGIN IMMEDIATE";
inline constexpr char commit[] = "COMMIT";
inline constexpr char rollback[] = "ROLLBACK";
inline constexpr char insert[] = "INSERT INTO SubmittedLink (originalUrl, date) VALUES (?1, ?2)";
inline constexpr char remove[] = "DELETE FROM SubmittedLink WHERE id = ?1";
// Newest first; records of the same millisecond in the order of insertion, later first.
inline constexpr char selectNewestFirst[] =
    "SELECT id, originalUrl, date FROM SubmittedLink ORDER BY date DESC, id DESC";

} // namespace LinkStoreSql
