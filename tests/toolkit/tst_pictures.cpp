/*
 * Checks the JPEG and PNG readers and decoders on resource pictures, then on damaged, truncated,
 * oversized and mismatched input, where each decode must return a null image. Helpers load the
 * resource bytes, pick the decoder by file ending, and patch the size fields in a real picture's
 * header so that it claims other dimensions. Size limits are tested on pictures that Qt's own
 * encoders write. The last test grabs a PictureBox to see a decoded picture drawn over the box's
 * window colour, and a failed decode leaving that colour.
 */
#include "toolkit/picturebox.h"
#include "toolkit/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <zlib.h>

using namespace lumora;

namespace {

// Returns an empty array when the resource cannot be opened, so a missing picture reaches the
// decoders as empty input.
QByteArray picture(const QString& name)
{
    QFile file(QStringLiteral(":/odds/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Any name not ending in ".jpg" goes to the PNG decoder, including the made-up "x.png" used for
// patched data.
bool isJpegName(const QString& name)
{
    return name.endsWith(QLatin1String(".jpg"));
}

QImage decode(const QString& name, const QByteArray& bytes)
{
    return isJpegName(name) ? decodeJpeg(bytes) : decodePng(bytes);
}

// Writes a big-endian 16- or 32-bit value into the bytes.
void putBigEndian(QByteArray& bytes, qsizetype at, quint32 value, int size)
{
    // Most significant byte first: for size 2 and value 481 (0x01E1) it writes 0x01 at `at` and
    // 0xE1 at `at` + 1. Callers must leave `size` bytes in range.
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * (size - 1 - i))) & 0xFF);
}

// The background with its frame header claiming width x height.
QByteArray jpegClaiming(int width, int height)
{
    QByteArray bytes = picture(QStringLiteral("background.jpg"));
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC2", 2)); // progressive frame header
    // After the marker, a frame header holds a two-byte length and a one-byte precision, so height
    // sits 5 bytes in and width 7. Only the claimed size changes; the scan data still belongs to
    // 408 x 481.
    putBigEndian(bytes, sof + 5, quint32(height), 2);
    putBigEndian(bytes, sof + 7, quint32(width), 2);
    return bytes;
}

// A box picture with its header claiming width x height, checksum mended.
QByteArray pngClaiming(int width, int height)
{
    QByteArray bytes = picture(QStringLiteral("box1.png"));
    // After the 8-byte signature and the 4-byte chunk length, "IHDR" lies at 12, with its width
    // and height at 16 and 20.
    putBigEndian(bytes, 16, quint32(width), 4);
    putBigEndian(bytes, 20, quint32(height), 4);
    // The CRC covers the chunk type and its 13 data bytes, 17 in all, and is stored right after
    // them at 29. Recomputing it leaves the claimed size as the only thing wrong with the header.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()) + 12, 17); // "IHDR" + data
    putBigEndian(bytes, 29, quint32(crc), 4);
    return bytes;
}

// The eight palette pictures the box tests run on; each is expected at 76 x 76 with a transparency
// chunk.
const QStringList kBoxPictures = {
    QStringLiteral("box1.png"), QStringLiteral("box5.png"), QStringLiteral("box6.png"), QStringLiteral("box7.png"),
    QStringLiteral("box8.png"), QStringLiteral("box9.png"), QStringLiteral("box10.png"), QStringLiteral("box11.png"),
};

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void background();
    void boxPictures_data();
    void boxPictures();
    void badInput_data();
    void badInput();
    void sizeLimits_data();
    void sizeLimits();
    void truncatedAnywhere_data();
    void truncatedAnywhere();
    void pictureBoxDrawsOverItsColour_data();
    void pictureBoxDrawsOverItsColour();
};

void TestPictures::background()
{
    const QByteArray bytes = picture(QStringLiteral("background.jpg"));
    const JpegInfo info = readJpegInfo(bytes);
    QVERIFY(info.valid);
    QVERIFY(info.progressive);
    QCOMPARE(info.components, 3);
    QCOMPARE(info.bitsPerComponent, 8);
    QCOMPARE(QSize(info.width, info.height), QSize(408, 481));

    const QImage image = decodeJpeg(bytes);
    QCOMPARE(image.size(), QSize(408, 481));
    // A three-component 8-bit JPEG is expected to come out as three 8-bit channels with no alpha.
    QCOMPARE(image.format(), QImage::Format_RGB888);
    // The dark blue banner along the top, the warm board below it.
    QVERIFY(image.pixelColor(200, 10).blue() > 150);
    QVERIFY(image.pixelColor(200, 10).red() < 80);
    QVERIFY(image.pixelColor(10, 240).red() > 200);
}

