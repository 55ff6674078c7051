#include "saving/job/SaveFailure.h"

#include <QCoreApplication>

#include <cerrno>

QString SaveFailure::reasonText() const
{
    switch (reason) {
    case SaveReason::NotAVideoLink:
        return QCoreApplication::translate("SaveFailure", "This is not a link to a video.");
    case SaveReason::ServiceGaveNoVideo:
        return QCoreApplication::translate("SaveFailure",
                                           "The download service did not give a video for this link.");
    case SaveReason::NotAVideo:
        return QCoreApplication::translate(
            "SaveFailure", "The video host refused the download or sent something that is not a video.");
    case SaveReason::NoConnection:
        return QCoreApplication::translate("SaveFailure",
                                           "There is no connection, or the host stopped answering.");
    case SaveReason::NoSpace:
        return QCoreApplication::translate("SaveFailure", "There is not enough space to save the video.");
    case SaveReason::NotWritten:
        return QCoreApplication::translate("SaveFailure", "The video file could not be written.");
    }
    return {};
}

SaveReason writeFailureReason(int error)
{
    return error == ENOSPC || error == EDQUOT ? SaveReason::NoSpace : SaveReason::NotWritten;
}
