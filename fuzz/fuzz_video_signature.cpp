#include "saving/download/VideoSignature.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A verdict for any head; a complete head always gets a final one, and a video stays a video as more arrives.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView head(reinterpret_cast<const char *>(data), qsizetype(size));
    const VideoSignature::Verdict complete = VideoSignature::inspect(head, true);
    if (complete == VideoSignature::Verdict::NeedMore)
        std::abort();
    for (qsizetype cut = 0; cut <= head.size(); ++cut) {
        if (VideoSignature::inspect(head.first(cut), false) == VideoSignature::Verdict::Video &&
            complete != VideoSignature::Verdict::Video)
            std::abort();
    }
    return 0;
}
