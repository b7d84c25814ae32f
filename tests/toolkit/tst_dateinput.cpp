/*
 * Tests normaliseDateInput against a table of typed strings and the form each should show, with an
 * empty string for input it rejects. readsDatesAndTimes checks each row; shownFormReadsAsItself
 * reuses the table and feeds each expected form back in, so every shown form, and the empty
 * result, must read as itself.
 */
#include "toolkit/dateinput.h"

#include <QTest>

using lumora::normaliseDateInput;
using namespace Qt::Literals::StringLiterals;

class TestDateInput : public QObject
{
    Q_OBJECT

private slots:
    void readsDatesAndTimes_data();
    void readsDatesAndTimes();
    void shownFormReadsAsItself_data();
    void shownFormReadsAsItself();
};

void TestDateInput::readsDatesAndTimes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Separators and unit characters.
    QTest::newRow("dashes") << u"2024-5-1"_s << u"2024年5月1日"_s;
    // Any of '-', '/', '.' and ':' separates parts, and the result always uses the unit
    // characters.
    QTest::newRow("slashes") << u"2024/5/1"_s << u"2024年5月1日"_s;
    QTest::newRow("dots") << u"2024.5.1"_s << u"2024年5月1日"_s;
    QTest::newRow("colons") << u"2024:5:1"_s << u"2024年5月1日"_s;
    QTest::newRow("mixed separators") << u"2024-5/1"_s << u"2024年5月1日"_s;
    QTest::newRow("units") << u"2024年5月1日"_s << u"2024年5月1日"_s;
    // Units and separators may mix within one input.
    QTest::newRow("units and separators") << u"2024年5-1 8:30"_s << u"2024年5月1日8时30分"_s;
    QTest::newRow("all units") << u"2024年5月1日12时30分15秒"_s << u"2024年5月1日12时30分15秒"_s;
    QTest::newRow("blank after 日") << u"2024年5月1日 12时"_s << u"2024年5月1日12时"_s;
    QTest::newRow("separator before the time") << u"2024-5-1-12"_s << u"2024年5月1日12时"_s;
    QTest::newRow("time with units") << u"2024-5-1 12时30分"_s << u"2024年5月1日12时30分"_s;

    // One- and two-digit parts, leading zeros dropped.
    QTest::newRow("two-digit parts") << u"2024-05-01 08:05:09"_s << u"2024年5月1日8时5分9秒"_s;
    // Leading zeros vanish: "08:05:09" shows as 8时5分9秒.
    QTest::newRow("one-digit parts") << u"2024-5-1 8:5:9"_s << u"2024年5月1日8时5分9秒"_s;
    // More than two digits for month, day or hour is rejected even when the value fits, as with
    // 005.
    QTest::newRow("three-digit month") << u"2024-005-1"_s << QString();
    QTest::newRow("three-digit day") << u"2024-5-001"_s << QString();
    QTest::newRow("three-digit hour") << u"2024-5-1 012"_s << QString();
    QTest::newRow("five-digit year") << u"02024-5-1"_s << QString();

    // The time goes down to its last part that is not zero.
    QTest::newRow("hour only") << u"2024-5-1 7"_s << u"2024年5月1日7时"_s;
    // Zero parts at the end are dropped: 12:30:00 shows down to 分, and 0:0:0 shows no time at all.
    QTest::newRow("zero second") << u"2024-5-1 12:30:00"_s << u"2024年5月1日12时30分"_s;
    QTest::newRow("zero minute and second") << u"2024-5-1 12:00:00"_s << u"2024年5月1日12时"_s;
    QTest::newRow("midnight") << u"2024-5-1 0:0:0"_s << u"2024年5月1日"_s;
    QTest::newRow("zero hour, minute set") << u"2024-5-1 0:30"_s << u"2024年5月1日0时30分"_s;
    // Zeros before a non-zero part stay: 0:0:5 keeps 0时0分.
    QTest::newRow("only the second set") << u"2024-5-1 0:0:5"_s << u"2024年5月1日0时0分5秒"_s;

    // Ranges.
    QTest::newRow("month 13") << u"2024-13-1"_s << QString();
    QTest::newRow("month 0") << u"2024-0-1"_s << QString();
    QTest::newRow("day 0") << u"2024-4-0"_s << QString();
    QTest::newRow("31 April") << u"2024-4-31"_s << QString();
    QTest::newRow("30 February") << u"2024年2月30日"_s << QString();
    // Leap years follow the Gregorian rule: divisible by 4, except centuries not divisible by 400,
    // so 2024 and 2000 have 29 February and 2023 and 1900 do not.
    QTest::newRow("29 February 2024") << u"2024-2-29"_s << u"2024年2月29日"_s;
    QTest::newRow("29 February 2023") << u"2023-2-29"_s << QString();
    QTest::newRow("29 February 1900") << u"1900-2-29"_s << QString();
    QTest::newRow("29 February 2000") << u"2000-2-29"_s << u"2000年2月29日"_s;
    // Hours run 0 to 23, minutes and seconds 0 to 59.
    QTest::newRow("hour 24") << u"2024-5-1 24"_s << QString();
    QTest::newRow("minute 60") << u"2024-5-1 23:60"_s << QString();
    QTest::newRow("second 60") << u"2024-5-1 23:59:60"_s << QString();
    QTest::newRow("last second of a day") << u"2024-5-1 23:59:59"_s << u"2024年5月1日23时59分59秒"_s;
    // Years run from 100 to 9999, written with three or four digits; "0100" counts as four digits
    // and shows as 100.
    QTest::newRow("year 99") << u"99-1-1"_s << QString();
    QTest::newRow("two-digit year") << u"24-5-1"_s << QString();
    QTest::newRow("year 100") << u"100-1-1"_s << u"100年1月1日"_s;
    QTest::newRow("year 0100") << u"0100-1-1"_s << u"100年1月1日"_s;
    QTest::newRow("year 9999") << u"9999-12-31 23:59:59"_s << u"9999年12月31日23时59分59秒"_s;
    QTest::newRow("year 10000") << u"10000-1-1"_s << QString();

    // The zero date.
    QTest::newRow("zero date") << u"1899-12-30"_s << QString();
    QTest::newRow("zero date with units") << u"1899年12月30日"_s << QString();
    QTest::newRow("zero date at midnight") << u"1899-12-30 0:0:0"_s << QString();
    QTest::newRow("a second after the zero date") << u"1899-12-30 0:0:1"_s << u"1899年12月30日0时0分1秒"_s;
    QTest::newRow("day before the zero date") << u"1899-12-29"_s << u"1899年12月29日"_s;

    // What may follow the last number.
    QTest::newRow("text after 秒") << u"2024年5月1日12时30分15秒 and more"_s << u"2024年5月1日12时30分15秒"_s;
    QTest::newRow("digits after 秒") << u"2024-5-1 12:30:15秒2024-5-1"_s << u"2024年5月1日12时30分15秒"_s;
    QTest::newRow("text after the second") << u"2024-5-1 12:30:15xyz"_s << QString();
    QTest::newRow("text after 日") << u"2024年5月1日xyz"_s << QString();
    QTest::newRow("text after 分") << u"2024年5月1日12时30分x"_s << QString();
    QTest::newRow("seventh number") << u"2024-5-1 12:30:15:10"_s << QString();
    QTest::newRow("separator at the end") << u"2024-5-1-"_s << QString();
    QTest::newRow("blank at the end") << u"2024-5-1 "_s << QString();
    QTest::newRow("line break at the end") << u"2024-5-1\n"_s << QString();

    // Anything else.
    QTest::newRow("letters") << u"abc"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    // A single blank is allowed only before the time; leading, doubled or date-separating blanks
    // and tabs are rejected.
    QTest::newRow("leading blank") << u" 2024-5-1"_s << QString();
    QTest::newRow("blanks between date parts") << u"2024 5 1"_s << QString();
    QTest::newRow("two blanks before the time") << u"2024-5-1  12"_s << QString();
    QTest::newRow("tabs") << u"2024\t5\t1"_s << QString();
    QTest::newRow("year and month only") << u"2024-5"_s << QString();
    QTest::newRow("year and month with units") << u"2024年5月"_s << QString();
    QTest::newRow("doubled separator") << u"2024--5-1"_s << QString();
    QTest::newRow("units out of place") << u"2024月5日1"_s << QString();
    QTest::newRow("秒 after the day") << u"2024-5-1秒"_s << QString();
    // Only ASCII digits count.
    QTest::newRow("full-width digits") << u"２０２４-5-1"_s << QString();
    QTest::newRow("day first") << u"1/5/2024"_s << QString();
    QTest::newRow("sign") << u"+2024-5-1"_s << QString();
    // A million digits form no year and read as nothing; the next row shows a million characters
    // after 秒 still ignored.
    QTest::newRow("a million digits") << QString(1'000'000, u'9') << QString();
    QTest::newRow("a million characters after 秒")
        << (u"2024-5-1 1:2:3秒"_s + QString(1'000'000, u'年')) << u"2024年5月1日1时2分3秒"_s;
}

void TestDateInput::readsDatesAndTimes()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(normaliseDateInput(typed), shown);
}

void TestDateInput::shownFormReadsAsItself_data()
{
    // Only the shown column is used; rejected rows check that an empty string stays empty.
    readsDatesAndTimes_data();
}

// Leaving the box a second time changes nothing.
void TestDateInput::shownFormReadsAsItself()
{
    QFETCH(QString, shown);
    QCOMPARE(normaliseDateInput(shown), shown);
}

// Creates only a QCoreApplication; these tests use no widgets.
QTEST_GUILESS_MAIN(TestDateInput)
#include "tst_dateinput.moc"
