#pragma once

#include "programmers/buttons/Hb8xxTables.h"

class QComboBox;
class QWidget;

namespace hb8xx {

// Fills a combo with one of the window's lists: empties it, adds the entries
// with their codes as item data and selects the given position; -1 (no
// position) or a position past the last entry leaves it without a selection.
// Only the final selection reaches the combo's handlers, as a user's would.
void LoadListCombo(QComboBox* combo, List list, int position = -1);

// Fills every list of the window found by name under `form` with its
// entries and its opening selection.
void LoadWindowLists(QWidget* form);

}  // namespace hb8xx
