#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

// Drag and drop for screen tests, as the window system delivers it when something is dragged in from another
// app: the window gets the drag's entry, a move and the drop, carrying what a browser hands over.
class Drops final : public QObject
{
    Q_OBJECT

public:
    // Drops `text` (as text/plain) and `urls` (as text/uri-list; none when empty) on the point (x, y) of
    // `item`; true when a drop area took it.
    Q_INVOKABLE bool drop(QQuickItem *item, qreal x, qreal y, const QString &text, const QStringList &urls)
    {
        QMimeData data;
        if (!text.isEmpty())
            data.setText(text);
        QList<QUrl> links;
        for (const QString &url : urls)
            links.append(QUrl(url));
        if (!links.isEmpty())
            data.setUrls(links);
        const QPoint point = item->mapToScene(QPointF(x, y)).toPoint();
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(item->window(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(item->window(), &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(item->window(), &leave);
            return false;
        }
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QCoreApplication::sendEvent(item->window(), &drop);
        return drop.isAccepted();
    }
};
