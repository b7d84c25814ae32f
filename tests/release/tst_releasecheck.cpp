/*
 * Builds MainWindow on FakeServices and checks its release check: the single fetch made while the
 * window is built, how the fetched bytes are cut at a NUL and decoded, and how timer ticks and
 * presses on UpdateLabel compare the fetched and local boxes. The message box fake records every
 * box and answers from a queue, and the URL opener fake records what was opened. A tick prompts
 * only while the texts differ and stops the timer before its box shows. A yes from a tick opens
 * the installer address, a yes from a press the share page.
 */
#include "releasechecksupport.h"

#include "app/mainwindow.h"
#include "desktop/gbk.h"
#include "release/releasecheck.h"
#include "support/fakeservices.h"

#include "ui_mainwindow.h"

#include <QApplication>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

Settings testSettings()
{
    // Starts from the compiled-in settings, whose local version the tests treat as V1.55, and
    // replaces only the addresses the tests check.
    Settings s = Settings::compiledIn();
    s.updateHost = QStringLiteral("update.test");
    s.installerUrl = QStringLiteral("http://download.test/setup.exe");
    s.sharePageUrl = QStringLiteral("https://share.test/s/assistant");
    return s;
}

using Reply = std::optional<QByteArray>;

// The main window of a run whose start-up fetch got `reply`.
struct Run
{
    explicit Run(const Reply& reply)
    {
        // Set before the window is built, because the window makes its fetch while it is being
        // constructed.
        fs.http.reply = reply;
        window = std::make_unique<MainWindow>(testSettings(), fs.services());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    Ui::MainWindow& ui() { return window->ui(); }
    QTimer& timer() { return window->UpdateTimer(); }
    void tick() { tickUpdateTimer(*window); }
    void press(Qt::MouseButton button = Qt::LeftButton) { QTest::mouseClick(ui().UpdateLabel, button); }
    QList<FakeMessageBoxes::Shown>& shown() { return fs.messageBoxes.shown; }

    // Declared before window, so the window is destroyed before the fakes it was handed.
    FakeServices fs;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class ReleaseCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void fetchesOnceWhileStartingUpHidden()
    {
        FakeServices fs;
        bool prefixesFilled = false, readOnlyYet = true, visible = true;
        // Runs during the fetch and records the window's state at that moment: prefix box filled,
        // ReadOnlyCheck not yet checked, window not yet showing.
        fs.http.onGet = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<MainWindow*>(w)) {
                    prefixesFilled = !window->ui().SecondSiteFollowsPrefixBox->text().isEmpty();
                    readOnlyYet = window->ui().ReadOnlyCheck->isChecked();
                    visible = window->isVisible();
                }
            }
        };
        MainWindow window(testSettings(), fs.services());
        // 辅助版本号 in GBK.
        const QByteArray expected =
            "http://update.test:8090/softab/VireoLumora\xB8\xA8\xD6\xFA\xB0\xE6\xB1\xBE\xBA\xC5.txt";
        // Exactly one fetch, made in the constructor, to port 8090 of the update host with the
        // file name in GBK bytes.
        QCOMPARE(fs.http.addresses, QList<QByteArray>{expected});
        QCOMPARE(ReleaseCheck::VersionFileUrl(QStringLiteral("update.test")), expected);
        QVERIFY(prefixesFilled);
        QVERIFY(!readOnlyYet);
        QVERIFY(!visible);
        QVERIFY(fs.messageBoxes.shown.isEmpty());
        QCOMPARE(window.UpdateTimer().interval(), 5000);
        QCOMPARE(window.UpdateTimer().timerType(), Qt::PreciseTimer);  // never early
        QVERIFY(window.UpdateTimer().isActive());
    }

    void toTextEndsAtTheFirstNul()
    {
        // Eight bytes; everything from the first NUL on is dropped.
        QCOMPARE(ReleaseCheck::ToText(QByteArray("V1.55\0\0x", 8)), QByteArray("V1.55"));
        QCOMPARE(ReleaseCheck::ToText(QByteArray("\0V1.55", 6)), QByteArray());
        QCOMPARE(ReleaseCheck::ToText("V1.55\r\n"), QByteArray("V1.55\r\n"));
        QCOMPARE(ReleaseCheck::ToText(QByteArray()), QByteArray());
    }

    void sameReleaseTextNeverPrompts()
    {
        // Thirteen bytes, cut at the NUL to V1.55, which equals the local version, so no tick
        // prompts and the timer keeps running.
        Run run(QByteArray("V1.55\0ignored", 13));
        QCOMPARE(run.ui().FetchedVersionBox->text(), QStringLiteral("V1.55"));
        for (int i = 0; i < 3; ++i)
            run.tick();
        QVERIFY(run.shown().isEmpty());
        QVERIFY(run.timer().isActive());

        run.press();
        QCOMPARE(run.shown().size(), 1);
        // With equal texts a press shows a notice owned by the window, not the update question.
        QCOMPARE(run.shown()[0].kind, FakeMessageBoxes::Shown::Notice);
        QCOMPARE(run.shown()[0].owner, run.window.get());
        QCOMPARE(run.shown()[0].text, QStringLiteral("已经最新版本！V1.55"));
        QCOMPARE(run.shown()[0].title, QStringLiteral("提示"));
        QVERIFY(run.fs.urlOpener.opened.isEmpty());
        QVERIFY(run.timer().isActive());
    }

    void anyOtherTextPromptsAtTheFirstTickOnly_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("fetched");

        QTest::newRow("higher") << Reply("V1.56") << QStringLiteral("V1.56");
        QTest::newRow("lower") << Reply("V1.54") << QStringLiteral("V1.54");
        // The comparison is on exact text: case, a line end or an empty box all count as
        // different.
        QTest::newRow("lower-case v") << Reply("v1.55") << QStringLiteral("v1.55");
        QTest::newRow("line end") << Reply("V1.55\r\n") << QStringLiteral("V1.55\r\n");
        QTest::newRow("nothing came") << Reply() << QString();
        QTest::newRow("NUL first") << Reply(QByteArray("\0V1.55", 6)) << QString();
        QTest::newRow("GBK text") << Reply(toGbk(QStringLiteral("V1.56正式版"))) << QStringLiteral("V1.56正式版");
        // A trailing lead byte with nothing after it decodes as U+FFFD.
        QTest::newRow("invalid GBK") << Reply("V1.55\x81") << QStringLiteral("V1.55\uFFFD");
        // 0xFF is no lead byte, so it becomes U+FFFD and the following 0x30 stays as "0".
        QTest::newRow("invalid GBK inside") << Reply("V1.\xFF\x30" "55") << QStringLiteral("V1.\uFFFD055");
        QTest::newRow("rich-text look") << Reply("<b>x</b><img src=http://x.test/y.png>")
                                        << QStringLiteral("<b>x</b><img src=http://x.test/y.png>");
    }
    void anyOtherTextPromptsAtTheFirstTickOnly()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, fetched);
        Run run(reply);
        QCOMPARE(run.ui().FetchedVersionBox->text(), fetched);

        bool timerStoppedFirst = false;
        // Records, at the moment the box appears, whether the tick had already stopped the timer.
        run.fs.messageBoxes.onShow = [&] { timerStoppedFirst = !run.timer().isActive(); };
        run.fs.messageBoxes.answers = {false};
        run.tick();
        QCOMPARE(run.shown().size(), 1);
        verifyUpdatePrompt(run.shown()[0], fetched);
        QVERIFY(timerStoppedFirst);
        QVERIFY(!run.timer().isActive());
        QVERIFY(run.fs.urlOpener.opened.isEmpty());

        // Every press shows the same prompt again.
        run.fs.messageBoxes.answers = {false, false};
        run.press(Qt::LeftButton);
        run.press(Qt::RightButton);
        QCOMPARE(run.shown().size(), 3);
        verifyUpdatePrompt(run.shown()[1], fetched);
        verifyUpdatePrompt(run.shown()[2], fetched);
        QVERIFY(run.fs.urlOpener.opened.isEmpty());
        // Presses reuse the text already fetched; the start-up fetch stays the only one.
        QCOMPARE(run.fs.http.addresses.size(), 1);
    }

    void yesOpensTheDownloadPageOfItsCheck_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("opened");

        QTest::newRow("tick") << true << Qt::NoButton << QStringLiteral("http://download.test/setup.exe");
        QTest::newRow("left press") << false << Qt::LeftButton << QStringLiteral("https://share.test/s/assistant");
        QTest::newRow("right press") << false << Qt::RightButton << QStringLiteral("https://share.test/s/assistant");
    }
    void yesOpensTheDownloadPageOfItsCheck()
    {
        QFETCH(bool, automatic);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, opened);
        Run run(Reply("V1.56"));
        run.fs.messageBoxes.answers = {true};
        automatic ? run.tick() : run.press(button);
        QCOMPARE(run.shown().size(), 1);
        verifyUpdatePrompt(run.shown()[0], QStringLiteral("V1.56"));
        QCOMPARE(run.fs.urlOpener.opened, QStringList{opened});
        // A press leaves the timer running, while a tick that prompts stops it.
        QCOMPARE(run.timer().isActive(), !automatic);
    }

    void typedTextsCountFromTheNextCheck()
    {
        Run run(Reply("V1.56"));
        QLineEdit* fetched = run.ui().FetchedVersionBox;
        fetched->selectAll();
        // Typed over the fetched box to equal the local one, so the tick shows nothing and the
        // press shows the notice with the typed text.
        QTest::keyClicks(fetched, QStringLiteral("V1.55"));
        run.tick();
        run.press();
        QCOMPARE(run.shown().size(), 1);
        QCOMPARE(run.shown()[0].text, QStringLiteral("已经最新版本！V1.55"));

        QLineEdit* local = run.ui().LocalVersionBox;
        local->selectAll();
        // Now the local box differs; the next tick prompts with the fetched box's text, still
        // without fetching again.
        QTest::keyClicks(local, QStringLiteral("V2.0"));
        run.fs.messageBoxes.answers = {false};
        run.tick();
        QCOMPARE(run.shown().size(), 2);
        verifyUpdatePrompt(run.shown()[1], QStringLiteral("V1.55"));
        QCOMPARE(run.fs.http.addresses.size(), 1);
    }

    // A press while the texts differ and the timer still runs: the next tick
    // shows its own prompt over the open one, and each acts on its answer.
    void aTickDuringTheManualPromptShowsItsOwn_data()
    {
        QTest::addColumn<bool>("automaticAnswer");
        QTest::addColumn<bool>("manualAnswer");
        QTest::addColumn<QStringList>("opened");

        QTest::newRow("yes to the automatic one") << true << false << QStringList{"http://download.test/setup.exe"};
        QTest::newRow("yes to the manual one") << false << true << QStringList{"https://share.test/s/assistant"};
        QTest::newRow("yes to both") << true << true
                                     << QStringList{"http://download.test/setup.exe", "https://share.test/s/assistant"};
    }
    void aTickDuringTheManualPromptShowsItsOwn()
    {
        QFETCH(bool, automaticAnswer);
        QFETCH(bool, manualAnswer);
        QFETCH(QStringList, opened);
        Run run(Reply("V1.56"));
        FakeMessageBoxes& boxes = run.fs.messageBoxes;
        // The automatic prompt, opened last, is answered first.
        boxes.answers = {automaticAnswer, manualAnswer};
        boxes.onShow = [&] {
            // Cleared before ticking, so the box the tick shows does not tick again.
            boxes.onShow = nullptr;
            run.tick();
        };
        run.press();
        QCOMPARE(run.shown().size(), 2);
        verifyUpdatePrompt(run.shown()[0], QStringLiteral("V1.56"));
        verifyUpdatePrompt(run.shown()[1], QStringLiteral("V1.56"));
        // Each prompt acts on its own answer; with two yeses the installer, from the tick, opens
        // before the share page.
        QCOMPARE(run.fs.urlOpener.opened, opened);
        // The tick nested inside the manual prompt stopped the timer.
        QVERIFY(!run.timer().isActive());
    }
};

QTEST_MAIN(ReleaseCheckTest)
#include "tst_releasecheck.moc"
