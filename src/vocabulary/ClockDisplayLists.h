#pragma once

#include <QString>
#include <QVariant>

#include "vocabulary/OptionTable.h"

// LED display clock option lists: code/text converters; codes of 10 and up
// travel as capital letters ("A" = 10 to "Q" = 26).

namespace vocab {
const OptionTable& ClockFormatTable();
const OptionTable& ClockFontTable();
}  // namespace vocab

QString ClockFormatText(const QVariant& value, bool toText, bool* ok = nullptr);
QString ClockFontText(const QVariant& value, bool toText, bool* ok = nullptr);
