/*
 * Adapts HttpGet to the HttpClient interface, turning its owned byte buffer into a QByteArray.
 */
#include "httpclient.h"

namespace lumora {

std::optional<QByteArray> ReplyBody(const OwnedBytes& body)
{
    // A body of zero bytes maps to nullopt, so callers cannot tell an empty body from none.
    if (body.empty())
        return std::nullopt;
    return QByteArray(body.data(), qsizetype(body.size()));
}

CurlHttpClient::CurlHttpClient(const HttpLimits& limits)
    : m_limits(limits)
    , m_proxies(HttpProxies::FromEnvironment())
{
}

std::optional<QByteArray> CurlHttpClient::HttpGetBytes(const QByteArray& address)
{
    return ReplyBody(HttpGet(address.constData(), size_t(address.size()), m_limits, m_proxies));
}

} // namespace lumora
