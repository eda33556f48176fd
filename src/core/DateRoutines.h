#pragma once

#include <QDate>

namespace period {
enum Unit : int { kYears = 1, kMonths = 2 };
enum DayMode : int { kNone = 0, kFirstDay = 1, kLastDay = 2 };
}  // namespace period

// Shifts a date by Count months or years, to the first or last day of the
// period when DayMode asks. A day missing in the target month becomes that
// month's last day. For years with the last day, the result is the last day of
// the twelve months that start at the first of the month of Date + Count
// years. Any other unit gives the date value 0 (30 December 1899).
QDate AddPeriod(const QDate& date, int unit, int count, int dayMode);
