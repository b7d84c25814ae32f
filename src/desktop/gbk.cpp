/*
 * Converts between GBK bytes and QString by way of UTF-8, with gbkcodec doing the GBK side.
 */
#include "gbk.h"

#include "fetch/gbkcodec.h"

namespace lumora {

QString fromGbk(const QByteArray& bytes)
{
    const OwnedBytes utf8 = Utf8FromGbk(bytes.constData(), size_t(bytes.size()));
    // Passing the size keeps embedded zero bytes.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QByteArray toGbk(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const OwnedBytes gbk = GbkFromUtf8(utf8.constData(), size_t(utf8.size()));
    return QByteArray(gbk.data(), qsizetype(gbk.size()));
}

} // namespace lumora
