/*
 * Loads the display page option lists into combos. Each loader hands its fixed entry list from
 * DisplayPageLists to vocab::LoadOptionCombo, along with listIndex and, where the loader takes
 * one, includeAll.
 */
#include "vocabulary/DisplayPageCombos.h"

#include "vocabulary/DisplayPageLists.h"
#include "vocabulary/OptionCombo.h"

void LoadSlotCombo(QComboBox* combo, int listIndex) {
    // The slot loader has no includeAll parameter and passes none on, so LoadOptionCombo's own
    // default applies to the slot list.
    vocab::LoadOptionCombo(combo, vocab::SlotEntries(), listIndex);
}

void LoadDisplaySliceCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::DisplaySliceEntries(), listIndex, includeAll);
}

void LoadDisplayDurationCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::DisplayDurationEntries(), listIndex, includeAll);
}

void LoadDisplayColorCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::DisplayColorEntries(), listIndex, includeAll);
}

void LoadDisplayEffectCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::DisplayEffectEntries(), listIndex, includeAll);
}

void LoadDisplayFontHeightCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::DisplayFontHeightEntries(), listIndex, includeAll);
}

void LoadDisplayAlignmentCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::DisplayAlignmentEntries(), listIndex, includeAll);
}
