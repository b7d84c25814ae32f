#pragma once

#include "httpget.h"
#include "ownedbytes.h"

#include <pthread.h>

namespace lumora {

// One HttpGet started at once, on a thread of its own, so that the reply is
// on its way while the caller does other work; Take() waits for it and hands
// over its body. The thread runs the GET and nothing else: it reads the
// address, limits and proxies, which never change (the proxies are read from
// the environment before the thread starts, so it reads no proxy variable
// itself), and writes only the body, before it ends, and whether it is
// connecting yet, under a lock.
//
// Needs neither Qt nor the C++ runtime library (the program's start makes
// one before either is loaded). Destroying it waits for a GET nobody took;
// a process that must end at once whatever the GET is doing ends with _exit.
class PrefetchedGet
{
public:
    // Make a CurlLibrary first. With no thread to be had, Take() runs the GET.
    PrefetchedGet(OwnedBytes address, const HttpLimits& limits);
    ~PrefetchedGet();
    PrefetchedGet(const PrefetchedGet&) = delete;
    PrefetchedGet& operator=(const PrefetchedGet&) = delete;

    // Returns once the GET has looked up its host's address and is
    // connecting, or has ended. The look-up may load the system's name
    // service modules, so whoever loads a large library of their own
    // (which holds the dynamic loader meanwhile) waits for this first.
    void WaitUntilConnecting();
    // Whether Take() would hand over the GET of that address: not yet taken.
    bool Holds(const char* address, size_t size) const;
    // The GET's body (empty when none came); the second call gets nothing.
    OwnedBytes Take();

private:
    static void* run(void* self);
    static void connecting(void* self);
    void wait();

    const OwnedBytes m_address;
    const HttpLimits m_limits;
    const HttpProxies m_proxies;
    OwnedBytes m_body;  // written by the thread, read after it has ended
    pthread_mutex_t m_mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t m_connectingChanged = PTHREAD_COND_INITIALIZER;
    bool m_connecting = false;  // under m_mutex: looked up, or ended
    pthread_t m_thread{};
    bool m_running = false;
    bool m_taken = false;
};

} // namespace lumora
