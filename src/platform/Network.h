#pragma once

#include "platform/WebAddress.h"

#include <QNetworkRequest>

#include <QString>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

// The app's one way onto the network: one access manager, one rule for what a transport failure is, one
// http(s) address check, the requests that carry a key, and the size and time caps on the answers the app
// reads.
namespace Network {

// The access manager of the app (of the calling thread's event loop: the main thread in practice).
[[nodiscard]] QNetworkAccessManager *manager();

// True when no whole HTTP answer came back: no connection, a time-out, a refused redirect, a dropped or
// truncated answer, or an answer over the size or time cap. An answer with an error status is not one: its
// body is read like any other.
[[nodiscard]] bool isTransportFailure(const QNetworkReply &reply);
// What went wrong, for a log line: the reason of a transport failure, with the address shown without its
// user information and outside text quoted.
[[nodiscard]] QString failureDescription(const QNetworkReply &reply);

// A request that carries a key: a redirect is followed only within the request's own origin (scheme, host,
// port); one to another origin is refused and fails the request, so the key never leaves its origin.
[[nodiscard]] QNetworkRequest keyedRequest(const QUrl &address, std::chrono::milliseconds timeout);

// The answers read in whole (service answers, the chat reply, the configuration) stop at this size.
inline constexpr qint64 answerSizeCap = 4 * 1024 * 1024;
// Aborts the reply as soon as its announced or received size passes `cap`, so the excess is never kept.
void capAnswerSize(QNetworkReply *reply, qint64 cap = answerSizeCap);
[[nodiscard]] bool wasOverSizeCap(const QNetworkReply &reply);
// Aborts the reply when its whole answer has not come within `limit` (zero: no limit). The transfer time-out
// of a request only measures silence: an answer that trickles in never trips it.
void limitAnswerTime(QNetworkReply *reply, std::chrono::milliseconds limit);
[[nodiscard]] bool wasOverTimeLimit(const QNetworkReply &reply);

// An address as a log line may show it: no user name or password.
[[nodiscard]] QString addressForLog(const QUrl &address);

} // namespace Network
