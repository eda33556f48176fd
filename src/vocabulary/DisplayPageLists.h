#pragma once

#include <QString>

#include "vocabulary/OptionTable.h"

// Page parameters of an alphanumeric display (message board page): the seven
// option lists and the parameter text of a board activation.

namespace vocab {
const QList<OptionEntry>& SlotEntries();
const QList<OptionEntry>& DisplaySliceEntries();
const QList<OptionEntry>& DisplayDurationEntries();
const QList<OptionEntry>& DisplayColorEntries();
const QList<OptionEntry>& DisplayEffectEntries();
const QList<OptionEntry>& DisplayFontHeightEntries();
const QList<OptionEntry>& DisplayAlignmentEntries();
}  // namespace vocab

// The parameter text from the seven codes: with clear the slot in two digits
// and "0"; else with keep "*"; else slot (two digits), time slice, effect,
// colour, timeout, and font with alignment, seven characters in all.
QString BuildDisplayParameters(int slot, int slice, int timeout, int color, int effect, int font,
                               int alignment, bool clear, bool keep);