void TestPictures::boxPictures_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : kBoxPictures)
        QTest::newRow(qPrintable(name)) << name;
}

void TestPictures::boxPictures()
{
    QFETCH(QString, name);
    const QByteArray bytes = picture(name);
    const PngInfo info = readPngInfo(bytes);
    QVERIFY(info.valid);
    QVERIFY(info.palette);
    QCOMPARE(info.bitDepth, 8);
    QVERIFY(info.transparencyChunk);
    QCOMPARE(QSize(info.width, info.height), QSize(76, 76));

    const QImage image = decodePng(bytes);
    QCOMPARE(image.size(), QSize(76, 76));
    // Palette plus transparency chunk is expected to expand to four 8-bit channels.
    QCOMPARE(image.format(), QImage::Format_RGBA8888);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);     // transparent corner
    QCOMPARE(image.pixelColor(38, 38).alpha(), 255); // opaque middle
}

void TestPictures::badInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    // Each kind of damage below is built once from the JPEG and once from the PNG, so both
    // decoders see the same faults.
    for (const QString& name : QStringList{QStringLiteral("background.jpg"), QStringLiteral("box7.png")}) {
        const QByteArray good = picture(name);
        const QByteArray tag = name.toLatin1() + ": ";
        QTest::newRow(tag + "empty") << name << QByteArray();
        QTest::newRow(tag + "signature only") << name << good.left(8);
        QTest::newRow(tag + "half") << name << good.left(good.size() / 2);
        // Dropping the last two bytes removes a JPEG's end marker; in the PNG it cuts into the
        // final chunk's CRC.
        QTest::newRow(tag + "end marker cut") << name << good.left(good.size() - 2);

        QByteArray header = good;
        // Zeroes the 16 bytes from offset 2, keeping the first two signature bytes but wiping what
        // follows them.
        header.replace(2, 16, QByteArray(16, '\0'));
        QTest::newRow(tag + "header zeroed") << name << header;

        QByteArray tail = good;
        // For a 1000-byte picture, bytes 500 to 999 all become 0xFF.
        tail.replace(good.size() / 2, good.size() - good.size() / 2, QByteArray(good.size() - good.size() / 2, '\xFF'));
        QTest::newRow(tag + "second half overwritten") << name << tail;

        QByteArray flipped = good;
        for (qsizetype i = good.size() / 3; i < good.size() / 3 + 64; ++i)
            flipped[i] = char(~flipped[i]);
        QTest::newRow(tag + "bytes flipped in the middle") << name << flipped;

        QByteArray noise(good.size(), Qt::Uninitialized);
        // A fixed seed gives the same noise in every run, so a failing row can be reproduced.
        QRandomGenerator generator(42);
        for (char& c : noise)
            c = char(generator.bounded(256));
        QTest::newRow(tag + "noise") << name << noise;

        // Each decoder is given the other format's bytes and must refuse them.
        QTest::newRow(tag + "the other format") << name
                                                << picture(isJpegName(name) ? QStringLiteral("box7.png")
                                                                            : QStringLiteral("background.jpg"));
    }

    // Headers claiming more than the limits allow.
    QTest::newRow("JPEG wider than the limit") << QStringLiteral("x.jpg") << jpegClaiming(kMaxPictureSide + 1, 481);
    // 60000 fits in the two-byte size fields of a JPEG frame header, so the header still parses as
    // a size.
    QTest::newRow("JPEG claiming 60000 x 60000") << QStringLiteral("x.jpg") << jpegClaiming(60000, 60000);
    QTest::newRow("PNG taller than the limit") << QStringLiteral("x.png") << pngClaiming(76, kMaxPictureSide + 1);
    // Width times height here needs 62 bits, past any 32-bit count of pixels or bytes.
    QTest::newRow("PNG claiming 2^31 - 1") << QStringLiteral("x.png") << pngClaiming(0x7FFFFFFF, 0x7FFFFFFF);
    QTest::newRow("PNG of zero width") << QStringLiteral("x.png") << pngClaiming(0, 76);
    // A valid picture followed by kMaxPictureBytes zero bytes, so the input exceeds the limit
    // whatever the picture's own length.
    QTest::newRow("PNG over the byte limit")
        << QStringLiteral("x.png") << picture(QStringLiteral("box1.png")) + QByteArray(kMaxPictureBytes, '\0');
}

