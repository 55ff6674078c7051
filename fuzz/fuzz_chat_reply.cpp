/*
 * Feeds arbitrary bytes to parseChatReply and trims any answer it returns, so both paths run.
 */
#include "tools/ChatReply.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto answer = parseChatReply(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (answer)
        (void)answer->trimmed().size();
    return 0;
}
