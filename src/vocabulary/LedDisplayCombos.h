#pragma once

class QComboBox;

// Combo loaders of the LED display lists. Each empties the combo, adds its entries with their codes
// as item data and selects position listIndex (nothing when it lies past the
// last entry or is negative).

void LoadLineLayoutCombo(QComboBox* combo, int listIndex = 0);
void LoadDisplayFontCombo(QComboBox* combo, int listIndex = 0);
void LoadAlignmentCombo(QComboBox* combo, int listIndex = 0);
void LoadLevelNineCombo(QComboBox* combo, int listIndex = 0);
void LoadLevelNineAltCombo(QComboBox* combo, int listIndex = 0);
void LoadNoneToNineCombo(QComboBox* combo, int listIndex = 0);
void LoadNoneToNineAltCombo(QComboBox* combo, int listIndex = 0);
void LoadSwitchCombo(QComboBox* combo, int listIndex = 0);
void LoadPixelRowCombo(QComboBox* combo, int listIndex = 0);
void LoadDisplayTimeCombo(QComboBox* combo, int listIndex = 0);
