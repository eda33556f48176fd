/*
 * Fills combo boxes with the light and indicator lists through LoadOptionCombo, with each entry's
 * code as item data.
 */
#include "vocabulary/LightCombos.h"

#include "vocabulary/LightLists.h"
#include "vocabulary/OptionCombo.h"

void LoadLightColorCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::LightColorTable().entries, listIndex);
}

void LoadLightIntensityCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::LightIntensityTable().entries, listIndex);
}

// With includeOff false, "On" takes position 0; with it true, "Off" does and every later position
// shifts by one.
void LoadLightModeCombo(QComboBox* combo, int listIndex, bool includeOff) {
    vocab::LoadOptionCombo(combo, vocab::LightModeTable().entries, listIndex, false, includeOff);
}

void LoadBeepModeCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::BeepModeTable().entries, listIndex);
}

void LoadNumberedLabelCombo(QComboBox* combo, const QString& label, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::NumberedLabelTable(label).entries, listIndex);
}
