#pragma once

// The calendar assignment commands on the calendar file and its table in
// memory: apply a template to a period, remove the assignments of days,
// copy a period, apply one week to every week, and rotate by a day or a
// month. Each reads the records it changes, sets them and writes them back
// (the rotations replace the whole file, keeping "<base>.cta0"). Each shows
// its file message and returns false on failure. QtCore only.

#include <QDate>
#include <QString>
#include <functional>

#include "basestation/eventschedule/ScheduleModel.h"

namespace evs {

// Called for each day whose template changed (marker updates).
using DayChanged = std::function<void(const QDate& date, int templateNo)>;

// Days from..to take the template. False (and nothing changed, nothing
// shown) when from is after to.
bool ApplyTemplateToPeriod(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                           const QDate& from, const QDate& to, int templateNo,
                           const DayChanged& changed = {});
// Days first..last lose their template.
bool RemoveCalendarAssignment(const QString& path, CalendarTable& table,
                              const CalendarPeriod& period, const QDate& first, const QDate& last,
                              const DayChanged& changed = {});
// The last day a copy of from..to starting at copyTo reaches.
QDate CopyTargetEnd(const QDate& from, const QDate& to, const QDate& copyTo);
// Copies the templates of from..to to the days from copyTo on; every source
// is read before the first write. The target must end by the period's end.
bool CopyCalendarPeriod(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                        const QDate& from, const QDate& to, const QDate& copyTo);
// Every day of the period takes the template of its weekday in the week
// that starts on weekSunday (which must lie in the period).
bool ApplyDefaultWeek(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                      const QDate& weekSunday, const QString& dataFolder);

// The backup a rotation keeps: the path without its extension + ".cta0".
QString RotationBackupPath(const QString& path);
// Every template one day later (forward) or earlier; the end wraps round.
// The file then holds the period's days only.
bool RotateCalendarDays(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                        bool forward);
// The start month one month later (forward) or earlier; each date keeps its
// template, the month that leaves at one end comes back at the other one
// year later or earlier. The file holds 372 records.
bool RotateCalendarMonths(const QString& path, CalendarTable& table, const CalendarPeriod& period,
                          bool forward);

}  // namespace evs
