#pragma once

#include <QString>

// What a file found where the link store belongs is, read without changing a byte of it: no journal mode
// switched, no mode bits set, no companion file made where none was. Only a store of a version this build
// knows is then set up and moved to the current schema; anything else is opened as it is, or not at all.
namespace LinkStoreInspection {

enum class Kind {
    New,      // nothing there yet, or an empty database: the store is made here
    Current,  // a store of a version this build knows
    Newer,    // made by a later version; its table takes the records this build writes, nothing is changed
    ReadOnly, // made by a later version that expects more of a record than this build writes: listed only
    Unusable  // not a database, damaged at its start, or a database that is not a link store
};

struct Finding
{
    Kind kind = Kind::Unusable;
    QString reason; // why it is Unusable or ReadOnly
};

[[nodiscard]] Finding inspect(const QString &databasePath, int busyTimeoutMs);

} // namespace LinkStoreInspection
