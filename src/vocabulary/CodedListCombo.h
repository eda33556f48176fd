#pragma once

#include <QString>

class QComboBox;

// Fills a combo with the texts of a coded list in list order, each entry's item
// data its code. clearFirst empties the combo first; otherwise the entries are
// appended. It selects nothing. When the list cannot be built the combo keeps
// what it holds and its selection is set to none.
void LoadCodedListCombo(QComboBox* combo, int listId, const QString& prefix = {},
                        const QString& suffix = {}, int from = 0, int to = 0,
                        const QString& firstText = {}, const QString& lastText = {},
                        const QString& textFormat = {}, bool clearFirst = true);
