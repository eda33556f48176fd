#pragma once

// The calendar event editor's rows without widgets: the twelve rows of a
// tone event, the ghosting rule by type, the rows of a record and the record
// of the rows, the checks of Save and the texts of the calendar window's
// row.

#include <QString>
#include <QStringList>
#include <optional>

#include "basestation/settingslist/SettingsRows.h"
#include "basestation/weekly/ToneEventRows.h"
#include "data/ScheduleFiles.h"

namespace cal {

// The type number in the Type row's code.
int RowsType(const SettingsRows& rows);

// The ghosting rule: every row but row 1 applicable, then by type the rows
// that do not apply ghosted with their neutral values ("None" and code 0,
// "Activate" and code 1, "00:00:00"), then Pause when Repeat is 0 and
// Duration when the action is not "Activate".
void UpdateCalendarEventStates(SettingsRows& rows);

// The rows of a record: Level 0 for types 96, 98 and 99, Length, Repeat and
// Pause 0 for 95, 96, 98 and 99; Duration in minutes for 95 and 96. Row 1
// ghosted.
void CalendarRowsFromRecord(const CalendarToneRecord& record, SettingsRows& rows);

// A fresh record (every spare byte zero) of the rows, dated `day`.
CalendarToneRecord CalendarRecordFromRows(const SettingsRows& rows, RecordDate day);

// A refused Save: the row to select and the message (exclamation, OK).
struct CalendarRefusal {
    QString key;
    QString message;
};
// Save's checks for the model identified at the last connection, in order:
// an empty row (Description may stay empty), a type the model does not
// support (95, 96, 98, 99 outside the base stations), the duration of a
// countdown, a device activation or an FM receiver activation, the FM
// receiver's "Deactivate", and the zone of an active event (1-900).
// Nothing when they all pass.
std::optional<CalendarRefusal> CheckCalendarEvent(const SettingsRows& rows, const QString& model);

// Columns 1 to 11 of the calendar window's row, from the editor's rows.
QStringList CalendarOpenerTexts(const SettingsRows& rows);

}  // namespace cal
