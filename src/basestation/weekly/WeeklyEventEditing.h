#pragma once

// The weekly event editor's rows without widgets: the twelve rows, their
// lists, the ghosting rule, the record built from the rows, the checks of
// Save and the texts of the weekly window's row.

#include <QString>
#include <QStringList>
#include <optional>

#include "basestation/settingslist/SettingsRows.h"
#include "basestation/weekly/ToneEventRows.h"
#include "data/ScheduleFiles.h"

namespace weekly {

// The tone function number of row 5's code (code 0 counts as 9).
int RowsToneFunction(const SettingsRows& rows);

// The ghosting rule: every row but row 1 applicable, then the rows that do
// not apply to the type, a Repeat of 0 (Pause) and an action other than
// "Activate" (Duration) ghosted with their neutral values.
void UpdateWeeklyEventStates(SettingsRows& rows);

// The rows of a record; row 1 ghosted.
void WeeklyRowsFromRecord(const WeeklyToneRecord& record, SettingsRows& rows);

// A fresh record (every spare byte zero) from the rows.
WeeklyToneRecord WeeklyRecordFromRows(const SettingsRows& rows);

// A refused Save: the row to select and the message (exclamation, OK).
struct WeeklyRefusal {
    QString key;
    QString message;
};
// Save's checks 2, 4 and 5 (type support, durations, the FM action) for the
// detected model; nothing when they pass.
std::optional<WeeklyRefusal> CheckWeeklyEvent(const SettingsRows& rows, const QString& model);

// Columns 1 to 11 of the weekly window's row.
QStringList WeeklyOpenerTexts(const SettingsRows& rows);

// The table index of a weekday (0 = Monday) and event (1-48); nothing
// outside the table.
std::optional<int> WeeklyEventIndex(int weekday, int eventNo);

}  // namespace weekly
