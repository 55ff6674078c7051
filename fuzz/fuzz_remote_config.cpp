/*
 * Parses arbitrary bytes as a remote configuration and, on success, reads "con" from the "default"
 * metadata, as conFlagFrom does.
 */
#include "platform/RemoteConfiguration.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto configuration =
        parseRemoteConfiguration(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (configuration)
        (void)configuration->metadata(QStringLiteral("default")).value(QStringLiteral("con")).isBool();
    return 0;
}
