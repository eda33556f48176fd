/*
 * Fills combo boxes from the clock format and clock font option tables through the shared
 * option-combo loader.
 */
#include "vocabulary/ClockDisplayCombos.h"

#include "vocabulary/ClockDisplayLists.h"
#include "vocabulary/OptionCombo.h"

void LoadClockFormatCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::ClockFormatTable().entries, listIndex);
}

void LoadClockFontCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::ClockFontTable().entries, listIndex);
}
