#include "httpget.h"

#include <curl/curl.h>

#include <strings.h>
#include <time.h>

#include <cstdlib>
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

// One request's reply, as the callbacks see it.
struct Reply
{
    CURL* curl = nullptr;
    Body body;
    bool redirected = false;  // a 3xx status with a Location
    OwnedBytes location;      // where to, as the reply says
};

// At the end of a reply's head: a redirect ends its transfer there, as
// libcurl's own following does; its body is never read.
size_t atHeaderLine(char* data, size_t size, size_t count, void* userData)
{
    auto* reply = static_cast<Reply*>(userData);
    const size_t length = size * count;
    const bool endOfHead = (length == 2 && data[0] == '\r' && data[1] == '\n') || (length == 1 && data[0] == '\n');
    if (!endOfHead)
        return length;
    long status = 0;
    curl_easy_getinfo(reply->curl, CURLINFO_RESPONSE_CODE, &status);
    curl_header* location = nullptr;
    if (status < 300 || status > 399
        || curl_easy_header(reply->curl, "Location", 0, CURLH_HEADER, -1, &location) != CURLHE_OK
        || !*location->value)
        return length;
    reply->redirected = true;
    reply->location = OwnedBytes(location->value, std::strlen(location->value));
    return 0;
}

// The address a redirect leads to: `location` taken relative to `from`, with
// %XX for the bytes that an address cannot carry, as libcurl's own following
// makes it. Empty when it is no address.
OwnedBytes redirectTarget(const OwnedBytes& from, const OwnedBytes& location)
{
    OwnedBytes target;
    CURLU* url = curl_url();
    char* joined = nullptr;
    if (url && !location.empty()
        && curl_url_set(url, CURLUPART_URL, from.data(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK
        && curl_url_set(url, CURLUPART_URL, location.data(), CURLU_URLENCODE | CURLU_ALLOW_SPACE) == CURLUE_OK
        && curl_url_get(url, CURLUPART_URL, &joined, 0) == CURLUE_OK)
        target = OwnedBytes(joined, std::strlen(joined));
    curl_free(joined);
    curl_url_cleanup(url);
    return target;
}

const OwnedBytes& proxyFor(const HttpProxies& proxies, const OwnedBytes& address)
{
    return strncasecmp(address.data(), "https:", 6) == 0 ? proxies.https : proxies.http;
}

long long monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// The first of the variables that is set and not empty.
template <size_t N>
OwnedBytes firstSet(const char* const (&names)[N])
{
    for (const char* name : names)
        if (const char* value = std::getenv(name); value && *value)
            return OwnedBytes(value, std::strlen(value));
    return OwnedBytes();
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

HttpProxies HttpProxies::FromEnvironment()
{
    // Not HTTP_PROXY: a web server's CGI environment has it from a request's
    // "Proxy:" header, so libcurl leaves it alone.
    static constexpr const char* kHttp[] = {"http_proxy", "all_proxy", "ALL_PROXY"};
    static constexpr const char* kHttps[] = {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
    static constexpr const char* kNoProxy[] = {"no_proxy", "NO_PROXY"};
    return {firstSet(kHttp), firstSet(kHttps), firstSet(kNoProxy)};
}

OwnedBytes HttpGet(const char* address, size_t size, const HttpLimits& limits, const HttpProxies& proxies,
                   void (*connecting)(void*), void* context)
{
    OwnedBytes url = requestTarget(address, size);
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

    Reply reply;
    reply.curl = c;
    reply.body.cap = limits.maxBytes > 0 ? size_t(limits.maxBytes) : 0;

    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    // A redirect may lead to HTTPS, and to nothing else.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Set, even when empty, libcurl reads no proxy variable of its own.
    curl_easy_setopt(c, CURLOPT_NOPROXY, proxies.noProxy.data());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, atHeaderLine);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &reply);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
    ConnectingHook hook{connecting, context};
    if (connecting) {
        curl_easy_setopt(c, CURLOPT_SOCKOPTFUNCTION, beforeConnect);
        curl_easy_setopt(c, CURLOPT_SOCKOPTDATA, &hook);
    }

    // Redirects are followed here, not by libcurl, so that each request goes
    // through the proxy for its own scheme. The total limit holds for all of
    // them together.
    const long long deadline = limits.totalTimeoutMs > 0 ? monotonicMs() + limits.totalTimeoutMs : 0;
    for (long redirects = 0;; ++redirects) {
        if (deadline) {
            const long long left = deadline - monotonicMs();
            if (left <= 0)
                break;
            curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(left));
        }
        curl_easy_setopt(c, CURLOPT_URL, url.data());
        curl_easy_setopt(c, CURLOPT_PROXY, proxyFor(proxies, url).data());
        reply.redirected = false;
        // A failure (refused, timed out, cut off, capped) keeps what was read.
        curl_easy_perform(c);
        if (!reply.redirected)
            break;
        // One redirect more than the limit ends the GET with nothing, as
        // does a redirect to no address.
        if (limits.maxRedirects >= 0 && redirects >= limits.maxRedirects)
            break;
        url = redirectTarget(url, reply.location);
        if (url.empty())
            break;
    }

    curl_easy_cleanup(c);
    curl_slist_free_all(headers);
    return std::move(reply.body.bytes);
}

} // namespace lumora
