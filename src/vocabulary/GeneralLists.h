#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "vocabulary/OptionTable.h"

// General setting lists of the device programmers.

namespace vocab {
const OptionTable& OffOnTable();
const QList<OptionEntry>& ZeroToNineEntries();
const QList<OptionEntry>& ZeroToEightEntries();
const OptionTable& OffLowMedHighTable();
const QList<OptionEntry>& NoneTo99Entries();
const QList<OptionEntry>& DefaultOneToFourEntries();  // "0 - Default" only when asked for
}  // namespace vocab

// "0" "Off", "1" "On"; any other value "Off", any other text "0".
QString OffOnText(const QVariant& value, bool toText, bool* ok = nullptr);
// The value unchanged in both directions.
QString ZeroToNineText(const QVariant& value, bool toText, bool* ok = nullptr);
QString ZeroToEightText(const QVariant& value, bool toText, bool* ok = nullptr);
// "0", "1", "5" and "9" to their texts and back; every other value unchanged.
QString OffLowMedHighText(const QVariant& value, bool toText, bool* ok = nullptr);
// Code to text: the text "00" is "None", any other value is written with at
// least two digits. Text to code: "None" is "00", any other text is written
// with at least two digits.
QString NoneTo99Text(const QVariant& value, bool toText, bool* ok = nullptr);
