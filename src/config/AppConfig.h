#pragma once

#include <QString>

#include <chrono>

// The build-time settings of the app. Each value comes from the build (see src/config/CMakeLists.txt) and
// can be replaced at run time by the environment variable of the same name. Keys are secrets: never log them.
namespace AppConfig {

[[nodiscard]] QString marketplaceApiKey();      // QUILLET_MARKETPLACE_API_KEY
[[nodiscard]] QString tikTokServiceUrl();       // QUILLET_TIKTOK_SERVICE_URL
[[nodiscard]] QString youTubeServiceUrl();      // QUILLET_YOUTUBE_SERVICE_URL
[[nodiscard]] QString instagramServiceUrl();    // QUILLET_INSTAGRAM_SERVICE_URL
[[nodiscard]] QString youTubeDomain();          // QUILLET_YOUTUBE_DOMAIN
[[nodiscard]] QString youTubeShortLinkDomain(); // QUILLET_YOUTUBE_SHORT_DOMAIN
[[nodiscard]] QString instagramDomain();        // QUILLET_INSTAGRAM_DOMAIN
[[nodiscard]] QString openAiUrl();              // QUILLET_OPENAI_URL
[[nodiscard]] QString openAiApiKey();           // QUILLET_OPENAI_API_KEY
[[nodiscard]] QString remoteConfigUrl();        // QUILLET_REMOTE_CONFIG_URL
[[nodiscard]] QString remoteConfigApiKey();     // QUILLET_REMOTE_CONFIG_API_KEY
[[nodiscard]] QString attributionDevKey();      // QUILLET_ATTRIBUTION_DEV_KEY
[[nodiscard]] QString storeAppId();             // QUILLET_STORE_APP_ID
[[nodiscard]] QString supportEmail();           // QUILLET_SUPPORT_EMAIL
[[nodiscard]] QString termsUrl();               // QUILLET_TERMS_URL
[[nodiscard]] QString privacyUrl();             // QUILLET_PRIVACY_URL
[[nodiscard]] QString howToUrl();               // QUILLET_HOWTO_URL
[[nodiscard]] QString storePageUrl();           // QUILLET_STORE_PAGE_URL
[[nodiscard]] int trackingStatus();             // QUILLET_TRACKING_STATUS

// The limits of a download. A value that is not a whole number from 0 up counts as the build default; 0 turns
// the limit off.
[[nodiscard]] std::chrono::seconds serviceTimeLimit(); // QUILLET_SERVICE_TIME_LIMIT: a service's whole answer
[[nodiscard]] qint64 lowestSpeed();                    // QUILLET_LOWEST_SPEED: bytes per second from a host
[[nodiscard]] std::chrono::seconds lowestSpeedTime();  // QUILLET_LOWEST_SPEED_TIME: what it is averaged over

// Folder of the link store; QUILLET_DATA_DIR, else the platform app data folder.
[[nodiscard]] QString dataDir();
// The flags' settings file; inside QUILLET_DATA_DIR when set, else in the platform config folder.
[[nodiscard]] QString settingsFilePath();

} // namespace AppConfig
