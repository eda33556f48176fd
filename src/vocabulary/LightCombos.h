#pragma once

#include <QString>

class QComboBox;

// Combo loaders of the light and visual-indicator lists. Each empties the combo, adds its entries
// with their codes as item data and selects position listIndex (nothing when it lies past the last
// entry or is negative).

void LoadLightColorCombo(QComboBox* combo, int listIndex = 0);
void LoadLightIntensityCombo(QComboBox* combo, int listIndex = 0);
void LoadLightModeCombo(QComboBox* combo, int listIndex = 0, bool includeOff = false);
void LoadBeepModeCombo(QComboBox* combo, int listIndex = 0);
void LoadNumberedLabelCombo(QComboBox* combo, const QString& label, int listIndex = 0);
