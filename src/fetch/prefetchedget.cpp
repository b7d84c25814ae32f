/*
 * Runs one HttpGet on a thread started by the constructor. The thread writes m_body, then sets
 * m_connecting under the mutex for WaitUntilConnecting. Take joins the thread before moving the
 * body out, so the join orders the write before the read. Without a thread, Take runs the GET
 * itself.
 */
#include "prefetchedget.h"

#include <utility>

namespace lumora {

PrefetchedGet::PrefetchedGet(OwnedBytes address, const HttpLimits& limits)
    : m_address(std::move(address))
    , m_limits(limits)
    , m_proxies(HttpProxies::FromEnvironment())
{
    m_running = pthread_create(&m_thread, nullptr, &PrefetchedGet::run, this) == 0;
}

PrefetchedGet::~PrefetchedGet()
{
    wait();
    pthread_cond_destroy(&m_connectingChanged);
    pthread_mutex_destroy(&m_mutex);
}

void* PrefetchedGet::run(void* self)
{
    auto* get = static_cast<PrefetchedGet*>(self);
    get->m_body = HttpGet(get->m_address.data(), get->m_address.size(), get->m_limits, get->m_proxies, &connecting, get);
    // Also signalled after the GET, so waiters are released even when no connection was attempted,
    // as on an empty address or a failed look-up.
    connecting(get);
    return nullptr;
}

void PrefetchedGet::connecting(void* self)
{
    auto* get = static_cast<PrefetchedGet*>(self);
    pthread_mutex_lock(&get->m_mutex);
    get->m_connecting = true;
    pthread_cond_broadcast(&get->m_connectingChanged);
    pthread_mutex_unlock(&get->m_mutex);
}

void PrefetchedGet::WaitUntilConnecting()
{
    if (!m_running)
        return;
    pthread_mutex_lock(&m_mutex);
    while (!m_connecting)
        pthread_cond_wait(&m_connectingChanged, &m_mutex);
    pthread_mutex_unlock(&m_mutex);
}

void PrefetchedGet::wait()
{
    if (m_running)
        pthread_join(m_thread, nullptr);
    // Cleared after joining, so Take and then the destructor never join twice.
    m_running = false;
}

bool PrefetchedGet::Holds(const char* address, size_t size) const
{
    return !m_taken && m_address.Equals(address, size);
}

OwnedBytes PrefetchedGet::Take()
{
    if (m_taken)
        return OwnedBytes();
    m_taken = true;
    if (!m_running)
        return HttpGet(m_address.data(), m_address.size(), m_limits, m_proxies);
    wait();
    return std::move(m_body);
}

} // namespace lumora
