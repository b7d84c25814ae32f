#include "prefetchinghttpclient.h"

#include <system_error>

namespace lumora {

PrefetchingHttpClient::PrefetchingHttpClient(HttpClient& inner, const QByteArray& address)
    : m_inner(inner)
    , m_address(address)
{
    try {
        // The thread gets its own copy of the address, so the two threads
        // share no data but the result.
        m_prefetch = std::async(std::launch::async,
                                [&inner, own = QByteArray(address.constData(), address.size())] {
                                    return inner.HttpGetBytes(own);
                                });
    } catch (const std::system_error&) {
        // No thread to be had: the GET goes out when it is asked for.
    }
}

std::optional<QByteArray> PrefetchingHttpClient::HttpGetBytes(const QByteArray& address)
{
    if (m_prefetch.valid() && address == m_address)
        return m_prefetch.get();
    return m_inner.HttpGetBytes(address);
}

} // namespace lumora
