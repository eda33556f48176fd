#pragma once

#include <memory>
#include <string>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The synchronized clocks as register devices, written from their word
// table: "?S"/"PS" serial (8), "?F"/"PF" frequency (7), "?R" RSSI (3),
// "?D"/"PD" Rx deviation (1; analog clocks from 2.15), "?M"/"PM" mode (1)
// and "?XR" the factory memory. The analog clocks (JG6xxx, JG-ZOB-xxxx)
// take their mode as one hexadecimal digit from 2.18, a mode above 3 (an
// indicator bit) only from 3.00; NUM_PNL takes the digits 0-3.
std::unique_ptr<RegisterDevice> MakeClock(const std::string& model, double firmware);

}  // namespace devsim
