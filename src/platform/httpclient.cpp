#include "httpclient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace lumora {

namespace {

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

QByteArray withoutFragment(const QByteArray& address)
{
    const qsizetype hash = address.indexOf('#');
    return hash < 0 ? address : address.left(hash);
}

QByteArray escapedForRequestLine(const QByteArray& address)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray escaped;
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

// The body of the final reply, up to the cap.
struct Body
{
    QByteArray bytes;
    qsizetype cap = 0;
};

size_t appendToBody(char* data, size_t size, size_t count, void* userData)
{
    auto* body = static_cast<Body*>(userData);
    const auto offered = qsizetype(size * count);
    const qsizetype taken = std::clamp(body->cap - body->bytes.size(), qsizetype(0), offered);
    body->bytes.append(data, taken);
    // Taking less than offered ends the transfer; what was taken stays.
    return size_t(taken);
}

struct CurlDeleter
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

HttpLimits HttpLimits::fromSettings(const Settings& settings)
{
    return {settings.fetchConnectTimeoutMs, settings.fetchTotalTimeoutMs, settings.fetchMaxBytes,
            settings.fetchMaxRedirects};
}

CurlHttpClient::CurlHttpClient(const HttpLimits& limits)
    : m_limits(limits)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlHttpClient::~CurlHttpClient()
{
    curl_global_cleanup();
}

std::optional<QByteArray> CurlHttpClient::HttpGetBytes(const QByteArray& address)
{
    const QByteArray url = escapedForRequestLine(withoutFragment(address));
    if (url.isEmpty())
        return std::nullopt;

    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return std::nullopt;

    // Always from the server: ask every cache on the way to step aside. This
    // client keeps no cache of its own.
    curl_slist* headers = nullptr;
    for (const char* header : {"Accept: */*", "Pragma: no-cache", "Cache-Control: no-cache"})
        headers = curl_slist_append(headers, header);
    const std::unique_ptr<curl_slist, HeaderListDeleter> headerList(headers);

    Body body;
    body.cap = m_limits.maxBytes;

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    // A redirect may lead to HTTPS; libcurl checks a followed address against
    // both lists.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, m_limits.maxRedirects);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, m_limits.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);

    // A failure (refused, timed out, cut off, capped) keeps what was read.
    curl_easy_perform(c);

    if (body.bytes.isEmpty())
        return std::nullopt;
    return body.bytes;
}

} // namespace lumora
