/*
 * Shifts a date by months or years with QDate and can move the result to the first or last day of
 * its period; any unit other than months or years returns QDate(1899, 12, 30).
 */
#include "core/DateRoutines.h"

namespace {
// Day 0 of a month is the last day of the month before it.
QDate LastDayBefore(int year, int month) { return QDate(year, month, 1).addDays(-1); }
QDate FirstDay(const QDate& d) { return QDate(d.year(), d.month(), 1); }
}  // namespace

QDate AddPeriod(const QDate& date, int unit, int count, int dayMode) {
    if (unit == period::kMonths) {
        const QDate shifted = date.addMonths(count);
        if (dayMode == period::kFirstDay) return FirstDay(shifted);
        if (dayMode == period::kLastDay) return FirstDay(shifted).addMonths(1).addDays(-1);
        return shifted;
    }
    if (unit == period::kYears) {
        if (dayMode == period::kFirstDay) return QDate(date.addYears(count).year(), 1, 1);
        if (dayMode == period::kLastDay) {
            // Worked example: 15 March 2024 with count 0 gives next = 15 March 2025, so the result
            // is 28 February 2025.
            const QDate next = date.addYears(count + 1);
            return LastDayBefore(next.year(), next.month());
        }
        return date.addYears(count);
    }
    return QDate(1899, 12, 30);
}
