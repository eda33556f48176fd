#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "vocabulary/OptionTable.h"

// Message, button and device-model lists.

namespace vocab {
const OptionTable& ActivationPlanTable();
const OptionTable& ButtonTable();
const QList<OptionEntry>& PagerClassEntries();  // no codes: the entries are read by text
const QList<OptionEntry>& ClockFamilyEntries();
const QList<OptionEntry>& ClockTypeEntries();

// The default voice memory size in kilobits.
constexpr int kDefaultVoiceMemory = 4096;
// "00 (Not Supported)", then one entry for each power-of-two partition count n
// up to memorySize / 64: "nn (seconds Seconds Each / 8kbps)", code n.
QList<OptionEntry> VoiceMemoryPartitionEntries(int memorySize = kDefaultVoiceMemory);
}  // namespace vocab

QString ActivationPlanText(const QVariant& value, bool toText, bool* ok = nullptr);
QString ButtonText(const QVariant& value, bool toText, bool* ok = nullptr);
// Code to text: a device's memory configuration (memory size in four digits and
// partition count in two, "409604") to its entry text; "00", and a
// configuration without partitions, give "00 (Not Supported)". Text to code:
// the number at the start of the value in two digits.
QString VoiceMemoryPartitionText(const QVariant& value, bool toText, bool* ok = nullptr);
