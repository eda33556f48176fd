#pragma once

#include <QString>
#include <QVariant>

namespace vocab {

// Applies a number-format pattern to a text that holds a number ("5" with "00"
// gives "05", "2.5" with "0.00" gives "2.50"); any other text comes back
// unchanged. The pattern knows the digit placeholders "0" (always written) and
// "#" (written when needed) and one decimal point; halves round away from zero.
QString FormatNumberText(const QString& text, const QString& pattern);

// The value with at least two digits when it is a number ("7" -> "07",
// 100 -> "100"), otherwise its text unchanged.
QString AtLeastTwoDigits(const QVariant& value);

}  // namespace vocab
