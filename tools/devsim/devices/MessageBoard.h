#pragma once

#include <memory>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The LED message board (LQT805x) as a register device, written from its
// wire tables: configuration and options words, serial number, alignment,
// clock, general settings, capcodes and alert levels, the LED display block,
// the buzzer, the standby message (mode, three-digit length, text), channel
// table, wireless settings and signal strength, with the programming
// bracket, the factory reset and the supervision test.
std::unique_ptr<RegisterDevice> MakeMessageBoard(double firmware);

}  // namespace devsim
