#include "desktop/ActivationRequest.h"

#include <cstddef>
#include <cstdint>

// A line on the running app's local socket, as any process of the user may write it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto request =
        ActivationRequest::fromLine(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (request)
        (void)ActivationRequest::fromLine(request->toLine());
    return 0;
}
