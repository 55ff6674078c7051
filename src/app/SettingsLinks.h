#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What the settings banners do: mail to support, open the app's pages, share the store page link.
class SettingsLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(SettingsLinks)
    Q_PROPERTY(QString storePageLink READ storePageLink CONSTANT)

public:
    explicit SettingsLinks(QObject *parent = nullptr);

    // "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body percent-encoded
    // with the characters allowed in a URL path kept. An address that breaks the link gives an invalid URL.
    [[nodiscard]] static QUrl supportMailUrl(const QString &address, const QString &subject,
                                             const QString &body);
    // Hands the mail link to the system from the event loop; a link that does not parse is dropped.
    static void composeSupportMail(const QString &address, const QString &subject, const QString &body);

    Q_INVOKABLE void contactSupport() const;
    Q_INVOKABLE void openTerms() const;
    Q_INVOKABLE void openPrivacy() const;
    // Reads "con" at the moment of the tap: a mail to support when true, the how-to page otherwise.
    Q_INVOKABLE void openHowTo() const;

    [[nodiscard]] QString storePageLink() const;
};
