/*
 * Builds LinkRules domains from the configured YouTube, YouTube short-link and Instagram domains.
 */
#include "saving/links/LinkRules.h"

#include "config/AppConfig.h"

namespace LinkRules {

Domains Domains::fromConfig()
{
    return Domains{AppConfig::youTubeDomain(), AppConfig::youTubeShortLinkDomain(),
                   AppConfig::instagramDomain()};
}

} // namespace LinkRules
