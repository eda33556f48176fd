#pragma once

#include "programmers/framework/form/FieldStateTable.h"

// Which fields of the transmitter and repeater window each transmitter mode
// opens, with the conditions the window answers: "newer" (firmware 10.0 and
// later), "repeater" (an MZKD-xx connected) and "service" (the service view).

namespace transmitter {

// Frames of the rows.
inline constexpr int kTxGroup = 1;
inline constexpr int kRxGroup = 2;
inline constexpr int kOptionsGroup = 3;

const FieldStateTable& FieldStates();

// Modes that keep the secondary frequencies; every other mode clears them.
bool KeepsSecondaryFrequencies(int mode);
// Mode 11 with a repeater connected but older firmware: the Tx frequency is
// opened for the repeater's sake but keeps its grey look.
bool TxFrequencyStaysGrey(int mode, bool newer, bool repeater);

}  // namespace transmitter
