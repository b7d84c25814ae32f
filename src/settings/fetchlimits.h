#pragma once

#include "fetch/httpget.h"

#include <lumora/compiledsettings.h>

namespace lumora {

// The bounds of the release-text fetch the program is built with
// (cmake/Settings.cmake). The start's early GET and the windows' part's HTTP
// client both take these, so a GET the start began is the one the windows'
// part would have sent. No Qt here: the start reads it before Qt is loaded.
constexpr HttpLimits kCompiledFetchLimits{LUMORA_FETCH_CONNECT_TIMEOUT_MS, LUMORA_FETCH_TOTAL_TIMEOUT_MS,
                                          LUMORA_FETCH_MAX_BYTES, LUMORA_FETCH_MAX_REDIRECTS};

} // namespace lumora
