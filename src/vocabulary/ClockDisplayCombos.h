#pragma once

class QComboBox;

// Combo loaders of the LED display clock lists. Each empties the combo, adds its entries with their
// codes as item data and selects position listIndex (nothing when it lies past the last entry or is
// negative).

void LoadClockFormatCombo(QComboBox* combo, int listIndex = 0);
void LoadClockFontCombo(QComboBox* combo, int listIndex = 0);
