/*
 * Fills a data-driven QtTest case with a `key` column and a `modifiers` column, and six rows:
 * Return plain and with Ctrl, Shift or Alt, and keypad Enter alone or with all three.
 */
#pragma once

#include <QTest>

namespace lumora::test {

// Columns `key` and `modifiers`: every way the user presses Enter.
inline void addEnterKeyRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier);
    // Keys from the number pad come as Qt::Key_Enter carrying KeypadModifier.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Ctrl+Shift+Alt+keypad Enter")
        << int(Qt::Key_Enter) << (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier);
}

} // namespace lumora::test
