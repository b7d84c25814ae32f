// Decodes the odds window's nine pictures N times (default 200), once with
// our decoders over libjpeg/libpng and once with QImage::loadFromData, and
// prints the median time of each picture and of the whole set.
//
//   bench_pictures [N]
//
// Run it on a quiet machine. A picture timed on its own pays for fresh pixel
// and coefficient memory from the allocator each round (the background's
// buffers are big enough to be mapped and unmapped every time); within the
// set of nine that memory tends to be reused, so the set's median can come
// out lower than the background's alone.

#include "toolkit/pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Decoder = std::function<QImage(const QByteArray&)>;

double median(std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const std::size_t n = nanoseconds.size();
    const double middle = n % 2 ? double(nanoseconds[n / 2]) : (nanoseconds[n / 2 - 1] + nanoseconds[n / 2]) / 2.0;
    return middle / 1000.0; // microseconds
}

// Median microseconds of one decode; negative when the decoder fails.
double timeDecoder(const Decoder& decode, const QByteArray& bytes, int rounds)
{
    std::vector<qint64> times;
    times.reserve(std::size_t(rounds));
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        const QImage image = decode(bytes);
        times.push_back(timer.nsecsElapsed());
        if (image.isNull())
            return -1;
    }
    return median(std::move(times));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;

    const Decoder ours = [](const QByteArray& bytes) {
        return bytes.startsWith("\x89PNG") ? lumora::decodePng(bytes) : lumora::decodeJpeg(bytes);
    };
    const Decoder qt = [](const QByteArray& bytes) {
        QImage image;
        image.loadFromData(bytes);
        return image;
    };

    std::printf("%d rounds; median microseconds per decode\n", rounds);
    std::printf("%-16s %8s %12s %12s\n", "picture", "bytes", "ours", "QImage");
    QList<QByteArray> all;
    bool failed = false;
    for (const QString& name : QDir(QStringLiteral(":/odds")).entryList(QDir::Files, QDir::Name)) {
        QFile file(QStringLiteral(":/odds/") + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        all.append(bytes);
        const double a = timeDecoder(ours, bytes, rounds);
        const double b = timeDecoder(qt, bytes, rounds);
        failed = failed || a < 0 || b < 0;
        std::printf("%-16s %8lld %12.1f %12.1f\n", qPrintable(name), static_cast<long long>(bytes.size()), a, b);
    }

    const auto everything = [&all](const Decoder& decode) {
        return [&all, decode](const QByteArray&) {
            QImage last;
            for (const QByteArray& bytes : all)
                if ((last = decode(bytes)).isNull())
                    break;
            return last;
        };
    };
    const double a = timeDecoder(everything(ours), {}, rounds);
    const double b = timeDecoder(everything(qt), {}, rounds);
    failed = failed || a < 0 || b < 0;
    qsizetype totalBytes = 0;
    for (const QByteArray& bytes : all)
        totalBytes += bytes.size();
    std::printf("%-16s %8lld %12.1f %12.1f\n", "all nine", static_cast<long long>(totalBytes), a, b);
    if (failed)
        std::printf("a decoder failed (shown as -1)\n");
    return failed ? 1 : 0;
}
