#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Stand-in for the store's rating prompt. There is no store on the desktop: a request is counted and logged.
class StoreReview final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_DISABLE_COPY_MOVE(StoreReview)
    Q_PROPERTY(int requestCount READ requestCount NOTIFY reviewRequested)

public:
    static StoreReview *shared();
    static StoreReview *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void requestReview();
    [[nodiscard]] int requestCount() const { return m_requestCount; }

signals:
    void reviewRequested();

private:
    StoreReview() = default;
    int m_requestCount = 0;
};
