#pragma once

#include <QString>

// Why a save did not end in a video file, in the few kinds a person can act on.
enum class SaveReason {
    NotAVideoLink,      // the text is no link to a video of the three platforms
    ServiceGaveNoVideo, // the download service answered without a video (or not at all usefully)
    ServiceTooSlow,     // the download service did not answer within its time limit
    NotAVideo,          // the video host refused, or sent something that is not a video
    NoConnection,       // no connection, or the host stopped answering
    HostTooSlow,        // the video host sent below the lowest speed
    NoSpace,            // the disk is full
    NotWritten          // the file could not be written
};

// One failure: its reason and the technical detail (already fit for a log line).
struct SaveFailure
{
    SaveReason reason = SaveReason::NotAVideoLink;
    QString detail;

    // The reason as the user reads it (translated).
    [[nodiscard]] QString reasonText() const;
};

// The reason of a failed write, from its errno: a full disk or quota is "no space", anything else "not
// written".
[[nodiscard]] SaveReason writeFailureReason(int error);
