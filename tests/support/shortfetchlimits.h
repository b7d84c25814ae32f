#pragma once

#include "fetch/httpget.h"

namespace lumora::test {

// Bounds of the release-text fetch short enough that a test need not wait
// the real ones out.
inline constexpr int kShortConnectTimeoutMs = 1000;
inline constexpr int kShortTotalTimeoutMs = 2500;
inline constexpr int kShortMaxBytes = 64 * 1024;
inline constexpr int kShortMaxRedirects = 5;

inline constexpr HttpLimits kShortFetchLimits{kShortConnectTimeoutMs, kShortTotalTimeoutMs, kShortMaxBytes,
                                              kShortMaxRedirects};

} // namespace lumora::test
