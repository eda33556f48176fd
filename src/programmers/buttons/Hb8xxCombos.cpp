#include "programmers/buttons/Hb8xxCombos.h"

#include "vocabulary/OptionCombo.h"

namespace hb8xx {

void LoadListCombo(QComboBox* combo, List list, int position) {
    vocab::LoadOptionCombo(combo, ListTable(list).entries, position);
}

}  // namespace hb8xx
