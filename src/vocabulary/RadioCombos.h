#pragma once

class QComboBox;

// Combo loaders of the radio and transmission lists. Each empties the combo, adds its entries with
// their codes as item data and selects position listIndex (nothing when it lies past the last entry
// or is negative).

void LoadChannelCombo(QComboBox* combo, int listIndex = 0);
void LoadRxBaudCombo(QComboBox* combo, int listIndex = 0);
void LoadDeviationCombo(QComboBox* combo, int from, int to, int listIndex = 0);
void LoadSquelchCombo(QComboBox* combo, int listIndex = 0);
void LoadLowMedHighCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadIfBandwidthCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadClockSyncCombo(QComboBox* combo, int listIndex = 0);
