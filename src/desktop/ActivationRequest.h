#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <optional>

// What a later start asks of the running app: to come to the front, and to open the URLs it was started with.
// The token its launcher gave it travels along: on Wayland a window takes the focus only with such a token.
struct ActivationRequest
{
    QList<QUrl> urls;
    QString activationToken;

    // This process's own request: the URL it was opened with (if any) and its launcher's token.
    [[nodiscard]] static ActivationRequest forThisStart(const QUrl &openedUrl);

    // As org.freedesktop.Application carries it: the URLs as text and the platform data.
    [[nodiscard]] QStringList uriList() const;
    [[nodiscard]] QVariantMap platformData() const;
    // Text that is no absolute URL is left out.
    [[nodiscard]] static ActivationRequest fromBus(const QStringList &uris, const QVariantMap &platformData);

    // One line of JSON for the local socket, and back: nothing for a line that is no request.
    [[nodiscard]] QByteArray toLine() const;
    [[nodiscard]] static std::optional<ActivationRequest> fromLine(const QByteArray &line);
};
