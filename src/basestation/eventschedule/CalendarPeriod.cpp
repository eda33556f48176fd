#include "basestation/eventschedule/CalendarPeriod.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "core/DateRoutines.h"
#include "platform/DisplayLocale.h"

namespace evs {

namespace {
const QDate kDayZero(1899, 12, 30);
}  // namespace

CalendarPeriod PeriodFrom(const QDate& start) {
    CalendarPeriod p;
    p.start = QDate(start.year(), start.month(), 1);
    p.end = AddPeriod(p.start, period::kYears, 0, period::kLastDay);
    p.days = int(p.start.daysTo(p.end)) + 1;
    return p;
}

QDate RecordDateToDate(RecordDate value) {
    // The record layer's conversion: NaN, infinities and dates out of range
    // give an invalid date instead of an undefined cast.
    return FromRecordDate(std::trunc(value)).date();
}

RecordDate DateToRecordDate(const QDate& date) { return RecordDate(kDayZero.daysTo(date)); }

QDate WeekSunday(const QDate& d) { return d.addDays(-(d.dayOfWeek() % 7)); }

QDate WeekSaturday(const QDate& d) { return WeekSunday(d).addDays(6); }

QString ShortDate(const QDate& d) {
    return platform::DisplayLocale().toString(d, QLocale::ShortFormat);
}

}  // namespace evs
