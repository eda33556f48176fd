#pragma once

#include "vocabulary/MessageDeviceLists.h"

class QComboBox;

// Combo loaders of the message, button and device-model lists. Each empties the combo, adds its
// entries with their codes as item data and selects position listIndex (nothing when it lies past
// the last entry or is negative).

void LoadActivationPlanCombo(QComboBox* combo, int listIndex = 0);
void LoadButtonCombo(QComboBox* combo, int listIndex = 0);
void LoadPagerClassCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadClockFamilyCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadClockTypeCombo(QComboBox* combo, int listIndex = 0, bool includeAll = false);
void LoadVoiceMemoryPartitionCombo(QComboBox* combo, int listIndex = 0,
                                   int memorySize = vocab::kDefaultVoiceMemory);
