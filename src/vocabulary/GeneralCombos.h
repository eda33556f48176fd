#pragma once

class QComboBox;

// Combo loaders of the general setting lists. Each empties the combo, adds its entries with their
// codes as item data and selects position listIndex (nothing when it lies past the last entry or is
// negative).

void LoadOffOnCombo(QComboBox* combo, int listIndex = 0);
void LoadZeroToNineCombo(QComboBox* combo, int listIndex = 0);
void LoadZeroToEightCombo(QComboBox* combo, int listIndex = 0);
void LoadOffLowMedHighCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadNoneTo99Combo(QComboBox* combo, int listIndex = 0);
void LoadDefaultOneToFourCombo(QComboBox* combo, int listIndex = 0, bool includeDefault = false);
