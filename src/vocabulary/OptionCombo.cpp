/*
 * Fills and selects option combos. The fill runs under a signal blocker and the selection runs
 * after it, so listeners see one change.
 */
#include "vocabulary/OptionCombo.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace vocab {

void LoadOptionCombo(QComboBox* combo, const QList<OptionEntry>& entries, int listIndex,
                     bool includeAll, bool includeOptional) {
    {
        const QSignalBlocker blocker(combo);
        combo->clear();
        if (includeAll) combo->addItem(QStringLiteral("All"), 0);
        for (const OptionEntry& entry : entries) {
            if (entry.listing == Listing::kNever) continue;
            if (entry.listing == Listing::kOptional && !includeOptional) continue;
            combo->addItem(entry.text, entry.code);
        }
        // Adding to an empty combo silently selects item 0; resetting to -1 makes the later
        // selection of position 0 a real, signalled change.
        combo->setCurrentIndex(-1);
    }
    SelectComboPosition(combo, listIndex);
}

void SelectComboPosition(QComboBox* combo, int listIndex) {
    combo->setCurrentIndex(listIndex >= 0 && listIndex < combo->count() ? listIndex : -1);
}

}  // namespace vocab
