#pragma once

#include <QString>
#include <QVariant>

#include "vocabulary/OptionTable.h"

// Level and count lists of the device settings: code/text converters.

namespace vocab {
const OptionTable& TwoDigitOrNaTable();
const OptionTable& DefaultLevelFourTable();
const OptionTable& LevelFourTable();
const OptionTable& OneToFourTable();
const OptionTable& OneToNineTable();
const OptionTable& LevelFourAltTable();
const OptionTable& PlToneSlotTable();
const OptionTable& LevelNineMidTable();
const OptionTable& SizeTable();
const OptionTable& RepeatCountTable();
}  // namespace vocab

// Station number: 0 is "N/A", any other number is written with at least two
// digits; text to code writes the text with at least two digits ("N/A" is "00").
QString TwoDigitOrNaText(const QVariant& value, bool toText, bool* ok = nullptr);
QString DefaultLevelFourText(const QVariant& value, bool toText, bool* ok = nullptr);
QString LevelFourText(const QVariant& value, bool toText, bool* ok = nullptr);
QString OneToFourText(const QVariant& value, bool toText, bool* ok = nullptr);
QString OneToNineText(const QVariant& value, bool toText, bool* ok = nullptr);
QString LevelFourAltText(const QVariant& value, bool toText, bool* ok = nullptr);
QString PlToneSlotText(const QVariant& value, bool toText, bool* ok = nullptr);
QString LevelNineMidText(const QVariant& value, bool toText, bool* ok = nullptr);
QString SizeText(const QVariant& value, bool toText, bool* ok = nullptr);
// Repeat count; codes 10 to 13 travel as ":" to "=". Code to text also takes a
// device character; *code, when given, receives the number the value stood for.
QString RepeatCountText(const QVariant& value, bool toText, bool* ok = nullptr,
                        int* code = nullptr);
