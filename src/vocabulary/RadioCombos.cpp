/*
 * Fills combos with the radio and transmission lists from RadioLists.h, handing each list to
 * LoadOptionCombo, which empties the combo, stores codes as item data and selects listIndex. Lists
 * kept in an OptionTable pass only its entries. The Low/Med/High and IF bandwidth loaders also
 * forward includeAll to the loader.
 */
#include "vocabulary/RadioCombos.h"

#include "vocabulary/OptionCombo.h"
#include "vocabulary/RadioLists.h"

void LoadChannelCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::ChannelEntries(), listIndex);
}

void LoadRxBaudCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::PagerBaudTable().entries, listIndex);
}

// The deviation list is built anew on each call from the code range from..to, so code n shows as
// "± n/2 kHz".
void LoadDeviationCombo(QComboBox* combo, int from, int to, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::DeviationEntries(from, to), listIndex);
}

void LoadSquelchCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::SquelchEntries(), listIndex);
}

void LoadLowMedHighCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::LowMedHighTable().entries, listIndex, includeAll);
}

void LoadIfBandwidthCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::IfBandwidthTable().entries, listIndex, includeAll);
}

void LoadClockSyncCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::ClockSyncEntries(), listIndex);
}
