#pragma once

// The twelve-month period of a calendar schedule (the events schedule's
// calendar assignment and the calendar tone schedule): from the first day of
// the start month to the last day of the twelfth month, one day slot a day.
// Dates as the record files store them, the week of a date and the short
// date text. QtCore only.

#include <QDate>
#include <QString>

#include "data/RecordCodec.h"

namespace evs {

// Twelve whole months from the first day of the start month: S, E and N.
struct CalendarPeriod {
    QDate start;
    QDate end;
    int days = 0;
    bool Contains(const QDate& d) const { return d.isValid() && d >= start && d <= end; }
    // Slot (0-based) of a date in the period, -1 outside.
    int SlotOf(const QDate& d) const { return Contains(d) ? int(start.daysTo(d)) : -1; }
    QDate DateOf(int slot) const { return start.addDays(slot); }
};
CalendarPeriod PeriodFrom(const QDate& start);

// A record's date as a day (its time of day dropped); invalid for a value no
// date can have (NaN, infinities, outside the years 100-9999).
QDate RecordDateToDate(RecordDate value);
RecordDate DateToRecordDate(const QDate& date);

// The Sunday and the Saturday of a date's week.
QDate WeekSunday(const QDate& d);
QDate WeekSaturday(const QDate& d);

// The system's short date form.
QString ShortDate(const QDate& d);

}  // namespace evs
