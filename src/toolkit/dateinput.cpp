/*
 * Reads free text as up to six numbers and rewrites a valid date into the box's display form.
 * readParts walks the text once, taking each run of digits and checking the character after it
 * against the separators or that part's own unit. normaliseDateInput needs at least year, month
 * and day, checks the ranges, turns down the zero date and formats the result. Time parts that
 * were never read stay zero from the initialiser.
 */
#include "dateinput.h"

#include <QDate>

namespace lumora {

namespace {

enum Part { Year, Month, Day, Hour, Minute, Second, PartCount };

constexpr char16_t kUnits[PartCount] = {u'年', u'月', u'日', u'时', u'分', u'秒'};
constexpr int kMaxDigits[PartCount] = {4, 2, 2, 2, 2, 2};

bool isSeparator(QChar c)
{
    return c == u'-' || c == u'/' || c == u'.' || c == u':';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The numbers of the text in order, or fewer than three when it is no date.
struct DateParts
{
    // Zero-initialised, so an hour, minute or second that is absent reads as 0.
    int values[PartCount] = {};
    int count = 0;
};

DateParts readParts(const QString& text)
{
    DateParts parts;
    const qsizetype end = text.size();
    qsizetype pos = 0;
    for (;;) {
        const int part = parts.count;
        int digits = 0;
        int value = 0;
        for (; pos < end && isDigit(text[pos]); ++pos) {
            // A run longer than the part allows ends the read: "20245-1-1" has five year digits
            // and comes back empty.
            if (++digits > kMaxDigits[part])
                return {};
            value = value * 10 + (text[pos].unicode() - u'0');
        }
        if (digits == 0)
            return {};
        parts.values[parts.count++] = value;

        if (pos == end)
            return parts;
        const QChar next = text[pos++];
        // Only this part's own unit is accepted: in "2024年5日1", 日 follows the month where 月 is
        // expected, and it is no separator, so the text is refused.
        if (next == QChar(kUnits[part])) {
            if (part == Second || pos == end)
                return parts; // whatever follows 秒 is ignored
            if (part == Day && text[pos] == u' ')
                ++pos;
        } else if (!isSeparator(next) && !(part == Day && next == u' ')) {
            return {};
        }
        // A trailing separator also fails on the next pass, because no digit follows it:
        // "2024-5-1-" comes back empty.
        if (parts.count == PartCount)
            return {}; // a separator after the second
    }
}

} // namespace

QString normaliseDateInput(const QString& text)
{
    const DateParts parts = readParts(text);
    // parts.count <= Day means fewer than three numbers were read, so there is no full date.
    if (parts.count <= Day)
        return {};
    const int year = parts.values[Year];
    const int month = parts.values[Month];
    const int day = parts.values[Day];
    const int hour = parts.values[Hour];
    const int minute = parts.values[Minute];
    const int second = parts.values[Second];
    if (year < 100 || year > 9999 || !QDate::isValid(year, month, day) || hour > 23 || minute > 59
        || second > 59)
        return {};
    const bool midnight = hour == 0 && minute == 0 && second == 0;
    if (midnight && year == 1899 && month == 12 && day == 30)
        return {}; // the zero date

    QString shown = QStringLiteral("%1年%2月%3日").arg(year).arg(month).arg(day);
    // For "2024-05-01 08:30" the parts are 2024, 5, 1, 8 and 30, with the second 0, so the result
    // is 2024年5月1日8时30分.
    if (second != 0)
        shown += QStringLiteral("%1时%2分%3秒").arg(hour).arg(minute).arg(second);
    else if (minute != 0)
        shown += QStringLiteral("%1时%2分").arg(hour).arg(minute);
    else if (hour != 0)
        shown += QStringLiteral("%1时").arg(hour);
    return shown;
}

} // namespace lumora
