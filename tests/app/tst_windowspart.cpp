// Where the program's start loads its windows' part from: an absolute path
// always; beside the program, in its installed folder next to the program's,
// and, when the program's own path cannot be had, in the folder fixed when
// it was built.
#include "app/windowspart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumora;

class TestWindowsPart : public QObject
{
    Q_OBJECT

private slots:
    void pathOfThePart_data();
    void pathOfThePart();
};

void TestWindowsPart::pathOfThePart_data()
{
    // Paths below a scratch folder, written with a leading '/'.
    QTest::addColumn<QByteArray>("program");      // as the system gives it; "-": none
    QTest::addColumn<QStringList>("files");       // what exists
    QTest::addColumn<QByteArray>("fixedFolder");  // "relative:...": not absolute
    QTest::addColumn<QByteArray>("expected");     // empty: none

    const QString program = QStringLiteral("/bin/app");
    const QStringList both{program, QStringLiteral("/bin/part.so"), QStringLiteral("/lib/app/part.so")};
    QTest::newRow("beside the program") << QByteArray("/bin/app") << both << QByteArray("/fixed")
                                        << QByteArray("/bin/part.so");
    QTest::newRow("installed") << QByteArray("/bin/app") << QStringList{program, QStringLiteral("/lib/app/part.so")}
                               << QByteArray("/fixed") << QByteArray("/bin/../lib/app/part.so");
    QTest::newRow("nowhere: beside, to say so") << QByteArray("/bin/app") << QStringList{program}
                                                << QByteArray("/fixed") << QByteArray("/bin/part.so");
    QTest::newRow("program unknown") << QByteArray("-") << both << QByteArray("/fixed")
                                     << QByteArray("/fixed/part.so");
    QTest::newRow("program path not absolute") << QByteArray("relative:bin/app") << both << QByteArray("/fixed")
                                               << QByteArray("/fixed/part.so");
    QTest::newRow("program unknown, fixed folder not absolute")
        << QByteArray("-") << both << QByteArray("relative:lib/app") << QByteArray();
}

void TestWindowsPart::pathOfThePart()
{
    QFETCH(QByteArray, program);
    QFETCH(QStringList, files);
    QFETCH(QByteArray, fixedFolder);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray root = QFile::encodeName(dir.path());
    const auto below = [&root](const QByteArray& path) {
        return path.startsWith("relative:") ? path.mid(9) : path.isEmpty() ? path : root + path;
    };
    for (const QString& file : files) {
        const QString path = dir.path() + file;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile part(path);
        QVERIFY(part.open(QIODevice::WriteOnly));
    }
    // The program's path comes without a '\0'.
    const QByteArray programPath = program == "-" ? QByteArray() : below(program) + "garbage";
    const qsizetype size = programPath.size() - qsizetype(strlen("garbage"));
    const QByteArray fixed = below(fixedFolder);

    const OwnedBytes path = WindowsPartPath(program == "-" ? nullptr : programPath.constData(),
                                            program == "-" ? 0 : size_t(size),
                                            {"part.so", "../lib/app", fixed.constData()});
    QCOMPARE(QByteArray(path.data(), qsizetype(path.size())), below(expected));
}

QTEST_GUILESS_MAIN(TestWindowsPart)
#include "tst_windowspart.moc"
