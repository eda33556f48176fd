#pragma once

#include <QtGlobal>
#include <optional>

class QComboBox;

// Selects ListIndex first (when given), then the first entry whose item data
// equals ItemData; when none does, the selection stays as the first step left it.
void SelectComboItemByData(QComboBox* combo, qint32 itemData,
                           std::optional<int> listIndex = std::nullopt);

// Opens the combo's drop-down list.
void DropDownCombo(QComboBox* combo);
