#pragma once

#include <memory>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The intercom station (LQT36xx) as a register device, written from its wire
// tables: configuration and options words, serial number, alignment,
// general settings, alert levels and capcodes, the 99 station names, the ten
// zone capcodes, channel table, wireless settings, signal strength and FM
// record, with the programming bracket, the factory reset, the supervision,
// transmitter and carrier tests and the alignment steps. An alignment of 10
// or more ("PFO" with a letter) is refused below 1.068.
std::unique_ptr<RegisterDevice> MakeIntercom(double firmware);

// The carrier test ("1" while on) and the running transmitter test's baud code.
inline constexpr const char* kIntercomCarrierCell = "carrier";
inline constexpr const char* kIntercomTxTestCell = "txtest";

}  // namespace devsim
