#include "tools/PlotFailure.h"

#include "platform/LogText.h"
#include "platform/Network.h"
#include "tools/ChatReply.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace {

// How far back from the limit a cut looks for a space to end on.
constexpr qsizetype wordSearch = 40;

// The text with line breaks and tabs as spaces and every other control character (and half of a surrogate
// pair) left out. The control characters are all in the first plane: a whole pair is always kept.
QString withoutControls(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += QStringView(text).mid(i, 2);
            ++i;
        } else if (c.isSpace()) {
            kept += QLatin1Char(' '); // line and paragraph separators too
        } else if (!c.isSurrogate() && !isControlCharacter(c.unicode())) {
            kept += c;
        }
    }
    return kept;
}

} // namespace

QString PlotFailure::reasonText() const
{
    switch (reason) {
    case PlotReason::NoKey:
        return QCoreApplication::translate("PlotFailure", "This app has no key for the AI service.");
    case PlotReason::KeyRefused:
        return QCoreApplication::translate("PlotFailure", "The AI service refused the app's key.");
    case PlotReason::NoConnection:
        return QCoreApplication::translate(
            "PlotFailure", "There is no connection to the AI service, or it stopped answering.");
    case PlotReason::ServiceError:
        return QCoreApplication::translate("PlotFailure", "The AI service reported an error: “%1”")
            .arg(serviceMessage);
    case PlotReason::UnexpectedAnswer:
        return QCoreApplication::translate("PlotFailure",
                                           "The AI service sent an answer the app does not understand.");
    }
    return {};
}

PlotFailure transportFailure(const QNetworkReply &reply)
{
    // An answer too large, or sent on to another origin, came back; it just held no plot.
    if (Network::wasOverSizeCap(reply) || reply.error() == QNetworkReply::InsecureRedirectError)
        return {PlotReason::UnexpectedAnswer, {}};
    return {PlotReason::NoConnection, {}};
}

PlotFailure answerFailure(int status, const QByteArray &body)
{
    if (status == 401 || status == 403)
        return {PlotReason::KeyRefused, {}};
    const QString message = shownServiceMessage(chatErrorMessage(body));
    if (message.isEmpty())
        return {PlotReason::UnexpectedAnswer, {}};
    return {PlotReason::ServiceError, message};
}

QString shownServiceMessage(const QString &message, qsizetype limit)
{
    const QString text = withoutControls(message).simplified();
    if (text.size() <= limit)
        return text;
    qsizetype end = limit;
    if (text.at(end - 1).isHighSurrogate())
        --end; // never half a pair
    const qsizetype space = text.lastIndexOf(QLatin1Char(' '), end);
    if (space > 0 && space >= end - wordSearch)
        end = space;
    return QStringView(text).left(end).trimmed().toString() + QChar(0x2026);
}
