/*
 * Fills combo boxes with the level and count lists: each loader fetches its table from LevelLists
 * and hands the entries to LoadOptionCombo, which stores each entry's numeric code as item data.
 * None of them asks for an "All" item or for optional entries.
 */
#include "vocabulary/LevelCombos.h"

#include "vocabulary/LevelLists.h"
#include "vocabulary/OptionCombo.h"

void LoadTwoDigitOrNaCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::TwoDigitOrNaTable().entries, listIndex);
}

void LoadDefaultLevelFourCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::DefaultLevelFourTable().entries, listIndex);
}

// listIndex is a position, not a code: position 0 here is code 1 ("1 - Low"), while in the
// default-level list position 0 is code 0.
void LoadLevelFourCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::LevelFourTable().entries, listIndex);
}

void LoadOneToFourCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::OneToFourTable().entries, listIndex);
}

void LoadOneToNineCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::OneToNineTable().entries, listIndex);
}

void LoadLevelFourAltCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::LevelFourAltTable().entries, listIndex);
}

void LoadPlToneSlotCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::PlToneSlotTable().entries, listIndex);
}

void LoadLevelNineMidCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::LevelNineMidTable().entries, listIndex);
}

void LoadSizeCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::SizeTable().entries, listIndex);
}

// Item data holds the numeric codes 10 to 13, not the device characters that RepeatCountText
// writes for them.
void LoadRepeatCountCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::RepeatCountTable().entries, listIndex);
}
