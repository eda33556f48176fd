#pragma once

// The calendar tone schedule's file as a store of day slots for the shared
// period operations (copy, default week, rotations), and switching the
// events of a period on or off. QtCore only.

#include <QDate>
#include <QString>

#include "basestation/eventschedule/CalendarOperations.h"

namespace cal {

// A day slot is 100 event records; what moves to another date is every field
// but Day; a day without events holds 100 blank events, a spare slot the same
// dated 01/01/1900; the default week fills the spare slots too; every
// operation keeps the file it replaces as "<path>.bak".
evs::DayStore ToneDayStore(const QString& path);

// Switches the events of the days from..to (of the period) off, or on where
// their zone is above 0, rewriting every record of those days; the file is
// replaced at once, so it holds all of the change or none of it. False after
// the message ("Please confirm the file ...", "Error reading database
// record." when the file cannot be read, "Error accessing database file."
// when the new one cannot be written).
bool SetEventsActiveState(const QString& path, const evs::CalendarPeriod& period, const QDate& from,
                          const QDate& to, bool active);

}  // namespace cal
