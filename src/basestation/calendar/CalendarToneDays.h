#pragma once

// The calendar tone schedule's day model: a file of 372 day slots of 100
// events, event e of slot d being record d x 100 + e. Slot 0 holds the
// schedule start (the first day of a month), slot d the start + d days; the
// slots after the twelve-month period are dated 01/01/1900. Also the texts of
// the window's event list and the 14-character event entry of the device's
// "?CD" replies and "PCD" day frames. QtCore only.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/FileLayer.h"
#include "data/ScheduleFiles.h"

namespace cal {

using CalendarToneTable = std::vector<CalendarToneRecord>;  // element n - 1 = record n

inline constexpr int kEventsPerDay = kCalendarToneEntriesPerDay;  // 100
inline constexpr int kEntryLength = 14;
inline constexpr int kColumnCount = 12;

// The blank event e (1-100) of a slot dated `day`: 12:00 AM, zone 0, no
// description, type 1, length 0, level 1, repeat 0, pause 0, "Activate", no
// duration, inactive.
CalendarToneRecord BlankCalendarEvent(int eventNo, RecordDate day);
// A blank schedule of 37,200 records starting on 1 January of the year: its
// 365 or 366 days dated, the other slots 01/01/1900.
CalendarToneTable BlankCalendarYear(int year);
// The element of event e (1-100) of slot d in a table.
inline std::size_t EventIndex(int slot, int eventNo) {
    return std::size_t(slot) * kEventsPerDay + std::size_t(eventNo - 1);
}

// The schedule start a first record names: its day when that is the first
// of a month of the years 1900-9999; nothing for any other record.
std::optional<QDate> ScheduleStartOf(const CalendarToneRecord& first);

// The start of the schedule file: false, after "Error reading database
// record." (or the folder message when the file cannot be reached), for a
// file without a first record or whose first record names no start.
bool ReadScheduleStart(const QString& path, QDate& start);
// The 100 events of a slot (0-371); a record past the end of a short file
// reads as the blank event of a spare slot. False after the read message.
bool ReadCalendarDay(const QString& path, int slot, std::vector<CalendarToneRecord>& events);

// The twelve texts of an event's row: No., Description, Active, Time, Zone,
// Type, Level, Length, Repeat, Pause, Duration, Action Type.
QStringList CalendarRowTexts(const CalendarToneRecord& event);

// A date as the device names a day: "MMDD".
QString MonthDayText(const QDate& date);

// Decodes one 14-character entry (time HHNN, zone, type, p1-p4, "Y"/"N")
// into an event, leaving its Day and EventNo; false, with the event as it
// was, for an entry of another length, a character that is not a digit where
// digits stand, or a time that is no time of day.
bool DecodeCalendarEntry(const QString& entry, CalendarToneRecord& event);

// The 14-character entry of an event: time HHNN, zone, type, the four
// parameter digits of its type (countdown minutes and seconds; device
// activation "1" and its seconds, "1000" or "0000"; FM receiver on its
// minutes as hundreds, level, units, tens, or "9", level, "9", "9"; FM
// receiver off "0", level, "0", "0"; else length, level, repeat, pause) and
// "Y" or "N". Every field is kept to its width.
QString EncodeCalendarEntry(const CalendarToneRecord& event);
// The parameter of a day's "PCD" frame: the day's MMDD, then its events' entries
// in order until the frame holds eventsPerDay active ones (every entry of a
// day with fewer), then "*". `events` are the 100 events of the slot.
QString EncodeCalendarToneDay(const std::vector<CalendarToneRecord>& events, int eventsPerDay);
// Whether a day frame carries any entry.
bool DayFrameHasEntries(const QString& parameter);

}  // namespace cal
