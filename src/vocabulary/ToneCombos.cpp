/*
 * Fills combos with the tone, alert and schedule lists from ToneLists.h through LoadOptionCombo.
 * The tone-function and device-function lists are rebuilt on each call from their range and flags.
 * The week days and activation actions are fixed lists.
 */
#include "vocabulary/ToneCombos.h"

#include "vocabulary/OptionCombo.h"
#include "vocabulary/ToneLists.h"

void LoadWeekDayCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::WeekDayEntries(), listIndex);
}

void LoadToneFunctionCombo(QComboBox* combo, int listIndex, int from, int to) {
    vocab::LoadOptionCombo(combo, vocab::ToneFunctionEntries(from, to), listIndex);
}

void LoadDeviceFunctionCombo(QComboBox* combo, int listIndex, int from, int to,
                             bool includeUserMessage, bool includeSpecials, bool allCustom) {
    vocab::LoadOptionCombo(
        combo,
        vocab::DeviceFunctionEntries(from, to, includeUserMessage, includeSpecials, allCustom),
        listIndex);
}

void LoadActivationActionCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::ActivationActionTable().entries, listIndex);
}
