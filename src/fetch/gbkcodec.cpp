/*
 * Converts between GBK and UTF-8 with iconv, putting a marker in place of each sequence that
 * cannot be converted and then resynchronising. Both directions share one loop and differ only in
 * how many bytes a bad sequence skips and which marker replaces it.
 */
#include "gbkcodec.h"

#include <iconv.h>

#include <cerrno>

namespace lumora {

namespace {

// Converts as far as possible; on a sequence that cannot be converted it
// appends `bad` to the output and skips skip(input) bytes (at least one).
template <typename Skip>
OwnedBytes convert(const char* to, const char* from, const char* input, size_t size, Skip skip, const char* bad)
{
    OwnedBytes output;
    if (size == 0)
        return output;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return output;
    char* in = const_cast<char*>(input);
    size_t inLeft = size;
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.Append(buffer, size_t(out - buffer));
        // E2BIG only means the buffer filled; it was emptied above, so the loop simply continues.
        // Any other error, an incomplete sequence at the end included, gets a marker.
        if (r == size_t(-1) && errno != E2BIG) {
            output.Append(bad);
            size_t n = skip(in);
            // Clamped, so a lead byte promising 4 bytes with only 2 left skips 2 and the loop
            // ends.
            n = n < 1 ? 1 : n > inLeft ? inLeft : n;
            in += n;
            inLeft -= n;
            // Resets the conversion state after the skip.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return output;
}

} // namespace

OwnedBytes Utf8FromGbk(const char* data, size_t size)
{
    return convert("UTF-8", "GBK", data, size, [](const char*) { return size_t(1); }, "\xEF\xBF\xBD");
}

OwnedBytes GbkFromUtf8(const char* data, size_t size)
{
    const auto oneCharacter = [](const char* in) {
        const auto lead = static_cast<unsigned char>(*in);
        return size_t(lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1);
    };
    return convert("GBK", "UTF-8", data, size, oneCharacter, "?");
}

} // namespace lumora
