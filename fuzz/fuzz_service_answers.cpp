#include "platform/LogText.h"
#include "saving/download/ServiceAnswers.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A log line never carries a control character of the answer, nor more than a short quote of it.
void checkLogLine(const QString &line)
{
    if (line.size() > 64 + logTextLimit * 6) // a prefix, then at most the quote's characters, each escaped
        std::abort();
    for (const QChar c : line) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            std::abort();
    }
}

// An answer yields an http or https address and no log line, or no address and a log line.
void check(const ServiceAnswer &answer)
{
    checkLogLine(answer.logLine);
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
