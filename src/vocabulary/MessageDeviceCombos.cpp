/*
 * Fills combo boxes with the message, button and device-model lists. The model lists may get a
 * leading "All" item, and the partition list is generated from the given memory size.
 */
#include "vocabulary/MessageDeviceCombos.h"

#include "vocabulary/MessageDeviceLists.h"
#include "vocabulary/OptionCombo.h"

void LoadActivationPlanCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::ActivationPlanTable().entries, listIndex);
}

void LoadButtonCombo(QComboBox* combo, int listIndex) {
    vocab::LoadOptionCombo(combo, vocab::ButtonTable().entries, listIndex);
}

void LoadPagerClassCombo(QComboBox* combo, int listIndex, bool includeAll) {
    // "All" carries item data 0, the same code both pager entries carry, so only the item text
    // tells these three items apart.
    vocab::LoadOptionCombo(combo, vocab::PagerClassEntries(), listIndex, includeAll);
}

void LoadClockFamilyCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::ClockFamilyEntries(), listIndex, includeAll);
}

void LoadClockTypeCombo(QComboBox* combo, int listIndex, bool includeAll) {
    vocab::LoadOptionCombo(combo, vocab::ClockTypeEntries(), listIndex, includeAll);
}

void LoadVoiceMemoryPartitionCombo(QComboBox* combo, int listIndex, int memorySize) {
    vocab::LoadOptionCombo(combo, vocab::VoiceMemoryPartitionEntries(memorySize), listIndex);
}
