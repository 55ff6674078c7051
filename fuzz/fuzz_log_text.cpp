/*
 * Fuzzes quotedForLog with the input read as bytes and as UTF-16 units, aborting when a quote is
 * too long or holds a control, line-separator or bidirectional-format character.
 */
#include "platform/LogText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Quoted text holds no control character and stays short, whatever came in.
void check(const QString &quoted)
{
    // Every character may grow to six when escaped, with 16 more for the quoting around it.
    if (quoted.size() > logTextLimit * 6 + 16)
        std::abort();
    for (const QChar c : quoted) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0x2028 && u <= 0x202E) ||
            (u >= 0x2066 && u <= 0x2069))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check(quotedForLog(bytes));
    check(quotedForLog(QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2))));
    return 0;
}
