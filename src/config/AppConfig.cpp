/*
 * Resolves each app setting from the environment first and the build's compiled default second,
 * through one lookup helper that every string accessor shares. The download limits go through a
 * further parse that keeps only whole numbers within a range, falling back to the build default
 * and then to 0. The two folder functions read QUILLET_DATA_DIR directly. For them an empty value
 * means the platform folder, while for the other settings a variable that is set but empty still
 * wins.
 */
#include "config/AppConfig.h"

#include "config/BuildDefaults.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString setting(const char *environmentName, const char *buildDefault)
{
    // A variable that is set wins even when empty, so a secret compiled into a build can be switched off.
    if (qEnvironmentVariableIsSet(environmentName))
        return qEnvironmentVariable(environmentName);
    return QString::fromUtf8(buildDefault);
}

// Seconds are kept below what a timer's milliseconds can hold.
constexpr qint64 mostSeconds = 1000000;
// 2^40, about 1.1e12 bytes per second, is the ceiling for lowestSpeed.
constexpr qint64 mostBytesPerSecond = qint64(1) << 40;

// A whole number from 0 to `maximum`; anything else counts as the build default (and a build default that is
// none as 0).
qint64 wholeNumber(const char *environmentName, const char *buildDefault, qint64 maximum)
{
    bool ok = false;
    // The text is trimmed first, so " 42 " counts as 42. toLongLong parses base 10 and fails on
    // text such as "1.5" or "10k", which then falls through to the build default.
    const qint64 value = setting(environmentName, buildDefault).trimmed().toLongLong(&ok);
    if (ok && value >= 0 && value <= maximum)
        return value;
    // The build default is parsed on its own and is not trimmed. With QUILLET_LOWEST_SPEED=-5 and
    // a default of "1000", the result is 1000; a default that is no number or is out of range
    // gives 0.
    const qint64 fallback = QByteArray(buildDefault).toLongLong(&ok);
    return ok && fallback >= 0 && fallback <= maximum ? fallback : 0;
}

} // namespace

namespace AppConfig {

QString marketplaceApiKey()
{
    return setting("QUILLET_MARKETPLACE_API_KEY", BuildDefaults::marketplaceApiKey);
}
QString tikTokServiceUrl()
{
    return setting("QUILLET_TIKTOK_SERVICE_URL", BuildDefaults::tikTokServiceUrl);
}
QString youTubeServiceUrl()
{
    return setting("QUILLET_YOUTUBE_SERVICE_URL", BuildDefaults::youTubeServiceUrl);
}
QString instagramServiceUrl()
{
    return setting("QUILLET_INSTAGRAM_SERVICE_URL", BuildDefaults::instagramServiceUrl);
}
QString youTubeDomain()
{
    return setting("QUILLET_YOUTUBE_DOMAIN", BuildDefaults::youTubeDomain);
}
QString youTubeShortLinkDomain()
{
    return setting("QUILLET_YOUTUBE_SHORT_DOMAIN", BuildDefaults::youTubeShortLinkDomain);
}
QString instagramDomain()
{
    return setting("QUILLET_INSTAGRAM_DOMAIN", BuildDefaults::instagramDomain);
}
QString openAiUrl()
{
    return setting("QUILLET_OPENAI_URL", BuildDefaults::openAiUrl);
}
QString openAiApiKey()
{
    return setting("QUILLET_OPENAI_API_KEY", BuildDefaults::openAiApiKey);
}
QString remoteConfigUrl()
{
    return setting("QUILLET_REMOTE_CONFIG_URL", BuildDefaults::remoteConfigUrl);
}
QString remoteConfigApiKey()
{
    return setting("QUILLET_REMOTE_CONFIG_API_KEY", BuildDefaults::remoteConfigApiKey);
}
QString attributionDevKey()
{
    return setting("QUILLET_ATTRIBUTION_DEV_KEY", BuildDefaults::attributionDevKey);
}
QString storeAppId()
{
    return setting("QUILLET_STORE_APP_ID", BuildDefaults::storeAppId);
}
QString supportEmail()
{
    return setting("QUILLET_SUPPORT_EMAIL", BuildDefaults::supportEmail);
}
QString termsUrl()
{
    return setting("QUILLET_TERMS_URL", BuildDefaults::termsUrl);
}
QString privacyUrl()
{
    return setting("QUILLET_PRIVACY_URL", BuildDefaults::privacyUrl);
}
QString howToUrl()
{
    return setting("QUILLET_HOWTO_URL", BuildDefaults::howToUrl);
}
QString storePageUrl()
{
    return setting("QUILLET_STORE_PAGE_URL", BuildDefaults::storePageUrl);
}

int trackingStatus()
{
    // toInt gives 0 for text that is no integer, and the value has no range check, unlike the
    // limits below.
    return setting("QUILLET_TRACKING_STATUS", BuildDefaults::trackingStatus).toInt();
}

std::chrono::seconds serviceTimeLimit()
{
    // The cap of 1,000,000 seconds is 1e9 milliseconds, which stays below the int maximum of
    // 2,147,483,647.
    return std::chrono::seconds(
        wholeNumber("QUILLET_SERVICE_TIME_LIMIT", BuildDefaults::serviceTimeLimit, mostSeconds));
}

qint64 lowestSpeed()
{
    return wholeNumber("QUILLET_LOWEST_SPEED", BuildDefaults::lowestSpeed, mostBytesPerSecond);
}

std::chrono::seconds lowestSpeedTime()
{
    return std::chrono::seconds(
        wholeNumber("QUILLET_LOWEST_SPEED_TIME", BuildDefaults::lowestSpeedTime, mostSeconds));
}

QString dataDir()
{
    // This does not go through setting(): there is no build default here, and an empty value falls
    // back to the platform folder.
    const QString overridden = qEnvironmentVariable("QUILLET_DATA_DIR");
    // The link store makes the folder, private to the user, when it first opens.
    return overridden.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                : overridden;
}

QString settingsFilePath()
{
    // The same variable moves this file into the store's folder too. Without it, the platform
    // config location is used, which can differ from the data location.
    const QString overridden = qEnvironmentVariable("QUILLET_DATA_DIR");
    const QString dir = overridden.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                            : overridden;
    return QDir(dir).filePath(QStringLiteral("defaults.ini"));
}

} // namespace AppConfig
