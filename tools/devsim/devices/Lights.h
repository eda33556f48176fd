#pragma once

#include <memory>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The beacon light (LQT3435) as a register device, written from its wire
// tables: masks, serial, alignment, general settings, capcodes, channel
// table and wireless settings, visual indicator words, signal strength, the
// programming bracket and the service words (reset, supervision, indicator
// and transmitter tests, alignment steps).
std::unique_ptr<RegisterDevice> MakeBeaconLight(double firmware);

// The wired beacon light (LQT3433): serial number, the visual indicator
// words, the read-only software configuration word "?DS", the programming
// bracket, the factory reset and the indicator tests.
std::unique_ptr<RegisterDevice> MakeWiredLight(double firmware);
// The corridor light (LQT3485), the beacon's four-lens twin: a colour per
// lens, the channel words from 1.03, the pattern writable from 1.04, the lens
// indicator test "VSE".
std::unique_ptr<RegisterDevice> MakeCorridorLight(double firmware);

// The last indicator test word the light acknowledged.
inline constexpr const char* kLightLastTestCell = "lasttest";

}  // namespace devsim
