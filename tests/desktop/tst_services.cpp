// The real services once each: the browser opener, the clipboard, the boxes.
#include "desktop/clipboard.h"
#include "desktop/language.h"
#include "desktop/messageboxes.h"
#include "desktop/urlopener.h"
#include "support/messageboxwatch.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumora;
using lumora::test::whenMessageBoxOpens;

class TestServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openUrlPassesTextAsOneArgument_data();
    void openUrlPassesTextAsOneArgument();
    void clipboardHoldsPlainText();
    void noticeShowsTextLiterally();
    void questionOffersYesAndNo();
    void qtSpeaksChinese();

private:
    // This holds the xdg-open script and its args file, and is removed along with the test object.
    QTemporaryDir m_dir;
};

void TestServices::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A stand-in for xdg-open, first on PATH, that writes its arguments NUL-separated.
    const QString stub = m_dir.filePath(QStringLiteral("xdg-open"));
    QFile script(stub);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes the argument count and then each argument, every one followed by a NUL,
    // into a file named with its process id, then renames it to args, so the test never reads a
    // half-written file.
    script.write("#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/args.$$\"\n"
                 "printf '%s\\0' \"$#\" \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$(dirname \"$0\")/args\"\n");
    script.close();
    // The script must be executable, or the PATH lookup cannot run it.
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    // The directory is put first on PATH for the whole process, so this script is found before any
    // system opener.
    qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + qgetenv("PATH"));
}

void TestServices::openUrlPassesTextAsOneArgument_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("address") << QStringLiteral("https://www.lumora.example/123");
    QTest::newRow("empty") << QString();
    QTest::newRow("leading dash") << QStringLiteral("--help");
    QTest::newRow("shell words") << QStringLiteral("x; touch pwned $(id) `id` | cat > /tmp/y & \"'");
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc\x01\x1b[31m");
    QTest::newRow("chinese and blanks") << QStringLiteral("  请输入房间ID号 ");
    QTest::newRow("100000 characters") << QString(100000, QLatin1Char('7'));
}

void TestServices::openUrlPassesTextAsOneArgument()
{
    QFETCH(QString, text);
    const QString argsFile = m_dir.filePath(QStringLiteral("args"));
    // The previous row's file is removed, so the wait below only ends when this call's output
    // arrives.
    QFile::remove(argsFile);

    ProcessUrlOpener(QStringLiteral("xdg-open")).OpenUrl(text);

    // This waits up to 10 seconds, allowing for the opener running the script after OpenUrl has
    // returned.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argsFile), 10000);
    QFile file(argsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> fields = file.readAll().split('\0');
    // For example, an empty text gives the bytes "1\0\0", which split into "1", "" and "", still
    // three fields.
    QCOMPARE(fields.size(), 3); // count, the argument, and the empty tail
    QCOMPARE(fields.at(0), QByteArray("1"));
    // The whole text must come back unchanged, control characters and blanks included, read back
    // as UTF-8.
    QCOMPARE(QString::fromUtf8(fields.at(1)), text);
}

void TestServices::clipboardHoldsPlainText()
{
    const QString text = QStringLiteral("<b>复制</b> https://www.lumora.example/");
    SystemClipboard().SetClipboardText(text);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), text);
    // The clipboard must carry the markup only as plain text, with no HTML alternative.
    QVERIFY(!data->hasHtml());
}

void TestServices::noticeShowsTextLiterally()
{
    QWidget owner;
    owner.show();
    // A second shown window is there so the box has a choice of windows besides its owner.
    QWidget other;
    other.show();
    // This stays false unless the callback ran, so a box that never opened fails the test.
    bool seen = false;
    whenMessageBoxOpens([&](QMessageBox* box) {
        seen = true;
        QCOMPARE(box->text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->windowTitle(), QStringLiteral("提示"));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->parentWidget(), &owner);
        QCOMPARE(box->windowModality(), Qt::WindowModal); // other windows stay usable
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), QStringLiteral("确定"));
        box->buttons().first()->click();
    });
    SystemMessageBoxes().ShowNotice(&owner, QStringLiteral("<b>x</b>"));
    QVERIFY(seen);
}

void TestServices::questionOffersYesAndNo()
{
    for (const bool sayYes : {true, false}) {
        // The watch is registered anew for each answer before its question is asked.
        whenMessageBoxOpens([sayYes](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("版本更新<i>V2</i>"));
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(box->parentWidget(), nullptr);
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            QCOMPARE(box->defaultButton()->text(), QStringLiteral("是"));
            for (QAbstractButton* button : box->buttons())
                if (button->text() == (sayYes ? QStringLiteral("是") : QStringLiteral("否")))
                    button->click();
        });
        // Both the text and the title contain markup, which must stay literal: the title compare
        // above expects the tags unchanged.
        QCOMPARE(SystemMessageBoxes().AskYesNo(nullptr, QStringLiteral("有新版本可升级！<i>V2</i>"),
                                               QStringLiteral("版本更新<i>V2</i>")),
                 sayYes);
    }
}

void TestServices::qtSpeaksChinese()
{
    // After UseChineseTexts, Qt's own standard context menu for a line edit must offer 复制 among
    // its actions.
    UseChineseTexts(*qApp);
    QLineEdit box;
    // The caller owns the menu that createStandardContextMenu returns, so unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    // On failure, the message lists every action text, separated by '|'.
    QVERIFY2(texts.join(QLatin1Char(' ')).contains(QStringLiteral("复制")), qPrintable(texts.join(QLatin1Char('|'))));
}

QTEST_MAIN(TestServices)
#include "tst_services.moc"
