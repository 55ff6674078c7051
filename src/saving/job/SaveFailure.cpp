/*
 * Turns the reason of a failed save into the sentence a user reads, filling in the time limits and
 * the lowest speed from the app's settings, and sorts the errno of a failed write into one of two
 * reasons.
 */
#include "saving/job/SaveFailure.h"

#include "config/AppConfig.h"
#include "saving/job/SaveProgress.h"

#include <QCoreApplication>
#include <QLocale>

#include <cerrno>

namespace {

// "1 KiB", "1.5 KiB", "500 bytes"
QString rateText(qint64 bytesPerSecond)
{
    // Exact multiples of 1024 get no decimals, so 2048 reads as a whole number of KiB; any other
    // value, such as 1536, keeps one decimal.
    return QLocale().formattedDataSize(bytesPerSecond, bytesPerSecond % 1024 == 0 ? 0 : 1,
                                       QLocale::DataSizeIecFormat);
}

} // namespace

QString SaveFailure::reasonText() const
{
    switch (reason) {
    case SaveReason::NotAVideoLink:
        return QCoreApplication::translate("SaveFailure", "This is not a link to a video.");
    case SaveReason::ServiceGaveNoVideo:
        return QCoreApplication::translate("SaveFailure",
                                           "The download service did not give a video for this link.");
    case SaveReason::ServiceTooSlow:
        return QCoreApplication::translate("SaveFailure", "The download service did not answer within %1.")
            .arg(SaveProgress::duration(AppConfig::serviceTimeLimit().count()));
    case SaveReason::NotAVideo:
        return QCoreApplication::translate(
            "SaveFailure", "The video host refused the download or sent something that is not a video.");
    case SaveReason::NoConnection:
        return QCoreApplication::translate("SaveFailure",
                                           "There is no connection, or the host stopped answering.");
    case SaveReason::HostTooSlow:
        return QCoreApplication::translate("SaveFailure",
                                           "The video host sent less than %1 per second for %2.")
            .arg(rateText(AppConfig::lowestSpeed()),
                 SaveProgress::duration(AppConfig::lowestSpeedTime().count()));
    case SaveReason::NoSpace:
        return QCoreApplication::translate("SaveFailure", "There is not enough space to save the video.");
    case SaveReason::NotWritten:
        return QCoreApplication::translate("SaveFailure", "The video file could not be written.");
    }
    // Reached only when `reason` holds a value outside the enum; the user then gets empty text.
    return {};
}

SaveReason writeFailureReason(int error)
{
    // ENOSPC is a full device and EDQUOT an exhausted quota; every other errno, such as EIO or
    // EACCES, becomes NotWritten.
    return error == ENOSPC || error == EDQUOT ? SaveReason::NoSpace : SaveReason::NotWritten;
}
