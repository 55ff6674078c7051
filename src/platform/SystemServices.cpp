#include "platform/SystemServices.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QInputMethod>
#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>

SystemServices *SystemServices::shared()
{
    static SystemServices *instance = new SystemServices;
    return instance;
}

SystemServices *SystemServices::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(shared(), QJSEngine::CppOwnership);
    return shared();
}

bool SystemServices::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void SystemServices::copyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void SystemServices::hideKeyboard()
{
    QGuiApplication::inputMethod()->hide();
    if (auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        window->contentItem()->forceActiveFocus(); // the text field that had focus gives it up
}
