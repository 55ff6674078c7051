/*
 * Gives QML and C++ one shared object that hands work to Qt's desktop services, the clipboard and
 * the input method. hideKeyboard also takes focus away in every Quick window.
 */
#include "platform/SystemServices.h"

#include "platform/AppOwned.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QInputMethod>
#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWindow>

SystemServices *SystemServices::shared()
{
    return appOwned<SystemServices>([] { return new SystemServices; });
}

SystemServices *SystemServices::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership stops the QML engine from deleting the shared instance.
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
    // Whichever text field has the keyboard gives it up, in any window of the app, focused or not.
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        // Windows that are not Quick windows cast to null and are skipped.
        auto *quickWindow = qobject_cast<QQuickWindow *>(window);
        QQuickItem *item = quickWindow ? quickWindow->activeFocusItem() : nullptr;
        // The content item is left alone, so a window where no field holds focus stays as it is.
        if (item && item != quickWindow->contentItem())
            item->setFocus(false);
    }
}
