#include "saving/ServiceAnswers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// An answer yields an http or https address and no log line, or no address and a log line.
void check(const ServiceAnswer &answer)
{
    if (answer.fileUrl.has_value() == answer.logLine.isEmpty()) {
        const QString scheme = answer.fileUrl ? answer.fileUrl->scheme() : QString();
        if (!answer.fileUrl || scheme == u"http" || scheme == u"https")
            return;
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    check(parseTikTokAnswer(body));
    check(parseYouTubeAnswer(body));
    check(parseInstagramAnswer(body));
    return 0;
}
