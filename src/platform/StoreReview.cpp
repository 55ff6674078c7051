#include "platform/StoreReview.h"
#include "platform/Logging.h"

#include <QDebug>
#include <QJSEngine>

StoreReview *StoreReview::shared()
{
    static StoreReview *instance = new StoreReview;
    return instance;
}

StoreReview *StoreReview::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(shared(), QJSEngine::CppOwnership);
    return shared();
}

void StoreReview::requestReview()
{
    ++m_requestCount;
    qCInfo(lcPlatform, "Store review requested");
    emit reviewRequested();
}
