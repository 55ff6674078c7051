#pragma once

#include <curl/curl.h>

// libcurl, loaded when the first file is fetched rather than at start-up: the library and the TLS libraries
// it brings would otherwise add to every launch, also those that never fetch a video.
struct CurlLibrary
{
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;

    // The process's libcurl, loaded and initialised once (thread-safe); null when it cannot be loaded.
    [[nodiscard]] static const CurlLibrary *instance();
};
