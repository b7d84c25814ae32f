#pragma once

#include "services.h"
#include "settings.h"

namespace lumora {

// How long a fetch may take and how much of it is kept.
struct HttpLimits
{
    long connectTimeoutMs = 0;  // name look-up and connection
    long totalTimeoutMs = 0;    // the whole transfer, redirects included
    qsizetype maxBytes = 0;     // the body is cut off after this many bytes
    long maxRedirects = 0;      // redirects followed; one more ends the transfer

    static HttpLimits fromSettings(const Settings& settings);
};

// HTTP GET over libcurl, the way a desktop browser of old asked for a small
// text file: HTTP/1.0, any type accepted, never from a cache, the
// environment's proxy, redirects followed. Every wait and the body are
// bounded by the limits, so a slow, silent or endless server cannot hold the
// caller for longer than totalTimeoutMs, nor fill its memory.
class CurlHttpClient final : public HttpClient
{
public:
    explicit CurlHttpClient(const HttpLimits& limits);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Anything from the first '#' on is not sent. Bytes that a request line
    // cannot carry (outside printable ASCII, such as GBK path characters) go
    // out as %XX escapes of the same bytes.
    std::optional<QByteArray> HttpGetBytes(const QByteArray& address) override;

private:
    HttpLimits m_limits;
};

} // namespace lumora
