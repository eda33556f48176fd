#pragma once

#include <memory>

#include "devsim/RegisterDevice.h"

namespace devsim {

// The HB-8XX buttons and wall stations as a block device, written from their
// block tables: block 01 (MODEL, VERSION, SERIAL, TXMODE below 1.04,
// MODELCODE, BATTERY), 02 (FREQ, RANGE, POWER, DEV, BAUD, TYPE, RXMODE,
// POLARITY, TXMODE from 1.04, ALIGN from 1.05 kept in the device's own
// "+5" / "-A" notation and carried in the firmware's encoding), 03 per slot 1-6 (CAPn, MSGn
// of 50 characters, 128 from 1.14, ACTn) and 04 (SUP, DELAY, ELEV, LOWBAT,
// MALF, REPCOUNT, REPINT). The factory VERSION is the firmware the device
// plays.
std::unique_ptr<RegisterDevice> MakeHb8xx(double firmware);

}  // namespace devsim
