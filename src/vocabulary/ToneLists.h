#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "vocabulary/OptionTable.h"

// Tones, alerts and schedule events. The same functions are numbered two ways:
// an alert number is the function's number (1 to 99); a tone function code is
// what the weekly schedule stores, the number itself up to 9 and number + 48 above.

namespace vocab {
const OptionTable& ActivationActionTable();
const OptionTable& DurationTable();
const QList<OptionEntry>& WeekDayEntries();

// The alert-number entries from `from` to `to` that the flags let in.
QList<OptionEntry> DeviceFunctionEntries(int from, int to, bool includeUserMessage,
                                         bool includeSpecials, bool allCustom);
// The tone-function entries from `from` to `to`, then the two FM receiver entries.
QList<OptionEntry> ToneFunctionEntries(int from, int to);
}  // namespace vocab

// " - " and the name of embedded tone n (1 to 8), or " - " alone.
QString EmbeddedToneName(int n);

// Code to text: the text of an alert number (0 and numbers up to 8 in the
// embedded form, numbers above 99 in the custom form). Text to code: the alert
// number written with at least two digits. Non-numbers are refused.
QString DeviceFunctionText(const QVariant& value, bool toText, bool* ok = nullptr);
// Code to text: the text of a tone function code (999 and codes naming no tone
// function give the empty text, 0 "00 - Embedded - "). The other direction
// gives the function number of a code ("11" for 59, "9" for 9, "00" for 0 and
// for codes naming no function). Non-numbers are refused.
QString ToneFunctionText(const QVariant& value, bool toText, bool* ok = nullptr);
QString DurationText(const QVariant& value, bool toText, bool* ok = nullptr);
QString ActivationActionText(const QVariant& value, bool toText, bool* ok = nullptr);
