/*
 * Serves a GET from the prefetch only while its address matches and it is untaken; Take marks it
 * taken, so repeat calls reach the inner client.
 */
#include "prefetchinghttpclient.h"

#include "httpclient.h"

namespace lumora {

PrefetchingHttpClient::PrefetchingHttpClient(HttpClient& inner, PrefetchedGet& prefetched)
    : m_inner(inner)
    , m_prefetched(prefetched)
{
}

std::optional<QByteArray> PrefetchingHttpClient::HttpGetBytes(const QByteArray& address)
{
    if (!m_prefetched.Holds(address.constData(), size_t(address.size())))
        return m_inner.HttpGetBytes(address);
    return ReplyBody(m_prefetched.Take());
}

} // namespace lumora
