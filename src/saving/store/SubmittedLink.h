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
    // The moment of submission in milliseconds since the epoch. A number rather than a date object, so that
    // reading a long list makes none: only the few records on screen are ever shown with their date.
    std::optional<qint64> dateMs;

    // That moment, in UTC.
    [[nodiscard]] std::optional<QDateTime> date() const
    {
        if (!dateMs)
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(*dateMs, Qt::UTC);
    }

    friend bool operator==(const SubmittedLink &a, const SubmittedLink &b) { return a.id == b.id; }
    friend bool operator!=(const SubmittedLink &a, const SubmittedLink &b) { return a.id != b.id; }
};

// Its members hold no pointer into the record itself, so lists of records grow by moving memory.
Q_DECLARE_TYPEINFO(SubmittedLink, Q_RELOCATABLE_TYPE);

inline size_t qHash(const SubmittedLink &link, size_t seed = 0) noexcept
{
    return qHash(link.id, seed);
}
