/*
 * Loads libcurl by name, with major version 4, on first use, resolves the six entry points into
 * one static CurlLibrary and runs libcurl's global initialisation. instance() keeps the result, or
 * null when loading, resolving or initialising fails, for the rest of the process.
 */
#include "saving/download/CurlLibrary.h"

#include <QLibrary>

namespace {

template <typename Function> bool resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

CurlLibrary *load()
{
    static QLibrary library(QStringLiteral("curl"), 4);
    static CurlLibrary curl;
    if (!library.load())
        return nullptr;
    // The && chain stops at the first symbol that does not resolve, and the function pointers
    // resolved before it stay set.
    const bool complete = resolve(library, "curl_global_init", curl.globalInit) &&
                          resolve(library, "curl_easy_init", curl.easyInit) &&
                          resolve(library, "curl_easy_setopt", curl.easySetopt) &&
                          resolve(library, "curl_easy_perform", curl.easyPerform) &&
                          resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
                          resolve(library, "curl_easy_strerror", curl.easyStrerror);
    // Global init runs only when all six resolved; a failure here also leaves instance() null for
    // good.
    if (!complete || curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &curl;
}

} // namespace

const CurlLibrary *CurlLibrary::instance()
{
    static const CurlLibrary *curl =
        load(); // a function-local static starts once, whichever thread asks first
    return curl;
}
