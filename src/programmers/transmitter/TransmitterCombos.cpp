/*
 * Loads the window's combo boxes from the list tables through vocab::LoadOptionCombo. The table is
 * chosen by list, or by device type for transmitter modes; the clock sync slots are appended to a
 * combo's existing items.
 */
#include "programmers/transmitter/TransmitterCombos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "vocabulary/OptionCombo.h"

namespace transmitter {

void LoadListCombo(QComboBox* combo, List list, int position) {
    vocab::LoadOptionCombo(combo, ListTable(list).entries, position);
}

void LoadTxConfigurationModeCombo(QComboBox* combo, int deviceType, int position) {
    vocab::LoadOptionCombo(combo, TxConfigurationModeTable(deviceType).entries, position);
}

void LoadFrequencyRangeCombo(QComboBox* combo, List list, std::vector<FrequencyRangeEntry>& limits,
                             int position) {
    // The limits are in place before the selection reaches the handlers.
    limits = RangeLimits(list);
    LoadListCombo(combo, list, position);
}

void AppendClockSyncSlotEntries(QComboBox* combo, int position) {
    {
        // Signals are blocked while the items are added, so only the selection made by
        // SelectComboPosition reaches the combo's handlers.
        const QSignalBlocker blocker(combo);
        for (const vocab::OptionEntry& entry : ListTable(List::kClockSyncSlot).entries)
            combo->addItem(entry.text, entry.code);
    }
    vocab::SelectComboPosition(combo, position);
}

}  // namespace transmitter
