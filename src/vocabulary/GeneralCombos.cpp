/*
 * Loads the general setting lists into combos by handing each list, either a table's entries or a
 * plain entry list, to vocab::LoadOptionCombo with listIndex.
 */
#include "vocabulary/GeneralCombos.h"

#include "vocabulary/GeneralLists.h"
#include "vocabulary/OptionCombo.h"

void LoadOffOnCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::OffOnTable().entries, listIndex);
}

void LoadZeroToNineCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::ZeroToNineEntries(), listIndex);
}

void LoadZeroToEightCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::ZeroToEightEntries(), listIndex);
}

void LoadOffLowMedHighCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::OffLowMedHighTable().entries, listIndex, includeAll);
}

void LoadNoneTo99Combo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::NoneTo99Entries(), listIndex);
}

void LoadDefaultOneToFourCombo(QComboBox* combo, int listIndex, bool includeDefault) {
    // includeAll is always false here; includeDefault is passed on, and it concerns the entry
    // marked Listing::kOptional.
    vocab::LoadOptionCombo(combo, vocab::DefaultOneToFourEntries(), listIndex, false,
                           includeDefault);
}
