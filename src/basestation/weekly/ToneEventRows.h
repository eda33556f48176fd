#pragma once

// What the weekly and the calendar event editors share of their rows: the
// twelve rows of a tone event, the editors of list and picker rows and the
// coded lists the rows choose from.

#include <QString>
#include <functional>

#include "basestation/settingslist/SettingsRows.h"
#include "basestation/settingslist/SettingsValueEditor.h"

class QComboBox;

namespace weekly {

// The text of a list entry that stands for no value.
inline const QString kNone = QStringLiteral("None");

// A list row's editor of a width (twips) filled by `fill`.
RowEditorSpec ListRowEditor(int widthTwips, std::function<void(QComboBox*)> fill);
// A time picker from today 00:00:00 to rangeSeconds later, in a display
// format (literal parts in quotes); the row's value is written "HH:mm:ss"
// unless valueFormat says otherwise.
RowEditorSpec PickerRowEditor(const QString& format, int rangeSeconds,
                              const QString& valueFormat = QStringLiteral("HH:mm:ss"));

// The coded list a list row chooses from.
struct RowList {
    int listId = 102;
    QString suffix;
    int from = 0;
    int to = 0;
    QString firstText;
    QString lastText;
};

// Level with "None" (the types without a level) and without; Length and Repeat;
// Pause; Active.
RowList LevelList(bool withNone);
RowList DigitList();
RowList PauseList();
RowList ActiveList();
void FillRowList(QComboBox* combo, const RowList& list);
// The text of a code in a list (the list's first text for a code it lacks).
QString RowListText(const RowList& list, int code);

// What a tone event's type decides of its rows' editors.
enum class ToneDuration { None, Countdown, DeviceActivation, FmReceiver };
struct ToneEventKind {
    int zoneDigits = 3;
    std::function<void(QComboBox*)> fillType;  // the Type row's list
    bool levelWithNone = false;                // the type has no level
    ToneDuration duration = ToneDuration::None;
};
// The editor of a tone event's row (the same in the weekly and the calendar
// editors but for the kind): row 1 ghosted; Level "None" becomes "1" for a
// type with a level; Duration a picker of the type's range (countdown 80
// minutes, device activation 8 minutes, FM receiver 16 hours in minutes)
// while the action is "Activate", else fixed at 00:00:00 (ghosted when the
// type has none).
RowEditorSpec ToneEventRowEditor(SettingsRows& rows, const QString& key, const ToneEventKind& kind);

// The twelve rows "I1" .. "I12": Event No., Description, Time, Zone, Type,
// Level, Length, Repeat, Pause, Action Type, Duration, Active.
void AddWeeklyEventRows(SettingsRows& rows);

}  // namespace weekly
