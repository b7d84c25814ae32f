#pragma once

#include "services.h"

#include <future>

namespace lumora {

// Starts one GET at once, on a thread of its own, so that the reply is on its
// way while the caller does other work. The first HttpGetBytes of that
// address waits for that GET and takes its result; every other call goes to
// the inner client, on the caller's thread. The thread only runs the inner
// client's GET and hands back its bytes. Destroying the client waits for a
// GET that nobody took.
class PrefetchingHttpClient final : public HttpClient
{
public:
    // The inner client must be ready for use from another thread (a
    // CurlHttpClient is, once constructed) and outlive this one.
    PrefetchingHttpClient(HttpClient& inner, const QByteArray& address);
    ~PrefetchingHttpClient() override = default;
    PrefetchingHttpClient(const PrefetchingHttpClient&) = delete;
    PrefetchingHttpClient& operator=(const PrefetchingHttpClient&) = delete;

    std::optional<QByteArray> HttpGetBytes(const QByteArray& address) override;

private:
    HttpClient& m_inner;
    QByteArray m_address;
    std::future<std::optional<QByteArray>> m_prefetch;  // invalid once taken
};

} // namespace lumora