void TestPictures::badInput()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    // Every row expects a null image, never a partly decoded one.
    QVERIFY(decode(name, bytes).isNull());
}

void TestPictures::sizeLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("drawn");
    const int max = kMaxPictureSide;
    // Each format is tested at the limit and one past it, in both directions; the other side is 2,
    // so the pictures stay small.
    for (const char* format : {"jpg", "png"}) {
        const QString name = QStringLiteral("x.") + QLatin1String(format);
        QTest::addRow("%s %d wide", format, max) << name << QSize(max, 2) << true;
        QTest::addRow("%s %d wide", format, max + 1) << name << QSize(max + 1, 2) << false;
        QTest::addRow("%s %d tall", format, max) << name << QSize(2, max) << true;
        QTest::addRow("%s %d tall", format, max + 1) << name << QSize(2, max + 1) << false;
    }
}

// Genuine pictures at the size limits, written by Qt's own encoders.
void TestPictures::sizeLimits()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, drawn);
    QImage source(size, QImage::Format_RGB32);
    source.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(source.save(&buffer, isJpegName(name) ? "JPG" : "PNG"));
    const QImage image = decode(name, bytes);
    QCOMPARE(image.isNull(), !drawn);
    if (drawn)
        QCOMPARE(image.size(), size);
}

void TestPictures::truncatedAnywhere_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("step");
    // A coarser step for the JPEG keeps the number of cut lengths it tries down.
    QTest::newRow("background.jpg") << QStringLiteral("background.jpg") << 97;
    for (const QString& name : kBoxPictures)
        QTest::newRow(qPrintable(name)) << name << 7;
}

void TestPictures::truncatedAnywhere()
{
    QFETCH(QString, name);
    QFETCH(int, step);
    const QByteArray good = picture(name);
    // Starts at the empty cut and stops before the full size, so every cut is strictly shorter
    // than the picture.
    for (qsizetype length = 0; length < good.size(); length += step) {
        // A copy of just that many bytes, so a read past the end would show.
        const QByteArray cut(good.constData(), length);
        if (!decode(name, cut).isNull())
            QFAIL(qPrintable(QStringLiteral("%1 cut to %2 bytes was drawn").arg(name).arg(length)));
    }
}

void TestPictures::pictureBoxDrawsOverItsColour_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("decoded picture") << decodePng(picture(QStringLiteral("box5.png"))) << true;
    // The first 100 bytes of the same picture, expected to decode to a null image.
    QTest::newRow("picture that failed to decode") << decodePng(picture(QStringLiteral("box5.png")).left(100))
                                                    << false;
}

void TestPictures::pictureBoxDrawsOverItsColour()
{
    QFETCH(QImage, picture);
    QFETCH(bool, drawn);
    PictureBox box;
    box.resize(32, 32);
    box.setPicture(picture);
    const QImage shot = box.grab().toImage();
    const QColor face = box.palette().color(QPalette::Window);

    QCOMPARE(shot.size(), QSize(32, 32));
    // The corner of box5.png is transparent, as boxPictures checks for every box picture.
    QCOMPARE(shot.pixelColor(0, 0), face); // a transparent pixel shows the box's colour
    // The middle differs from the box's colour only when a picture was set; a null picture must
    // leave the colour showing.
    QCOMPARE(shot.pixelColor(16, 16) != face, drawn);
    if (drawn) {
        // The box is expected to scale the picture smoothly to its full 32 x 32, ignoring aspect,
        // so the test scales the same way and compares only the RGB of the middle pixel.
        const QImage expected = picture.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QColor middle = expected.pixelColor(16, 16);
        QCOMPARE(shot.pixelColor(16, 16).rgb(), middle.rgb()); // an opaque pixel of the picture
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
