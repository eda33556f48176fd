#pragma once

class QComboBox;

// Combo loaders of the level and count lists. Each empties the combo, adds its entries with their
// codes as item data and selects position listIndex (nothing when it lies past the last entry or is
// negative).

void LoadTwoDigitOrNaCombo(QComboBox* combo, int listIndex = 0);
void LoadDefaultLevelFourCombo(QComboBox* combo, int listIndex = 0);
void LoadLevelFourCombo(QComboBox* combo, int listIndex = 0);
void LoadOneToFourCombo(QComboBox* combo, int listIndex = 0);
void LoadOneToNineCombo(QComboBox* combo, int listIndex = 0);
void LoadLevelFourAltCombo(QComboBox* combo, int listIndex = 0);
void LoadPlToneSlotCombo(QComboBox* combo, int listIndex = 0);
void LoadLevelNineMidCombo(QComboBox* combo, int listIndex = 0);
void LoadSizeCombo(QComboBox* combo, int listIndex = 0);
void LoadRepeatCountCombo(QComboBox* combo, int listIndex = 0);
