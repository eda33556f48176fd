#pragma once

#include <QString>
#include <vector>

#include "vocabulary/OptionTable.h"

// The transmitter and repeater window's own lists, each an option table whose
// codes are what the data blocks carry, and the band limits of the two
// frequency-range lists.

namespace transmitter {

// Device types and their model texts.
inline constexpr int kTransmitterType = 0;  // "KR858-xx"
inline constexpr int kRepeaterType = 1;     // "MZKD-xx"
inline constexpr const char* kTransmitterModel = "KR858-xx";
inline constexpr const char* kRepeaterModel = "MZKD-xx";

// 0 for "KR858-xx", 1 for "MZKD-xx", 0 for any other text.
int DeviceTypeIndex(const QString& model);
// "KR858-xx" for 0, "MZKD-xx" for 1, empty otherwise.
QString DeviceTypeName(int deviceType);
// The transmitter mode's text; empty for a code no device has.
QString TxModeName(int mode);

enum class List {
    kDevice,  // models under headings; item data 0, headings -1
    kTxFrequencyRange,
    kRxFrequencyRange,
    kDelayedActivation,  // seconds, "None" first
    kTxTimeout,          // seconds, "None" last
    kPolarity,
    kMessageType,
    kBaudRate,
    kMode,    // texts equal to their codes
    kTxTest,  // the test numbers the test transmission sends
    kClockSyncSlot,
};

const vocab::OptionTable& ListTable(List list);
// The transmitter modes of a device type; empty for any other type.
const vocab::OptionTable& TxConfigurationModeTable(int deviceType);

// A band in MHz, half-open: lower <= f < upper. Headings hold 0 and 0.
struct FrequencyRangeEntry {
    double lower = 0;
    double upper = 0;
    bool Holds(double megahertz) const { return megahertz >= lower && megahertz < upper; }
};

// The limits of a range list (kTxFrequencyRange or kRxFrequencyRange) by
// list position; empty for any other list.
std::vector<FrequencyRangeEntry> RangeLimits(List list);

}  // namespace transmitter
