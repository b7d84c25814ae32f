#include "gbk.h"

#include <iconv.h>

#include <cerrno>

namespace lumora {

namespace {

// Converts as far as possible; on a sequence that cannot be converted it
// calls onBad with the output so far and skips skip(input, left) bytes.
template <typename Skip, typename OnBad>
QByteArray convert(const char* to, const char* from, const QByteArray& input, Skip skip, OnBad onBad)
{
    QByteArray output;
    if (input.isEmpty())
        return output;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return output;
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, qsizetype(out - buffer));
        if (r == size_t(-1) && errno != E2BIG) {
            onBad(output);
            const size_t n = qBound(size_t(1), skip(in, inLeft), inLeft);
            in += n;
            inLeft -= n;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return output;
}

} // namespace

QString fromGbk(const QByteArray& bytes)
{
    const auto oneByte = [](const char*, size_t) { return size_t(1); };
    const QByteArray utf8 = convert("UTF-8", "GBK", bytes, oneByte, [](QByteArray& out) { out.append("\xEF\xBF\xBD"); });
    return QString::fromUtf8(utf8);
}

QByteArray toGbk(const QString& text)
{
    // A character GBK cannot hold becomes '?', as the system code page does.
    const QByteArray utf8 = text.toUtf8();
    const auto oneCharacter = [](const char* in, size_t) {
        const auto lead = static_cast<unsigned char>(*in);
        return size_t(lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1);
    };
    return convert("GBK", "UTF-8", utf8, oneCharacter, [](QByteArray& out) { out.append('?'); });
}

} // namespace lumora
