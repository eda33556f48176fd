#pragma once

#include <QString>
#include <optional>

#include "programmers/framework/device/DataBlock.h"

// The four data blocks of the HB-8xx buttons and wall stations, by firmware:
// 01 configuration and serial number, 02 transmitter settings, 03 one
// capcode and message slot (slots 1-6), 04 programmable options. Fields are
// named by the window control they fill.

namespace hb8xx {

inline constexpr int kBlockCount = 4;
inline constexpr int kSlotCount = 6;

// Block n, 1 to 4.
const DataBlock& Block(int number);

// The firmware steps of the blocks and runs.
inline constexpr double kTxModeInBlock2 = 1.04;
inline constexpr double kAlignmentInBlock2 = 1.05;
inline constexpr double kAlignmentCommands = 1.09;  // "?FO", "PFO", "OC+"/"OC-"
inline constexpr double kDelayedActivation = 1.10;
inline constexpr double kLongMessages = 1.14;
inline constexpr double kWideAlignment = 1.16;
// The alignment feature of the service settings: the direct alignment commands.
inline constexpr int kAlignmentFeature = 1;

// Block 02's alignment field: two digits, v for 0 and up, else (32 from
// 1.16, 10 below) - v; so -1 is "33" from 1.16 and "11" below.
QString EncodeAlignment(int value, double firmware);
// The value of an alignment field; none for a field that is not two digits.
std::optional<int> DecodeAlignment(const QString& field, double firmware);

}  // namespace hb8xx
