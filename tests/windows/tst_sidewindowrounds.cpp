// Opening and closing a side window over and over leaves nothing behind:
// no widget, and no memory that grows with the number of times.

#include "support/fakeservices.h"
#include "support/sidewindowrounds.h"

#include <QtTest>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// AddressSanitizer's count of the heap in use (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

using namespace lumora;
using namespace lumora::test;

namespace {

// Bytes of heap memory in use right now. glibc counts the blocks that each
// thread keeps back for reuse (its tcache) as in use, some hundred kilobytes
// that come and go; CTest runs this test with that cache off.
qint64 liveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

using Round = std::function<bool(MainWindow&)>;

} // namespace

Q_DECLARE_METATYPE(Round)

class TestSideWindowRounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingOutlivesTheWindow_data();
    void nothingOutlivesTheWindow();

private:
    std::unique_ptr<test::FakeServices> m_fakes;
    std::unique_ptr<MainWindow> m_main;
};

void TestSideWindowRounds::initTestCase()
{
#if !defined(__SANITIZE_ADDRESS__)
    QVERIFY2(qEnvironmentVariable("GLIBC_TUNABLES").contains(QLatin1String("glibc.malloc.tcache_count=0")),
             "run with GLIBC_TUNABLES=glibc.malloc.tcache_count=0, as CTest does, so that the heap in use is exact");
#endif
}

void TestSideWindowRounds::init()
{
    m_fakes = std::make_unique<test::FakeServices>();
    m_main = std::make_unique<MainWindow>(Settings::compiledIn(), m_fakes->services());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
}

void TestSideWindowRounds::cleanup()
{
    m_main.reset();
    m_fakes.reset();
    settle();
}

void TestSideWindowRounds::nothingOutlivesTheWindow_data()
{
    QTest::addColumn<Round>("round");
    QTest::newRow("game-assist window, close box") << Round(gameAssistRound);
    QTest::newRow("odds window, close area") << Round(oddsRound);
    QTest::newRow("gift-order window, Esc") << Round(giftOrderRound);
}

void TestSideWindowRounds::nothingOutlivesTheWindow()
{
    QFETCH(Round, round);
    const qsizetype widgets = QApplication::allWidgets().size();
    const qsizetype windows = QApplication::topLevelWidgets().size();

    // The first openings load code, fonts and the faces the window draws.
    constexpr int kWarmUp = 10;
    for (int i = 0; i < kWarmUp; ++i)
        QVERIFY2(round(*m_main), qPrintable(QStringLiteral("warm-up round %1").arg(i + 1)));
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);

    // The least heap in use after any of ten rounds: what one round leaves
    // for a moment (a queued event, a buffer not yet handed back) is not in
    // all of them.
    constexpr int kSamples = 10;
    const auto lowestHeapOverRounds = [&round, this]() -> std::optional<qint64> {
        qint64 lowest = std::numeric_limits<qint64>::max();
        for (int i = 0; i < kSamples; ++i) {
            if (!round(*m_main))
                return std::nullopt;
            lowest = std::min(lowest, liveHeapBytes());
        }
        return lowest;
    };
    constexpr int kRounds = 100; // between the middles of the two samples
    const std::optional<qint64> before = lowestHeapOverRounds();
    QVERIFY(before);
    for (int i = 0; i < kRounds - kSamples; ++i)
        QVERIFY2(round(*m_main), qPrintable(QStringLiteral("round %1").arg(i + 1)));
    const std::optional<qint64> after = lowestHeapOverRounds();
    QVERIFY(after);
    const qint64 grown = *after - *before;

    QCOMPARE(QApplication::allWidgets().size(), widgets);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    // Now and then Qt's own bookkeeping takes a block more (some ten
    // kilobytes, once); what a closed window leaves behind adds up round after
    // round (some kilobytes each, a hundred for the gift-order window).
    constexpr qint64 kSlack = 64 * 1024;
    QVERIFY2(grown < kSlack, qPrintable(QStringLiteral("%1 rounds left %2 more bytes of heap in use (%3 per round)")
                                            .arg(kRounds)
                                            .arg(grown)
                                            .arg(grown / kRounds)));
}

QTEST_MAIN(TestSideWindowRounds)
#include "tst_sidewindowrounds.moc"
