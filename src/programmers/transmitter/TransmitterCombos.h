#pragma once

#include <vector>

#include "programmers/transmitter/TransmitterLists.h"

class QComboBox;

namespace transmitter {

// Fills a combo with one of the window's lists: empties it, adds the entries
// with their codes as item data and selects the given position; -1 or a
// position past the last entry leaves it without a selection. Only the final
// selection reaches the combo's handlers, as a user's would.
void LoadListCombo(QComboBox* combo, List list, int position = -1);
// The transmitter modes of a device type (empty for another type).
void LoadTxConfigurationModeCombo(QComboBox* combo, int deviceType, int position = -1);
// A frequency-range list, and its band limits into `limits` by position.
void LoadFrequencyRangeCombo(QComboBox* combo, List list, std::vector<FrequencyRangeEntry>& limits,
                             int position = -1);
// Appends the four clock sync slots to whatever the combo holds, then selects
// the position as the loaders do.
void AppendClockSyncSlotEntries(QComboBox* combo, int position = -1);

}  // namespace transmitter
