#pragma once

#include <memory>
#include <string>

#include "devsim/RegisterDevice.h"

namespace devsim {

class DeviceSimulator;

// The HNZ-58 and HNZ-59 pendant transmitters, written from their wire
// tables. Cells: MODEL (the model name in data block 01), VERSION, S (the
// serial number, also the answer to "?I"), FREQ (7 digits), POWER, DEV,
// IFBW, BAUD (1 = 512, 2 = 1200, 3 = 2400), PAGER (1 = AlphaNumeric,
// 2 = Numeric), DC02 (three characters nobody uses), CAP1-CAP4 and
// MSG1-MSG4 (up to 50 characters), TT (the test transmission running: its
// start word, or empty).
//
// From the block firmware (HNZ-59 2.2, HNZ-58 2.5) the pendant answers the
// data blocks "DC01" to "DC05" without "R":
//   DC01 "!DC01-" + MODEL in 10 + VERSION in 5 + S in 8, no separators (29);
//   DC02 "!DC02-" + DC02 (9);
//   DC03 "!DC03-" + FREQ + "-" + "0" + pager (0 AlphaNumeric, 1 Numeric) +
//        "-0" + POWER + "-" + DEV + "-" + IFBW (23);
//   DC04 "!DC04-" + BAUD + "-" + PAGER (9);
//   DC05 "!DC05-" + row + "-" + CAPn + "-" + MSGn in 50 (66); successive
//        queries answer rows 1, 2, ...; the count restarts at DC01 and at
//        the identification's "?I".
// and takes "PDC01-" model-version-serial, "PDC03-" freq-power-dev-IF,
// "PDC04-" baud-pager and "PDC05-" row-capcode-message (the message
// unpadded); an all-"X" field is kept. Below it, the per-setting words
// "?F"/"PF", "?P"/"PP", "?D"/"PD", "?S"/"SM" (the baud and pager digit),
// "?C"n/"PC"n, "?M"n/"PM"n and "PI". "?I", the factory reset "?XR" and the
// test transmission ("TT51" or "TT11" start it and set TT, "TT01" clears
// it; any other "TT" is refused) are answered by every firmware.
std::unique_ptr<RegisterDevice> MakePendant(const std::string& model, double firmware);

// The firmware from which a pendant model speaks in data blocks.
double PendantBlockFirmware(const std::string& model);

// The pendant asleep: its next wake (a bare CR and its repeat) goes
// unanswered, as a pendant whose button is not held.
void SetPendantAsleep(DeviceSimulator& simulator);

}  // namespace devsim
