#pragma once

class QComboBox;

// Combo loaders of the tone, alert and schedule-event lists. Each empties the combo, adds its
// entries with their codes as item data and selects position listIndex (nothing when it lies past
// the last entry or is negative).

void LoadWeekDayCombo(QComboBox* combo, int listIndex = 0);
void LoadToneFunctionCombo(QComboBox* combo, int listIndex = 0, int from = 1, int to = 16);
void LoadDeviceFunctionCombo(QComboBox* combo, int listIndex = 0, int from = 1, int to = 99,
                             bool includeUserMessage = false, bool includeSpecials = false,
                             bool allCustom = false);
void LoadActivationActionCombo(QComboBox* combo, int listIndex = 0);
