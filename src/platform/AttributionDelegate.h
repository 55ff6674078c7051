/*
 * The interface a delegate of the attribution client implements: success and failure callbacks for
 * conversion data and for app-open attribution.
 */
#pragma once

#include <QString>
#include <QVariantMap>

// Callbacks of the install-attribution client.
class AttributionDelegate
{
public:
    virtual ~AttributionDelegate() = default;
    virtual void onConversionDataSuccess(const QVariantMap &conversionData) = 0;
    virtual void onConversionDataFail(const QString &error) = 0;
    virtual void onAppOpenAttribution(const QVariantMap &attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const QString &error) = 0;
};
