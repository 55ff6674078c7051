/*
 * Serves one shared StoreReview to C++ and QML alike; each request is counted, logged and
 * signalled.
 */
#include "platform/StoreReview.h"

#include "platform/AppOwned.h"
#include "platform/Logging.h"

#include <QDebug>
#include <QJSEngine>

StoreReview *StoreReview::shared()
{
    return appOwned<StoreReview>([] { return new StoreReview; });
}

StoreReview *StoreReview::create(QQmlEngine *, QJSEngine *)
{
    // Keeps the QML engine from deleting the shared object when it lets go of it.
    QJSEngine::setObjectOwnership(shared(), QJSEngine::CppOwnership);
    return shared();
}

void StoreReview::requestReview()
{
    ++m_requestCount;
    qCInfo(lcPlatform, "Store review requested");
    emit reviewRequested();
}
