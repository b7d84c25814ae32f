#pragma once

#include "fetch/prefetchedget.h"
#include "services.h"

namespace lumora {

// Hands over a GET begun earlier (a PrefetchedGet): the first HttpGetBytes
// of its address waits for it and takes its result; every other call goes to
// the inner client, on the caller's thread.
class PrefetchingHttpClient final : public HttpClient
{
public:
    // Both must outlive this client.
    PrefetchingHttpClient(HttpClient& inner, PrefetchedGet& prefetched);
    PrefetchingHttpClient(const PrefetchingHttpClient&) = delete;
    PrefetchingHttpClient& operator=(const PrefetchingHttpClient&) = delete;

    std::optional<QByteArray> HttpGetBytes(const QByteArray& address) override;

private:
    HttpClient& m_inner;
    PrefetchedGet& m_prefetched;
};

} // namespace lumora
