#pragma once

#include "ownedbytes.h"

namespace lumora {

// The conversions behind fromGbk and toGbk (gbk.h), on bytes, for code that
// runs before Qt is loaded.
// GBK → UTF-8: every byte that does not start a valid GBK sequence becomes
// U+FFFD.
OwnedBytes Utf8FromGbk(const char* data, size_t size);
// UTF-8 → GBK: a character GBK cannot hold becomes '?', as the system code
// page does.
OwnedBytes GbkFromUtf8(const char* data, size_t size);

} // namespace lumora
