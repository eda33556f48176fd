#pragma once

// The scheduled-page editor's rows, their ghosting rules, the checks of Save,
// the record built from the rows and the texts of the opener's row.

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "basestation/editors/EditorRows.h"
#include "data/ScheduledPages.h"

namespace editors {

// Types above this are messages (97), not tones: no level, length, repeat or pause.
inline constexpr int kLastToneType = 90;
inline constexpr int kUserMessageType = 97;

// The entry of day 0-6 (Monday first) and event 1-100: its table index and
// record number; nothing outside the table.
struct ScheduledEntryAddress {
    int index = -1;
    int record = 0;
};
std::optional<ScheduledEntryAddress> ScheduledAddress(int day, int eventNo);

RowSpecs ScheduledPageRows();
// "08:15 AM" and back; an invalid text gives an invalid time.
QString ScheduledTimeText(const QTime& time);
QTime ScheduledTimeFromText(const QString& text);

RowValues ScheduledRowsFromRecord(const ScheduledPageRecord& record);
// The ghosting rules: rows that do not apply to the type and repeat are given
// their neutral values; returns the ghosted keys (the event row not counted).
QSet<QString> ApplyScheduledGhosting(RowValues& values);
QString ValidateScheduledText(const QString& key, const QString& text);

// Save's checks before the inactive question, in order; nullopt when they pass.
std::optional<RowRefusal> CheckScheduledPage(const RowSpecs& rows, const RowValues& values);
bool ScheduledEntryActive(const RowValues& values);
inline constexpr const char* kNotActivatedQuestion =
    "This scheduled event is not activated.\r\nAre you sure you want to continue? ";

// The record: all zero but what the rows give.
ScheduledPageRecord ScheduledRecordFromRows(const RowValues& values);
// Sub-items 1 to 10 of the opener's row.
QStringList ScheduledOpenerTexts(const RowValues& values);

}  // namespace editors
