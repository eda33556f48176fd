#pragma once

#include <QList>

#include "vocabulary/OptionTable.h"

class QComboBox;

namespace vocab {

// Fills an option combo from a table: empties it, puts "All" (item data 0)
// first when includeAll, adds the listed entries in order with their codes as
// item data (optional entries only when includeOptional), then selects position
// listIndex; a negative position or one past the last entry selects nothing.
// The combo's signals are held during the fill, so only the final selection
// reaches its handlers.
void LoadOptionCombo(QComboBox* combo, const QList<OptionEntry>& entries, int listIndex = 0,
                     bool includeAll = false, bool includeOptional = false);

// Selects position listIndex when it is within the combo, otherwise nothing.
void SelectComboPosition(QComboBox* combo, int listIndex);

}  // namespace vocab
