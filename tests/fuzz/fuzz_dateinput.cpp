// Feeds arbitrary texts to the date input mode: whatever is typed, the
// routine returns, and what it returns is empty or a date in the shown form
// that reads as itself.

#include "toolkit/dateinput.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const QString& typed)
{
    const QString shown = lumora::normaliseDateInput(typed);
    if (shown.isEmpty())
        return;
    if (!shown.contains(u'年') || !shown.contains(u'月') || !shown.contains(u'日') || shown.size() > 32
        || lumora::normaliseDateInput(shown) != shown)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    // As typed text, and as raw UTF-16 code units (lone surrogates included).
    check(QString::fromUtf8(bytes, qsizetype(size)));
    check(QString(reinterpret_cast<const QChar*>(data), qsizetype(size / sizeof(QChar))));
    return 0;
}
