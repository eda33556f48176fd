#pragma once

class QComboBox;

// Combo loaders of the alphanumeric display page parameters. Each empties the combo, adds its
// entries with their codes as item data and selects position listIndex (nothing when it lies past
// the last entry or is negative).

void LoadSlotCombo(QComboBox* combo, int listIndex = 0);
void LoadDisplaySliceCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadDisplayDurationCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadDisplayColorCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadDisplayEffectCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadDisplayFontHeightCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadDisplayAlignmentCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
