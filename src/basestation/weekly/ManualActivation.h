#pragma once

// The manual activation dialog's rows without widgets: the nine rows, the
// ghosting rule, the rows filled from the remembered defaults, the checks of
// Send, the activation built from the rows and the defaults remembered.

#include <optional>

#include "basestation/settingslist/SettingsRows.h"
#include "basestation/weekly/WeeklyEventEditing.h"
#include "serial/Paging.h"

namespace manual {

// The nine rows "I1" .. "I9".
void AddManualRows(SettingsRows& rows);
// The type number of row 2.
int RowsType(const SettingsRows& rows);
// True for the types whose Level list starts with "None" when the editor opens.
bool LevelListWithNone(int type);

// The ghosting rule by type, then Repeat 0 (Pause) and an action other than
// "Activate" (Duration).
void UpdateManualStates(SettingsRows& rows);

// The rows from gSettings' manual defaults (a zone or action type of 0
// becomes 1 in gSettings first); Default "No".
void ManualRowsFromSettings(SettingsRows& rows);

// Send's row checks in order; nothing when they pass.
std::optional<weekly::WeeklyRefusal> CheckManualRows(const SettingsRows& rows);

// The activation of the rows: Number = zone, Type, Parameter1 = Length,
// Parameter2 = Level, Parameter3 = Repeat, Parameter4 = Pause, each 0-9.
ToneActivationRecord ManualActivationFromRows(const SettingsRows& rows);

// Stores the rows as the remembered defaults in gSettings (the caller saves).
void RememberManualDefaults(const SettingsRows& rows);

}  // namespace manual
