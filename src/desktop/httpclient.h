#pragma once

#include "fetch/httpget.h"
#include "services.h"

namespace lumora {

// A body as HttpClient hands it over: nothing when no byte of it came.
std::optional<QByteArray> ReplyBody(const OwnedBytes& body);

// The program's HttpClient: HttpGet (httpget.h) with the limits it was made
// with and the environment's proxies as they were then. Ready for use from
// any thread once constructed.
class CurlHttpClient final : public HttpClient
{
public:
    explicit CurlHttpClient(const HttpLimits& limits);
    ~CurlHttpClient() override = default;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::optional<QByteArray> HttpGetBytes(const QByteArray& address) override;

private:
    CurlLibrary m_library;
    HttpLimits m_limits;
    HttpProxies m_proxies;
};

} // namespace lumora
