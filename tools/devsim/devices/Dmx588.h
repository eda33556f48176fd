#pragma once

#include <memory>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The DMX-588 data receiver as a register device, written from its wire
// tables: device options word, the unused "?O" word, serial number, capcode
// monitoring range, channel table, radio settings, signal strength, the
// programming bracket, factory reset and supervision test. Its clock ("?D",
// "?T", "PT", "PD") is the simulator's clock.
std::unique_ptr<RegisterDevice> MakeDmx588(double firmware);

// The number of supervision tests ("QS01") the receiver acknowledged.
inline constexpr const char* kReceiverSupervisionCell = "supervision";

}  // namespace devsim
