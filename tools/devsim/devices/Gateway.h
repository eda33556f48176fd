#pragma once

#include <memory>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The LQT6655 wireless gateway's radio settings as a register device, written
// from its wire tables: serial number, the nine channel frequencies, the
// receiver channel, baud rate, deviation, squelch and IF bandwidth, the
// read-only signal strength, the factory reset and the programming bracket.
// Install it after the gateway tables, which take their own "PS…" frames.
std::unique_ptr<RegisterDevice> MakeGateway(double firmware);

}  // namespace devsim
