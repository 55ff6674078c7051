#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives what the app asks the system to open (install it with QDesktopServices::setUrlHandler(scheme,
// &catcher, "handle")).
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void handle(const QUrl &url) { opened.append(url); }
};
