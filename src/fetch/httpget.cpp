#include "httpget.h"

#include <curl/curl.h>

#include <cstring>

namespace lumora {

namespace {

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// The address up to its first '#', with %XX for every byte outside printable
// ASCII.
OwnedBytes requestTarget(const char* address, size_t size)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const void* hash = std::memchr(address, '#', size);
    const size_t end = hash ? size_t(static_cast<const char*>(hash) - address) : size;
    OwnedBytes target;
    for (size_t i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(address[i]);
        const char escaped[3] = {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
        const bool plain = byte > 0x20 && byte < 0x7F;
        if (!(plain ? target.Append(&address[i], 1) : target.Append(escaped, 3)))
            return OwnedBytes();
    }
    return target;
}

// The body of the final reply, up to the cap.
struct Body
{
    OwnedBytes bytes;
    size_t cap = 0;
};

size_t appendToBody(char* data, size_t size, size_t count, void* userData)
{
    auto* body = static_cast<Body*>(userData);
    const size_t offered = size * count;
    const size_t room = body->cap > body->bytes.size() ? body->cap - body->bytes.size() : 0;
    const size_t taken = offered < room ? offered : room;
    // Taking less than offered ends the transfer; what was taken stays.
    return body->bytes.Append(data, taken) ? taken : 0;
}

struct ConnectingHook
{
    void (*notify)(void*) = nullptr;
    void* context = nullptr;
};

int beforeConnect(void* userData, curl_socket_t, curlsocktype purpose)
{
    const auto* hook = static_cast<ConnectingHook*>(userData);
    if (purpose == CURLSOCKTYPE_IPCXN)
        hook->notify(hook->context);
    return CURL_SOCKOPT_OK;
}

} // namespace

CurlLibrary::CurlLibrary()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlLibrary::~CurlLibrary()
{
    curl_global_cleanup();
}

OwnedBytes HttpGet(const char* address, size_t size, const HttpLimits& limits, void (*connecting)(void*),
                   void* context)
{
    const OwnedBytes url = requestTarget(address, size);
    if (url.empty())
        return OwnedBytes();

    CURL* c = curl_easy_init();
    if (!c)
        return OwnedBytes();

    // Always from the server: ask every cache on the way to step aside. This
    // client keeps no cache of its own.
    curl_slist* headers = nullptr;
    for (const char* header : {"Accept: */*", "Pragma: no-cache", "Cache-Control: no-cache"})
        if (curl_slist* longer = curl_slist_append(headers, header))
            headers = longer;

    Body body;
    body.cap = limits.maxBytes > 0 ? size_t(limits.maxBytes) : 0;

    curl_easy_setopt(c, CURLOPT_URL, url.data());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    // A redirect may lead to HTTPS; libcurl checks a followed address against
    // both lists.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    ConnectingHook hook{connecting, context};
    if (connecting) {
        curl_easy_setopt(c, CURLOPT_SOCKOPTFUNCTION, beforeConnect);
        curl_easy_setopt(c, CURLOPT_SOCKOPTDATA, &hook);
    }

    // A failure (refused, timed out, cut off, capped) keeps what was read.
    curl_easy_perform(c);

    curl_easy_cleanup(c);
    curl_slist_free_all(headers);
    return std::move(body.bytes);
}

} // namespace lumora
