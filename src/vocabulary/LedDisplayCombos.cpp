/*
 * Loads the LED display lists into combos by passing each table's entries and listIndex to
 * vocab::LoadOptionCombo.
 */
#include "vocabulary/LedDisplayCombos.h"

#include "vocabulary/LedDisplayLists.h"
#include "vocabulary/OptionCombo.h"

void LoadLineLayoutCombo(QComboBox* combo, int listIndex) {
    // The layout table also holds codes 2 to 9 marked Listing::kNever; they reach LoadOptionCombo
    // with the rest of the entries.
    vocab::LoadOptionCombo(combo, vocab::LineLayoutTable().entries, listIndex);
}

void LoadDisplayFontCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::DisplayFontTable().entries, listIndex);
}

void LoadAlignmentCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::AlignmentTable().entries, listIndex);
}

void LoadLevelNineCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::LevelNineTable().entries, listIndex);
}

void LoadLevelNineAltCombo(QComboBox* combo, int listIndex) {
    // The Alt loaders read separate tables that hold the same entries as their plain twins.
    vocab::LoadOptionCombo(combo, vocab::LevelNineAltTable().entries, listIndex);
}

void LoadNoneToNineCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::NoneToNineTable().entries, listIndex);
}

void LoadNoneToNineAltCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::NoneToNineAltTable().entries, listIndex);
}

void LoadSwitchCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::SwitchTable().entries, listIndex);
}

void LoadPixelRowCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::PixelRowTable().entries, listIndex);
}

void LoadDisplayTimeCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::DisplayTimeTable().entries, listIndex);
}
