#pragma once

#include "programmers/buttons/Hb8xxTables.h"

class QComboBox;

namespace hb8xx {

// Fills a combo with one of the window's lists: empties it, adds the entries
// with their codes as item data and selects the given position; -1 (no
// position) or a position past the last entry leaves it without a selection.
// Only the final selection reaches the combo's handlers, as a user's would.
void LoadListCombo(QComboBox* combo, List list, int position = -1);

}  // namespace hb8xx
