#pragma once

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

}  // namespace hb8xx
