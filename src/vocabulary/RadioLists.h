#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "vocabulary/OptionTable.h"

// Radio and transmission lists: channel, baud rate, deviation, squelch, power,
// IF bandwidth and clock sync slot.

namespace vocab {
// One entry per channel of gChannelTable: "n (frequency MHz)", code n.
QList<OptionEntry> ChannelEntries();
const OptionTable& PagerBaudTable();  // 2400 is known but not offered
QList<OptionEntry> DeviationEntries(int from, int to);
const QList<OptionEntry>& SquelchEntries();
const OptionTable& LowMedHighTable();
const OptionTable& IfBandwidthTable();
const QList<OptionEntry>& ClockSyncEntries();
}  // namespace vocab

// Baud code to text and back: 5 "512", 1 "1200", 2 "2400"; anything else "512" / "5".
QString PagerBaudText(const QVariant& value, bool toText, bool* ok = nullptr);
// Code n to "± n/2 kHz" (any code); a deviation text to twice its number. A code
// that is no number, or a text without a number, is refused.
QString DeviationText(const QVariant& value, bool toText, bool* ok = nullptr);
// The value unchanged in both directions.
QString SquelchText(const QVariant& value, bool toText, bool* ok = nullptr);
// "1", "5" and "9" to their texts and back; every other value unchanged.
QString LowMedHighText(const QVariant& value, bool toText, bool* ok = nullptr);
QString IfBandwidthText(const QVariant& value, bool toText, bool* ok = nullptr);
