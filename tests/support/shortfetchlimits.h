#pragma once

#include "platform/httpget.h"
#include "platform/settings.h"

namespace lumora::test {

// Bounds of the release-text fetch short enough that a test need not wait
// the real ones out.
inline constexpr int kShortConnectTimeoutMs = 1000;
inline constexpr int kShortTotalTimeoutMs = 2500;
inline constexpr int kShortMaxBytes = 64 * 1024;
inline constexpr int kShortMaxRedirects = 5;

// The same bounds for a client of its own.
inline HttpLimits shortFetchLimits()
{
    return {kShortConnectTimeoutMs, kShortTotalTimeoutMs, kShortMaxBytes, kShortMaxRedirects};
}

// The same bounds in the settings that the program reads them from.
inline Settings withShortFetchLimits(Settings settings)
{
    settings.fetchConnectTimeoutMs = kShortConnectTimeoutMs;
    settings.fetchTotalTimeoutMs = kShortTotalTimeoutMs;
    settings.fetchMaxBytes = kShortMaxBytes;
    settings.fetchMaxRedirects = kShortMaxRedirects;
    return settings;
}

} // namespace lumora::test
