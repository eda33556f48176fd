/*
 * Selects a combo entry by its numeric item data, optionally after first setting a list index, and
 * opens a combo's drop-down; both do nothing for a null combo.
 */
#include "core/ComboHelpers.h"

#include <QComboBox>

void SelectComboItemByData(QComboBox* combo, qint32 itemData, std::optional<int> listIndex) {
    if (!combo) return;
    if (listIndex) combo->setCurrentIndex(*listIndex);
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        // Entries whose data does not convert to a number are skipped, and ItemData is widened to
        // 64 bits for the comparison.
        const qlonglong data = combo->itemData(i).toLongLong(&ok);
        if (ok && data == itemData) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void DropDownCombo(QComboBox* combo) {
    if (combo) combo->showPopup();
}
