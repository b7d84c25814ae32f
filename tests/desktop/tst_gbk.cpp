/*
 * Checks toGbk and fromGbk in both directions on ASCII, Chinese text and the empty string, each
 * paired with its GBK bytes. It also checks that malformed GBK input decodes to text that holds
 * U+FFFD, so it can never pass for clean text with the bad bytes quietly dropped.
 */
#include "desktop/gbk.h"

#include <QtTest>

using namespace lumora;

class TestGbk : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void badBytesNeverVanish_data();
    void badBytesNeverVanish();
};

void TestGbk::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("gbk");
    QTest::newRow("ascii") << QStringLiteral("V1.55") << QByteArray("V1.55");
    QTest::newRow("hint") << QStringLiteral("请输入房间ID号") << QByteArray("\xC7\xEB\xCA\xE4\xC8\xEB\xB7\xBF\xBC\xE4ID\xBA\xC5");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestGbk::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, gbk);
    QCOMPARE(toGbk(text), gbk);
    QCOMPARE(fromGbk(gbk), text);
}

void TestGbk::badBytesNeverVanish_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("trailing lead byte") << QByteArray("V1.55\x81");
    QTest::newRow("0xFF") << QByteArray("\xFFV1.55");
    // The literal is split in two because a hex escape takes every hex digit that follows it, so
    // "\xFF55" would be read as one escape.
    QTest::newRow("0xFF inside") << QByteArray("V1.\xFF" "55");
    QTest::newRow("bad trail byte") << QByteArray("V1.55\x81\x20");
}

void TestGbk::badBytesNeverVanish()
{
    QFETCH(QByteArray, bytes);
    const QString text = fromGbk(bytes);
    // Each row is "V1.55" with bad bytes added, so equal text here would mean those bytes were
    // silently removed.
    QVERIFY(text != QStringLiteral("V1.55"));
    QVERIFY(text.contains(QChar::ReplacementCharacter));
}

QTEST_APPLESS_MAIN(TestGbk)
#include "tst_gbk.moc"
