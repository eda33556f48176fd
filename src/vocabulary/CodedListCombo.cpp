/*
 * Fills a combo from a coded list built by GetCodedList, adding entries in codeToText order while
 * the combo's signals are blocked. Adding the entries and restoring the selection therefore emit
 * nothing; only the failure path unblocks before clearing the selection.
 */
#include "vocabulary/CodedListCombo.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "vocabulary/CodedList.h"

void LoadCodedListCombo(QComboBox* combo, int listId, const QString& prefix, const QString& suffix,
                        int from, int to, const QString& firstText, const QString& lastText,
                        const QString& textFormat, bool clearFirst) {
    vocab::CodedListMaps maps;
    if (!GetCodedList(maps, listId, prefix, suffix, from, to, firstText, lastText, textFormat)) {
        combo->setCurrentIndex(-1);
        return;
    }
    // Adding entries selects nothing: the selection stays as it was (none after clearing).
    QSignalBlocker blocker(combo);
    const int selection = clearFirst ? -1 : combo->currentIndex();
    if (clearFirst) combo->clear();
    for (const auto& entry : maps.codeToText.Entries()) {
        const QString& text = entry.second;
        bool numeric = false;
        // The item data is the code found by looking the text up again in textToCode. A code that
        // is not an integer stops loading and leaves the entries added so far in the combo.
        const int itemData = maps.textToCode.Find(text).value_or(QString()).toInt(&numeric);
        if (!numeric) {
            blocker.unblock();
            combo->setCurrentIndex(-1);
            return;
        }
        combo->addItem(text, itemData);
    }
    combo->setCurrentIndex(selection);
}
