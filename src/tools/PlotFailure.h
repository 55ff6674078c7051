#pragma once

#include <QByteArray>
#include <QString>

class QNetworkReply;

// Why the plot writer has no plot to show, in the few kinds a person can tell apart.
enum class PlotReason {
    NoKey,           // the app has no key for the chat service, so nothing was asked
    KeyRefused,      // the service refused the key (HTTP 401 or 403)
    NoConnection,    // no connection, a time-out, or the answer broke off
    ServiceError,    // the service explained the failure in an error message of its own
    UnexpectedAnswer // an answer in another shape than a chat completion
};

struct PlotFailure
{
    PlotReason reason = PlotReason::UnexpectedAnswer;
    QString serviceMessage; // with ServiceError: the service's message as shown (see shownServiceMessage)

    // The reason as the user reads it (translated).
    [[nodiscard]] QString reasonText() const;
};

// The failure of a reply that brought no whole answer (Network::isTransportFailure).
[[nodiscard]] PlotFailure transportFailure(const QNetworkReply &reply);
// The failure of a whole answer that held no plot, from its HTTP status and body.
[[nodiscard]] PlotFailure answerFailure(int status, const QByteArray &body);

// A message from the service fit to show: on one line, without control characters, and cut with an ellipsis
// beyond `limit` characters (at a space where one is near), so a long or hostile message cannot take the
// screen.
inline constexpr qsizetype shownMessageLimit = 160;
[[nodiscard]] QString shownServiceMessage(const QString &message, qsizetype limit = shownMessageLimit);
