#pragma once

#include "fetch/ownedbytes.h"

namespace lumora {

// The release text file on the update server, port 8090, as it goes on the
// wire: the path's Chinese characters as GBK bytes. The host is UTF-8.
// Needs no Qt: the program's start fetches it before Qt is loaded.
OwnedBytes ReleaseTextAddress(const char* updateHost);

} // namespace lumora
