#pragma once

#include <QString>

namespace lumora {

// The date input mode of an edit box, as a pure routine over its text.
//
// Reads the text as a date and time: a year of up to four digits, a month and
// a day, then optionally an hour, a minute and a second, each of up to two
// digits. Each number is followed by one of "-", "/", "." or ":", or by its
// own unit character (年 月 日 时 分 秒); a single blank may also stand between
// the day and the hour, after 日 as well. The text must end after the last
// number or its unit character; after 秒 anything may follow and is ignored.
//
// A valid date (year 100 to 9999, a day that exists in the Gregorian
// calendar, hour 0 to 23, minute and second 0 to 59) comes back in the box's
// display form without leading zeros: 2024年5月1日, followed by 时 分 秒 parts
// down to the last one that is not zero (2024年5月1日8时, 2024年5月1日0时30分).
// Everything else comes back empty, and so does midnight of 30 December 1899,
// the zero date. A two-digit year is taken as it stands (24 is year 24, and so
// too early). The result read again gives itself.
QString normaliseDateInput(const QString& text);

} // namespace lumora
