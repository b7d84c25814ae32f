#pragma once

#include "ownedbytes.h"

namespace lumora {

// How long a fetch may take and how much of it is kept.
struct HttpLimits
{
    long connectTimeoutMs = 0;  // name look-up and connection
    long totalTimeoutMs = 0;    // the whole transfer, redirects included
    long maxBytes = 0;          // the body is cut off after this many bytes
    long maxRedirects = 0;      // redirects followed; one more ends the transfer
};

// libcurl's global set-up, for as long as the object lives. Make one before
// the first GET and before any thread that fetches starts.
class CurlLibrary
{
public:
    CurlLibrary();
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;
};

// The proxies a GET goes through, taken from the environment once, the way
// libcurl takes them for each new connection: for http, http_proxy (in lower
// case only), else all_proxy or ALL_PROXY; for https, https_proxy or
// HTTPS_PROXY, else all_proxy or ALL_PROXY; the hosts reached directly from
// no_proxy or NO_PROXY. An empty variable counts as unset. Empty: none.
//
// A GET reads no proxy variable itself (libcurl would, at each connection;
// under HTTP/1.0 a redirect is a new connection): a thread that
// fetches runs beside others that may change the environment (Qt's xcb start
// removes DESKTOP_STARTUP_ID), and getenv does not guard against that.
struct HttpProxies
{
    OwnedBytes http;
    OwnedBytes https;
    OwnedBytes noProxy;

    static HttpProxies FromEnvironment();
};

// HTTP GET over libcurl, the way a desktop browser of old asked for a small
// text file: HTTP/1.0, any type accepted, never from a cache, through the
// given proxies, redirects followed (each through the proxy for its scheme).
// Every wait and the body are bounded by the limits, so a slow, silent or
// endless server cannot hold the caller for longer than totalTimeoutMs, nor
// fill its memory.
//
// The C library's resolver reads variables of its own, which cannot be handed
// to it: LOCALDOMAIN and RES_OPTIONS when it loads its configuration (at the
// process's first look-up, and again only when /etc/resolv.conf changes), and
// HOSTALIASES at each look-up of a name without a dot.
//
// Returns the reply body whatever the status, or as much of it as was read
// before the transfer failed; empty when no byte of a body came. Anything of
// the address from the first '#' on is not sent; an empty address sends
// nothing. Bytes that a request line cannot carry (outside printable ASCII,
// such as GBK path characters) go out as %XX escapes of the same bytes.
//
// `connecting`, when given, is called with `context` each time a connection
// is about to be made: the host's address has been looked up.
//
// Needs neither Qt nor the C++ runtime library: the program's start runs it
// before either is loaded.
OwnedBytes HttpGet(const char* address, size_t size, const HttpLimits& limits, const HttpProxies& proxies,
                   void (*connecting)(void* context) = nullptr, void* context = nullptr);

} // namespace lumora
