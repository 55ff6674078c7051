#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>

// One submitted link as the link store keeps it. Records are told apart by their identity (the row id, or
// a negative provisional id while the record waits in memory to be written), never by their content.
struct SubmittedLink
{
    qint64 id = 0;
    std::optional<QString> originalUrl;
    std::optional<QDateTime> date; // UTC, millisecond precision

    friend bool operator==(const SubmittedLink &a, const SubmittedLink &b) { return a.id == b.id; }
    friend bool operator!=(const SubmittedLink &a, const SubmittedLink &b) { return a.id != b.id; }
};

inline size_t qHash(const SubmittedLink &link, size_t seed = 0) noexcept
{
    return qHash(link.id, seed);
}
