#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The system services screens hand work to: opening addresses (web pages, mailto:), the clipboard of the
// share sheet, and taking the keyboard away from whichever text field has it.
class SystemServices final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_DISABLE_COPY_MOVE(SystemServices)

public:
    static SystemServices *shared();
    static SystemServices *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE bool openUrl(const QUrl &url);
    Q_INVOKABLE void copyToClipboard(const QString &text);
    Q_INVOKABLE void hideKeyboard();

private:
    SystemServices() = default;
};
