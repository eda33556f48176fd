#pragma once

#include <memory>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The PA speaker (LQT30xx) as a register device, written from its wire
// tables: configuration and options words, serial number, alignment, clock,
// general settings, capcodes and alert levels, visual indicator words, the
// LED display block and standby message, channel table, wireless settings,
// signal strength and FM block, with the programming bracket.
std::unique_ptr<RegisterDevice> MakePaSpeaker(double firmware);

// The last visual indicator test word the speaker acknowledged.
inline constexpr const char* kSpeakerLastTestCell = "lasttest";

}  // namespace devsim
