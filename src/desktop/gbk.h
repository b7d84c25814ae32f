#pragma once

#include <QByteArray>
#include <QString>

namespace lumora {

// GBK is what crosses the wire; inside, texts are Unicode. Every byte that
// does not start a valid GBK sequence becomes U+FFFD, never nothing, so bytes
// that differ from a valid text never decode to that text.
QString fromGbk(const QByteArray& bytes);
QByteArray toGbk(const QString& text);

} // namespace lumora
