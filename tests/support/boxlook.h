#pragma once

#include "toolkit/controls.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

namespace lumora::test {

// What the user sees of a one-line box: its text, whether it takes typing,
// its text colour (0x00BBGGRR) and the size of the font it is drawn in.
struct BoxLook
{
    QString text;
    bool readOnly = false;
    quint32 colour = 0;
    int points = 0;

    bool operator==(const BoxLook&) const = default;

    BoxLook withText(const QString& other) const
    {
        BoxLook look = *this;
        look.text = other;
        return look;
    }
};

inline BoxLook lookOf(const QLineEdit* box)
{
    return {box->text(), box->isReadOnly(), textColour(box), QFontInfo(box->font()).pointSize()};
}

// For QCOMPARE's message when two looks differ.
inline char* toString(const BoxLook& look)
{
    return QTest::toString(QStringLiteral("\"%1\" %2, colour 0x%3, %4 pt")
                               .arg(look.text, look.readOnly ? QStringLiteral("read-only") : QStringLiteral("editable"))
                               .arg(look.colour, 6, 16, QLatin1Char('0'))
                               .arg(look.points));
}

} // namespace lumora::test
