#pragma once

#include "programmers/framework/device/RowDecl.h"

// The data receiver's three option lists, by position; the capcode list is
// never shown.
enum Dmx588List { kDmxGeneral = 0, kDmxCapcodes = 1, kDmxWireless = 2, kDmxListCount = 3 };
const OptionListDecl& Dmx588OptionList(int list);

// Rows a routine of the window reads or writes.
inline constexpr int kDmxReceiverModeRow = 1;  // general: bit 8 of "CM"
inline constexpr int kDmxLowerLimitRow = 2;    // general: "CS"
inline constexpr int kDmxUpperLimitRow = 3;    // general: "CL"
inline constexpr int kDmxDateTimeRow = 4;      // general: "D" and "T"
inline constexpr int kDmxRxChannelRow = 1;     // wireless: "FRS" and the channel table
inline constexpr int kDmxRssiRow = 6;          // wireless: read only
