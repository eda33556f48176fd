/*
 * Fills a combo box with the fixed texts of one pager field. Each loader passes its own list to a
 * shared helper that clears the combo, optionally puts "All" first and selects an entry by
 * position.
 */
#include "basestation/system/PagerCombos.h"

#include <QComboBox>
#include <initializer_list>

namespace {
// A null combo is ignored. listIndex counts the "All" entry when it is present, so
// LoadPagerBaudCombo(c, 1, true) selects "512". An index outside 0..count-1 leaves nothing
// selected (-1).
void Fill(QComboBox* combo, std::initializer_list<const char*> texts, int listIndex, bool withAll) {
    if (!combo) return;
    combo->clear();
    if (withAll) combo->addItem(QStringLiteral("All"));
    for (const char* text : texts) combo->addItem(QString::fromLatin1(text));
    combo->setCurrentIndex(listIndex >= 0 && listIndex < combo->count() ? listIndex : -1);
}
}  // namespace

void LoadPagerBaudCombo(QComboBox* combo, int listIndex, bool withAll) {
    Fill(combo, {"512", "1200", "2400"}, listIndex, withAll);
}

void LoadPagerFormatCombo(QComboBox* combo, int listIndex, bool withAll) {
    Fill(combo, {"POCSAG", "2 Tone"}, listIndex, withAll);
}

void LoadPagerModeCombo(QComboBox* combo, int listIndex, bool withAll) {
    Fill(combo, {"0", "1", "2", "3"}, listIndex, withAll);
}

void LoadPagerTypeCombo(QComboBox* combo, int listIndex, bool withAll) {
    Fill(combo,
         {"Tone-Only", "Numeric", "AlphaNumeric", "Voice", "Wireless Speaker", "PhoneWA",
          "Widearea", "Portable Radio", "LED Display", "Intercom Station"},
         listIndex, withAll);
}
