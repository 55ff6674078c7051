#include "saving/download/VideoSignature.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A complete head always gets a final verdict, and a verdict reached early is the verdict, container
// included, whatever follows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView head(reinterpret_cast<const char *>(data), qsizetype(size));
    const VideoSignature::Finding complete = VideoSignature::inspect(head, true);
    if (complete.verdict == VideoSignature::Verdict::NeedMore)
        std::abort();
    for (qsizetype cut = 0; cut <= head.size(); ++cut) {
        const VideoSignature::Finding early = VideoSignature::inspect(head.first(cut), false);
        if (early.verdict != VideoSignature::Verdict::NeedMore &&
            (early.verdict != complete.verdict || early.container != complete.container))
            std::abort();
    }
    if (head.size() >= VideoSignature::headSize &&
        VideoSignature::inspect(head.first(VideoSignature::headSize), false).verdict ==
            VideoSignature::Verdict::NeedMore)
        std::abort(); // a transfer keeps no more than this
    return 0;
}
