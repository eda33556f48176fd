#pragma once

#include <memory>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The intercom station (LQT36xx) as a register device, written from its wire
// tables: configuration and options words, serial number, alignment,
// general settings, alert levels and capcodes, the 99 station names, the ten
// zone capcodes, channel table, wireless settings, signal strength and FM
// record, with the programming bracket and the factory reset.
std::unique_ptr<RegisterDevice> MakeIntercom(double firmware);

}  // namespace devsim
