#pragma once

#include "app/mainwindow.h"
#include "support/fakeservices.h"

#include <QTest>

namespace lumora::test {

// One tick of the main window's update timer, as its time-out delivers it.
inline void tickUpdateTimer(MainWindow& window)
{
    QMetaObject::invokeMethod(&window.UpdateTimer(), "timeout");
}

// The update prompt, built on this fetched release text.
inline void verifyUpdatePrompt(const FakeMessageBoxes::Shown& box, const QString& fetched)
{
    QCOMPARE(box.kind, FakeMessageBoxes::Shown::Question);
    QCOMPARE(box.text, QStringLiteral("有新版本可升级！") + fetched);
    QCOMPARE(box.title, QStringLiteral("版本更新") + fetched);
    // It has no owner, yet opens on the main window's screen.
    QVERIFY(qobject_cast<const MainWindow*>(box.screenOf));
}

} // namespace lumora::test
